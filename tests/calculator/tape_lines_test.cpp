// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The tape's step and result lines, and the value a tape line gives when it is copied.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "calculator/tape_lines.h"

namespace {

struct StepLineCase {
    char pendingOp;
    std::string entryText;
    double accumulator;
    std::string expected;
};

void PrintTo(const StepLineCase& c, std::ostream* os) {
    *os << "'" << c.pendingOp << "' " << ::testing::PrintToString(c.entryText) << " " << c.accumulator;
}

class StepLineFormat : public ::testing::TestWithParam<StepLineCase> {};

TEST_P(StepLineFormat, IsOperatorBlankEntryTwoTabsArrowAndAccumulator) {
    const StepLineCase& c = GetParam();
    EXPECT_EQ(StepLine(c.pendingOp, c.entryText, c.accumulator), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, StepLineFormat,
    ::testing::Values(
        // A step that starts a chain begins with two blanks.
        StepLineCase{' ', "12", 12, "  12\t\t => 12"},
        // The blank left behind by a typed operator key stays in the entry text.
        StepLineCase{'+', " 5", 17, "+  5\t\t => 17"}, StepLineCase{'+', "5", 17, "+ 5\t\t => 17"},
        StepLineCase{'*', "", 0, "* \t\t => 0"}, StepLineCase{'*', " ", 0, "*  \t\t => 0"},
        // The entry text goes in exactly as the field holds it, even when it is no number.
        StepLineCase{' ', "12a", 12, "  12a\t\t => 12"}, StepLineCase{'-', "1,5,", 3.5, "- 1,5,\t\t => 3,5"},
        // The accumulator as general number text.
        StepLineCase{'/', "3", 1.0 / 3.0, "/ 3\t\t => 0,333333333333333"},
        StepLineCase{'*', "2", 2.0 / 3.0, "* 2\t\t => 0,666666666666667"},
        StepLineCase{'-', "5", -2.5, "- 5\t\t => -2,5"}, StepLineCase{'+', "0,2", 0.1 + 0.2, "+ 0,2\t\t => 0,3"},
        StepLineCase{'/', "10", 0.0001, "/ 10\t\t => 0,0001"}, StepLineCase{'/', "10", 0.00001, "/ 10\t\t => 1E-5"},
        StepLineCase{' ', "999999999999999", 999999999999999.0, "  999999999999999\t\t => 999999999999999"},
        StepLineCase{'+', "1", 1e15, "+ 1\t\t => 1E15"}, StepLineCase{'*', "1E10", 1.5e20, "* 1E10\t\t => 1,5E20"},
        StepLineCase{' ', "123456789012345678", 123456789012345678.0,
                     "  123456789012345678\t\t => 1,23456789012346E17"},
        StepLineCase{'*', "0", -0.0, "* 0\t\t => 0"}, StepLineCase{' ', "1E200", 1e200, "  1E200\t\t => 1E200"}));

TEST(ResultLineFormat, IsEqualsBlankAndTheResultTextWithoutTab) {
    EXPECT_EQ(ResultLine("17"), "= 17");
    EXPECT_EQ(ResultLine("0,333333333333333"), "= 0,333333333333333");
    EXPECT_EQ(ResultLine("-2,5"), "= -2,5");
    EXPECT_EQ(ResultLine("1,23456789012346E17"), "= 1,23456789012346E17");
}

struct ValueCase {
    std::string line;
    std::string expected;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.line); }

class ValueOfTapeLineCase : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueOfTapeLineCase, IsThePartBeforeTheFirstTabAfterItsFirstBlank) {
    const ValueCase& c = GetParam();
    EXPECT_EQ(ValueOfTapeLine(c.line), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ValueOfTapeLineCase,
    ::testing::Values(
        // A chain's first step keeps one leading blank.
        ValueCase{"  12\t\t => 12", " 12"},
        // The number entered in the step, not the running result.
        ValueCase{"+ 5\t\t => 17", "5"}, ValueCase{"+  5\t\t => 17", " 5"}, ValueCase{"= 17", "17"},
        ValueCase{"* \t\t => 0", ""},
        // Lines longer than 20 characters: the whole part before the first TAB counts.
        ValueCase{"/ 3\t\t => 0,333333333333333", "3"}, ValueCase{"= 0,333333333333333", "0,333333333333333"},
        ValueCase{"= 1,23456789012346E17", "1,23456789012346E17"},
        ValueCase{"+ 1234567890123456789012345\t\t => 1,23456789012346E24", "1234567890123456789012345"},
        ValueCase{"  123456789012345678901234567890", " 123456789012345678901234567890"},
        ValueCase{"* 12 34 56 78 90 12 34 56\t\t => 5", "12 34 56 78 90 12 34 56"},
        // An entry text that itself holds a TAB is cut there.
        ValueCase{"+ 1\t2\t\t => 3", "1"},
        // A blank only after the first TAB does not count; no blank keeps the whole part.
        ValueCase{"17\t\t => 17", "17"}, ValueCase{"17", "17"}, ValueCase{"", ""}, ValueCase{" ", ""},
        ValueCase{"\t =>", ""}));

}  // namespace
