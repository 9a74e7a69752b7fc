// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// Texts a user can paste into the entry field: a megabyte, a hundred thousand points,
// characters the code page lacks, NUL and control characters. None of them may crash
// the window; the field keeps what the rules make of them, the display keeps the last
// number unless the text converts, and the operators and the export go on working.

#include <QString>

#include <string>

#include "runtime/number_text.h"
#include "tests/support/main_window_test.h"
#include "tests/support/gui_test_support.h"

namespace {

class PastedText : public MainWindowTest {
protected:
    // What the export asked the desktop to open.
    RecordedShell shell;

    // A known number on the display first, so "unchanged" can be told from zero.
    void StartWithSeven() {
        PasteOverAll("7");
        ASSERT_EQ(f->Digit1->Value(), 7);
        ASSERT_EQ(f->Digit1->VisibleText(), "    7,00");
    }

    // "+", then the export: the step line holds the entry text exactly, and the file
    // holds the line followed by CR LF.
    void AddAndExport(const std::string& entry, double operand) {
        Click(Plus());
        ASSERT_EQ(f->ListBox1->Items()->Count(), 1);
        EXPECT_EQ(f->ListBox1->Items()->Strings(0).substr(0, entry.size() + 2), "  " + entry);
        EXPECT_EQ(f->Accumulator, operand);
        EXPECT_EQ(f->PendingOp, '+');
        // And the next step still calculates.
        PasteOverAll("2");
        Click(Equals());
        EXPECT_EQ(f->Edit1->Text(), FloatToStr(operand + 2));
        DoubleClickTape();
        EXPECT_TRUE(ReportedMessages.empty()) << ReportedMessages.front().Text;
        std::string expected;
        for (int i = 0; i < f->ListBox1->Items()->Count(); ++i) expected += f->ListBox1->Items()->Strings(i) + "\r\n";
        EXPECT_EQ(ReadFile("Pultino.txt"), expected);
        EXPECT_EQ(shell.requests.size(), 1u);
    }
};

TEST_F(PastedText, AMegabyteOfDigitsStaysWhole) {
    StartWithSeven();
    const std::string digits(1'000'000, '9');
    PasteOverAll(QString::fromStdString(digits));
    EXPECT_EQ(f->Edit1->Text(), digits);
    EXPECT_EQ(f->Digit1->Value(), 7);
    EXPECT_EQ(f->Digit1->VisibleText(), "    7,00");
    AddAndExport(digits, 7);
}

TEST_F(PastedText, AMegabyteLongFractionConverts) {
    StartWithSeven();
    const std::string fraction = "0," + std::string(999'998, '3');
    PasteOverAll(QString::fromStdString(fraction));
    EXPECT_EQ(f->Edit1->Text(), fraction);
    EXPECT_DOUBLE_EQ(f->Digit1->Value(), 1.0 / 3);
    EXPECT_EQ(f->Digit1->VisibleText(), "    0,33");
    AddAndExport(fraction, f->Digit1->Value());
}

TEST_F(PastedText, AHundredThousandPointsBecomeCommas) {
    StartWithSeven();
    PasteOverAll(QString(100'000, QChar('.')));
    const std::string commas(100'000, ',');
    EXPECT_EQ(f->Edit1->Text(), commas);
    EXPECT_EQ(f->Digit1->VisibleText(), "    7,00");
    EXPECT_EQ(f->Digit1->Value(), 7.0);
    EXPECT_TRUE(ReportedMessages.empty());
    AddAndExport(commas, 7);
}

TEST_F(PastedText, OnePointAmongAHundredThousandDigitsIsTheDecimalComma) {
    StartWithSeven();
    const std::string digits(100'000, '0');
    PasteOverAll(QString::fromStdString("1." + digits));
    EXPECT_EQ(f->Edit1->Text(), "1," + digits);
    EXPECT_EQ(f->Digit1->Value(), 1);
    EXPECT_EQ(f->Digit1->VisibleText(), "    1,00");
}

struct ForeignCase {
    const char* pasted;  // UTF-8, as the desktop hands it over
    const char* field;   // Windows-1252, as the program holds it
};

// One '?' for each character the code pages lack, a surrogate pair included; what the
// OEM code page has stays.
const ForeignCase kForeign[] = {
    {"1\xF0\x9F\x98\x80"
     "2",
     "1?2"},  // emoji, outside the basic plane
    {"\xE4\xB8\xAD\xE6\x96\x87"
     "5",
     "??5"},                  // CJK
    {"3\xE2\x82\xAC", "3?"},  // euro sign: in Windows-1252, not in the OEM page
    {"\xC3\xA4"
     "1",
     "\xE4"
     "1"},                                       // a-umlaut: in both
    {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", "??"},  // emoji with a skin-tone modifier: two characters
};

TEST_F(PastedText, CharactersTheCodePageLacksBecomeQuestionMarks) {
    for (const ForeignCase& c : kForeign) {
        SCOPED_TRACE(c.pasted);
        StartWithSeven();
        PasteOverAll(QString::fromUtf8(c.pasted));
        EXPECT_EQ(f->Edit1->Text(), c.field);
        EXPECT_EQ(f->Digit1->VisibleText(), "    7,00");
    }
    EXPECT_TRUE(ReportedMessages.empty());
}

TEST_F(PastedText, ForeignCharactersBecomeQuestionMarks) {
    StartWithSeven();
    PasteOverAll(QString::fromUtf8("1\xF0\x9F\x98\x80\xE4\xB8\xAD"
                                   "2"));
    AddAndExport("1??2", 7);
}

struct ControlCase {
    const char* name;
    std::string pasted;
};

// The field keeps them as they are: the code pages have every one of them.
TEST_F(PastedText, ControlCharactersReachTapeAndFileUnchanged) {
    const ControlCase cases[] = {
        {"NUL", std::string("1\0"
                            "2",
                            3)},
        {"controls", "\x01\x02\x07\x08\x1B\x7F"
                     "3"},
        {"newlines", "4\n5\r\n6"},
        {"tab", "7\t8"},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartWithSeven();
        PasteOverAll(QString::fromLatin1(c.pasted.data(), static_cast<int>(c.pasted.size())));
        EXPECT_EQ(f->Edit1->Text(), c.pasted);
        EXPECT_EQ(f->Digit1->VisibleText(), "    7,00");
        AddAndExport(c.pasted, 7);
        Click(Clear());  // C: a fresh chain for the next case
        shell.requests.clear();
    }
}

}  // namespace
