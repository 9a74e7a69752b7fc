// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

// Checks the runtime's exception types. Each one carries a fixed German message in Windows-1252
// bytes, with an index, file name or resource name inserted where the type takes one, and
// Message() and what() must return the same text. A second table raises each type and expects only
// EZeroDivide, EInvalidOp and EOverflow to be caught as EMathError, and every type to be caught as
// Exception with a non-empty message. Each case holds a function, so every check builds a fresh
// object.
struct MessageCase {
    const char* name;
    std::function<Exception()> make;
    std::string message;  // Windows-1252
};

// Labels a failing case by its name instead of gtest's byte dump of the whole struct.
void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class ExceptionMessageTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(ExceptionMessageTest, CarriesTheGermanText) {
    const Exception e = GetParam().make();
    EXPECT_EQ(e.Message(), GetParam().message);
    // what() must give the same bytes as Message(), for use by handlers that catch only the
    // standard base.
    EXPECT_STREQ(e.what(), GetParam().message.c_str());
}

// The literals are split after each \xFC or \xF6 so that the hex escape stops there instead of
// absorbing the letters after it. The final lambda names each generated test after its case, so
// every name must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ExceptionMessageTest,
    ::testing::Values(MessageCase{"ZeroDivide", [] { return EZeroDivide(); }, "Gleitkommadivision durch Null"},
                      MessageCase{"InvalidOp", [] { return EInvalidOp(); },
                                  "Ung\xFC"
                                  "ltige Gleitkommaoperation"},
                      MessageCase{"Overflow", [] { return EOverflow(); },
                                  "Gleitkomma\xFC"
                                  "berlauf"},
                      MessageCase{"IndexMinusOne", [] { return EStringListError::IndexOutOfBounds(-1); },
                                  "Der Index der Liste \xFC"
                                  "berschreitet das Maximum (-1)"},
                      MessageCase{"IndexLarge", [] { return EStringListError::IndexOutOfBounds(12345); },
                                  "Der Index der Liste \xFC"
                                  "berschreitet das Maximum (12345)"},
                      MessageCase{"ListInsert", [] { return EListInsertError(); },
                                  "Zeile kann nicht eingef\xFC"
                                  "gt werden"},
                      MessageCase{"FCreate", [] { return EFCreateError("Pultino.txt"); },
                                  "Datei Pultino.txt kann nicht erstellt werden"},
                      MessageCase{"Write", [] { return EWriteError(); }, "Stream-Write-Fehler"},
                      MessageCase{"Clipboard", [] { return EClipboardException(); },
                                  "Zwischenablage kann nicht ge\xF6"
                                  "ffnet werden"},
                      MessageCase{"OutOfResources", [] { return EOutOfResources(); },
                                  "Nicht gen\xFC"
                                  "gend Systemressourcen"},
                      MessageCase{"OutOfMemory", [] { return EOutOfMemory(); }, "Zu wenig Arbeitsspeicher"},
                      MessageCase{"ResNotFound", [] { return EResNotFound("DIGIT_0"); },
                                  "Ressource DIGIT_0 wurde nicht gefunden"}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

// Every error is an Exception with its text; the three floating-point faults share the
// base EMathError, and no other error is one.
struct KindCase {
    const char* name;
    // Throws the exception by value, so each try block below catches a new object.
    std::function<void()> raise;
    bool mathError;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class ExceptionKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(ExceptionKindTest, IsAnExceptionAndAMathErrorOnlyWhenArithmetic) {
    const KindCase& c = GetParam();
    bool asMathError = false;
    // The catch (...) swallows exceptions that are not EMathError, leaving asMathError false
    // instead of letting the test abort.
    try {
        c.raise();
    } catch (const EMathError&) {
        asMathError = true;
    } catch (...) {
    }
    EXPECT_EQ(asMathError, c.mathError);
    bool asException = false;
    try {
        c.raise();
    } catch (const Exception& e) {
        // Being caught as Exception is not enough: the message must also be non-empty.
        asException = !e.Message().empty();
    } catch (...) {
    }
    EXPECT_TRUE(asException);
}

// EConvertError appears only in this table; its message is not checked, only its kind.
INSTANTIATE_TEST_SUITE_P(Table, ExceptionKindTest,
                         ::testing::Values(KindCase{"ZeroDivide", [] { throw EZeroDivide(); }, true},
                                           KindCase{"InvalidOp", [] { throw EInvalidOp(); }, true},
                                           KindCase{"Overflow", [] { throw EOverflow(); }, true},
                                           KindCase{"Convert", [] { throw EConvertError("x"); }, false},
                                           KindCase{"Index", [] { throw EStringListError::IndexOutOfBounds(3); },
                                                    false},
                                           KindCase{"FCreate", [] { throw EFCreateError("a"); }, false},
                                           KindCase{"ResNotFound", [] { throw EResNotFound("a"); }, false}),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

}  // namespace
