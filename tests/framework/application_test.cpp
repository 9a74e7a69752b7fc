// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/base/desktop.h"
#include "framework/forms.h"
#include "runtime/exceptions.h"
#include "tests/support/gui_test_support.h"

TEST(ErrorReport, FullStopOnlyAfterCharactersAbovePoint) {
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Gleitkommadivision durch Null", "Gleitkommadivision durch Null."},
        {"Der Index der Liste \xFC"
         "berschreitet das Maximum (-1)",
         "Der Index der Liste \xFC"
         "berschreitet das Maximum (-1)"},
        {"Schon zu Ende.", "Schon zu Ende."},
        {"Strich-", "Strich-"},                     // '-' is 45, below '.'
        {"Schr\xE4gstrich/", "Schr\xE4gstrich/."},  // '/' is 47
        {"Zahl 7", "Zahl 7."},
        {"\xFC", "\xFC."},  // a byte above 127 counts by its code, not as a negative char
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TApplication::MessageWithFullStop(c.text), c.shown);
    }
}

TEST(ErrorReport, HandlerExceptionIsShownAndTheProgramGoesOn) {
    ReportedMessages.clear();
    const bool ok = Application->Dispatch([] { throw EZeroDivide(); });
    EXPECT_FALSE(ok);
    ASSERT_EQ(ReportedMessages.size(), 1u);
    EXPECT_EQ(ReportedMessages[0].Title, kTestProgramTitle);
    EXPECT_EQ(ReportedMessages[0].Text, "Gleitkommadivision durch Null.");

    int ran = 0;
    EXPECT_TRUE(Application->Dispatch([&] { ++ran; }));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(ReportedMessages.size(), 1u);
}

TEST(ErrorReport, ForeignExceptionsAreReportedToo) {
    ReportedMessages.clear();
    EXPECT_FALSE(Application->Dispatch([] { throw std::runtime_error("kaputt"); }));
    EXPECT_FALSE(Application->Dispatch([] { throw std::bad_alloc(); }));
    ASSERT_EQ(ReportedMessages.size(), 2u);
    EXPECT_EQ(ReportedMessages[0].Text, "kaputt.");
    EXPECT_EQ(ReportedMessages[1].Text, "Zu wenig Arbeitsspeicher.");
}

TEST(ErrorReport, AnErrorWhileAnErrorBoxIsOpenOpensNoSecondBoxOverIt) {
    // The box's own event loop runs what comes meanwhile (a timer, a reader's call); an
    // error raised there is not stacked over the open box.
    class NestingBox : public ScopedDesktop {
    public:
        void ShowErrorBox(std::uintptr_t, const std::string&, const std::string& text) override {
            shown.push_back(text);
            if (shown.size() == 1) Application->Dispatch([] { throw std::runtime_error("noch einer"); });
        }
        std::vector<std::string> shown;
    } boxes;
    EXPECT_FALSE(Application->Dispatch([] { throw EZeroDivide(); }));
    EXPECT_EQ(boxes.shown, std::vector<std::string>{"Gleitkommadivision durch Null."});
    // Once it is closed, the next error has a box again.
    EXPECT_FALSE(Application->Dispatch([] { throw std::runtime_error("wieder"); }));
    EXPECT_EQ(boxes.shown, (std::vector<std::string>{"Gleitkommadivision durch Null.", "wieder."}));
}
