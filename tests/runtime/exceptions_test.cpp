// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

struct MessageCase {
    const char* name;
    std::function<Exception()> make;
    std::string message;  // Windows-1252
};

void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << c.name;
}

class ExceptionMessageTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(ExceptionMessageTest, CarriesTheGermanText) {
    const Exception e = GetParam().make();
    EXPECT_EQ(e.Message(), GetParam().message);
    EXPECT_STREQ(e.what(), GetParam().message.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExceptionMessageTest,
    ::testing::Values(
        MessageCase{"ZeroDivide", [] { return EZeroDivide(); }, "Gleitkommadivision durch Null"},
        MessageCase{"InvalidOp", [] { return EInvalidOp(); }, "Ung\xFC" "ltige Gleitkommaoperation"},
        MessageCase{"Overflow", [] { return EOverflow(); }, "Gleitkomma\xFC" "berlauf"},
        MessageCase{"IndexMinusOne", [] { return EStringListError::IndexOutOfBounds(-1); },
                    "Der Index der Liste \xFC" "berschreitet das Maximum (-1)"},
        MessageCase{"IndexLarge", [] { return EStringListError::IndexOutOfBounds(12345); },
                    "Der Index der Liste \xFC" "berschreitet das Maximum (12345)"},
        MessageCase{"ListInsert", [] { return EListInsertError(); }, "Zeile kann nicht eingef\xFC" "gt werden"},
        MessageCase{"FCreate", [] { return EFCreateError("Pultino.txt"); },
                    "Datei Pultino.txt kann nicht erstellt werden"},
        MessageCase{"Write", [] { return EWriteError(); }, "Stream-Write-Fehler"},
        MessageCase{"Clipboard", [] { return EClipboardException(); },
                    "Zwischenablage kann nicht ge\xF6" "ffnet werden"},
        MessageCase{"OutOfResources", [] { return EOutOfResources(); }, "Nicht gen\xFC" "gend Systemressourcen"},
        MessageCase{"ResNotFound", [] { return EResNotFound("DIGIT_0"); },
                    "Ressource DIGIT_0 wurde nicht gefunden"}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

TEST(Exceptions, MathErrorsShareOneBase) {
    // The chain calculation catches the three floating-point faults as one kind.
    const auto caughtAsMathError = [](const std::function<void()>& raise) {
        try {
            raise();
        } catch (const EMathError&) {
            return true;
        } catch (...) {
        }
        return false;
    };
    EXPECT_TRUE(caughtAsMathError([] { throw EZeroDivide(); }));
    EXPECT_TRUE(caughtAsMathError([] { throw EInvalidOp(); }));
    EXPECT_TRUE(caughtAsMathError([] { throw EOverflow(); }));
    EXPECT_FALSE(caughtAsMathError([] { throw EConvertError("x"); }));
}

TEST(Exceptions, EveryErrorIsAnException) {
    const auto caughtAsException = [](const std::function<void()>& raise) {
        try {
            raise();
        } catch (const Exception& e) {
            return !e.Message().empty();
        }
        return false;
    };
    EXPECT_TRUE(caughtAsException([] { throw EConvertError("x"); }));
    EXPECT_TRUE(caughtAsException([] { throw EStringListError::IndexOutOfBounds(3); }));
    EXPECT_TRUE(caughtAsException([] { throw EFCreateError("a"); }));
    EXPECT_TRUE(caughtAsException([] { throw EResNotFound("a"); }));
}

}  // namespace
