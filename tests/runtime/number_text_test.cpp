// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/number_text.h"

#include <gtest/gtest.h>

#include <locale.h>

#include <cctype>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "runtime/exceptions.h"
#include "tests/support/decimal_locales.h"
#include "tests/support/test_names.h"
#include "tests/support/skips_fail_in_ci.h"

namespace {

std::string Repeat(const std::string& piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += piece;
    return out;
}

// --- TryTextToFloat --------------------------------------------------------------

struct ParseCase {
    std::string text;
    bool converts;
    double expected;  // only when it converts
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << '"' << c.text.substr(0, 40) << (c.text.size() > 40 ? "...\"" : "\"");
}

class TryTextToFloatTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TryTextToFloatTest, FollowsTheEntryGrammar) {
    const ParseCase& c = GetParam();
    double value = 42.0;
    const bool converted = TryTextToFloat(c.text, value);
    ASSERT_EQ(converted, c.converts);
    if (c.converts) {
        EXPECT_EQ(value, c.expected);
    } else {
        EXPECT_EQ(value, 42.0) << "a failed conversion must leave the value alone";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Accepted, TryTextToFloatTest,
    ::testing::Values(ParseCase{"0", true, 0.0}, ParseCase{"12", true, 12.0}, ParseCase{" 12 ", true, 12.0},
                      ParseCase{"   7", true, 7.0}, ParseCase{"7   ", true, 7.0}, ParseCase{",", true, 0.0},
                      ParseCase{"-,", true, 0.0}, ParseCase{"5,", true, 5.0}, ParseCase{",5", true, 0.5},
                      ParseCase{"-1,5", true, -1.5}, ParseCase{"+2", true, 2.0}, ParseCase{"1E", true, 1.0},
                      ParseCase{"1E+", true, 1.0}, ParseCase{"1e-", true, 1.0}, ParseCase{"1e3", true, 1000.0},
                      ParseCase{"1,5E2", true, 150.0}, ParseCase{"2,5e-3", true, 0.0025}, ParseCase{",5E+1", true, 5.0},
                      ParseCase{",E5", true, 0.0}, ParseCase{"0,1", true, 0.1}, ParseCase{"00012", true, 12.0},
                      ParseCase{"1E-400", true, 0.0}, ParseCase{"-1E-400", true, 0.0},
                      ParseCase{"1E-999999999999", true, 0.0}, ParseCase{"0E999999999999", true, 0.0},
                      ParseCase{"1,7976931348623157E308", true, DBL_MAX},
                      // Below the midpoint to the next power of two: still the largest double.
                      ParseCase{"1,797693134862315807E308", true, DBL_MAX},
                      ParseCase{"4,9406564584124654E-324", true, 4.9406564584124654e-324},
                      ParseCase{"3E-324", true, 4.9406564584124654e-324}, ParseCase{"2E-324", true, 0.0},
                      ParseCase{"2,2250738585072014E-308", true, DBL_MIN},
                      // Long mantissas: the digits far beyond the precision still count.
                      ParseCase{"1" + std::string(399, '0') + "E-399", true, 1.0},
                      ParseCase{"," + std::string(399, '0') + "1E400", true, 1.0},
                      ParseCase{Repeat("1234567890", 40) + "E-380", true, 12345678901234567890.0},
                      ParseCase{"0," + std::string(420, '0') + "5E+421", true, 5.0}, ParseCase{"1,25", true, 1.25}));

INSTANTIATE_TEST_SUITE_P(
    Rejected, TryTextToFloatTest,
    ::testing::Values(ParseCase{"", false, 0}, ParseCase{" ", false, 0}, ParseCase{"   ", false, 0},
                      ParseCase{"-", false, 0}, ParseCase{"+", false, 0}, ParseCase{"E5", false, 0},
                      ParseCase{"e5", false, 0}, ParseCase{"abc", false, 0}, ParseCase{"12a", false, 0},
                      ParseCase{"12 5", false, 0}, ParseCase{"1.5", false, 0}, ParseCase{"1.000,5", false, 0},
                      ParseCase{"1,2,3", false, 0}, ParseCase{"\t12", false, 0}, ParseCase{"12\t", false, 0},
                      ParseCase{"--1", false, 0}, ParseCase{"+-1", false, 0}, ParseCase{"- 1", false, 0},
                      ParseCase{"1 E5", false, 0}, ParseCase{"1E 5", false, 0}, ParseCase{"1E--5", false, 0},
                      ParseCase{"1E5,5", false, 0}, ParseCase{"1E5E5", false, 0}, ParseCase{"0x10", false, 0},
                      ParseCase{"inf", false, 0}, ParseCase{"nan", false, 0}, ParseCase{"\xE4", false, 0},
                      ParseCase{"12\xA0", false, 0}, ParseCase{"1E400", false, 0}, ParseCase{"-1E400", false, 0},
                      ParseCase{"1E999999999999", false, 0}, ParseCase{"1,7976931348623159E308", false, 0},
                      ParseCase{"1" + std::string(400, '0'), false, 0}));

TEST(TryTextToFloat, KeepsTheSignOfZero) {
    double value = 1;
    ASSERT_TRUE(TryTextToFloat("-0", value));
    EXPECT_TRUE(std::signbit(value));
}

TEST(TryTextToFloat, RefusesTheDecimalPoint) {
    for (const char* text : {"1.5", ".", "-.5", "1.5E3", "1,5.0"}) {
        double value = 7;
        EXPECT_FALSE(TryTextToFloat(text, value)) << text;
        EXPECT_EQ(value, 7) << text;
    }
}

TEST(TryTextToFloat, RoundsThroughTheExtendedFormat) {
    // Exactly 1 + 2^-53 + 2^-64: above the midpoint between 1 and the next double, but a
    // tie for the 64-bit significand, which rounds it to the midpoint; that goes to even.
    double value = 0;
    ASSERT_TRUE(TryTextToFloat("1,0000000000000001110765125711399292640635394491255283355712890625", value));
    EXPECT_EQ(value, 1.0);
}

// --- FloatToStr ------------------------------------------------------------------

struct GeneralCase {
    double value;
    std::string text;
};

void PrintTo(const GeneralCase& c, std::ostream* os) { *os << std::hexfloat << c.value; }

class FloatToStrTest : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(FloatToStrTest, GivesTheGeneralNumberText) {
    EXPECT_EQ(FloatToStr(GetParam().value), GetParam().text) << "value " << std::hexfloat << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Table, FloatToStrTest,
                         ::testing::Values(GeneralCase{17, "17"}, GeneralCase{-2.5, "-2,5"},
                                           GeneralCase{0.1 + 0.2, "0,3"}, GeneralCase{1.0 / 3, "0,333333333333333"},
                                           GeneralCase{2.0 / 3, "0,666666666666667"}, GeneralCase{0.0001, "0,0001"},
                                           GeneralCase{0.00001, "1E-5"},
                                           GeneralCase{999999999999999, "999999999999999"}, GeneralCase{1e15, "1E15"},
                                           GeneralCase{1.5e20, "1,5E20"},
                                           GeneralCase{123456789012345678.0, "1,23456789012346E17"}));

INSTANTIATE_TEST_SUITE_P(
    Boundaries, FloatToStrTest,
    ::testing::Values(
        GeneralCase{0.0, "0"}, GeneralCase{-0.0, "0"}, GeneralCase{1, "1"}, GeneralCase{-1, "-1"},
        GeneralCase{0.5, "0,5"}, GeneralCase{-0.001, "-0,001"}, GeneralCase{100, "100"},
        GeneralCase{1e14, "100000000000000"}, GeneralCase{123456.789, "123456,789"}, GeneralCase{-1e-5, "-1E-5"},
        GeneralCase{1.25e-7, "1,25E-7"}, GeneralCase{-1.5e300, "-1,5E300"},
        GeneralCase{DBL_MAX, "1,79769313486232E308"}, GeneralCase{-DBL_MAX, "-1,79769313486232E308"},
        GeneralCase{std::numeric_limits<double>::denorm_min(), "4,94065645841247E-324"},
        GeneralCase{DBL_MIN, "2,2250738585072E-308"},
        // Rounding to 15 digits carries into a new digit: the notation follows the
        // rounded value.
        GeneralCase{9.999999999999999e14, "1E15"}, GeneralCase{999999999999999.5, "1E15"},
        GeneralCase{999999999999999.4, "999999999999999"}, GeneralCase{9.999999999999999e-05, "0,0001"},
        GeneralCase{9.99999999999994e-5, "9,99999999999994E-5"}, GeneralCase{-9.999999999999999e-05, "-0,0001"},
        GeneralCase{1.0000000000000002, "1"}, GeneralCase{0.9999999999999999, "1"},
        // Halves go away from zero, also where even would go the other way.
        GeneralCase{123456789012344.5, "123456789012345"}, GeneralCase{-123456789012344.5, "-123456789012345"},
        // The 18-digit forms end in ...500 though the exact values lie below the half.
        GeneralCase{781.5413624597835, "781,541362459784"}, GeneralCase{456.2472387997895, "456,24723879979"}));

TEST(FloatToStr, NonFiniteValuesHaveTexts) {
    EXPECT_EQ(FloatToStr(INFINITY), "INF");
    EXPECT_EQ(FloatToStr(-INFINITY), "-INF");
    EXPECT_EQ(FloatToStr(NAN), "NAN");
}

// --- Format ----------------------------------------------------------------------

struct FormatCase {
    std::string fmt;
    double value;
    std::string text;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << '"' << c.fmt << "\" of " << c.value; }

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, FormatsTheValue) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(Format(c.fmt, c.value), c.text) << c.fmt << " of " << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Fixed, FormatTest,
    ::testing::Values(
        FormatCase{"%8.2F", 0, "    0,00"}, FormatCase{"%8.2F", -0.5, "   -0,50"},
        FormatCase{"%8.2F", 1234.5, " 1234,50"}, FormatCase{"%8.2F", 123456789, "123456789,00"},
        FormatCase{"%10.2F", 0, "      0,00"}, FormatCase{"%8.0F", 17, "      17"}, FormatCase{"%8.4F", 2, "  2,0000"},
        FormatCase{"%8.3F", -12.3456, " -12,346"}, FormatCase{"%.2F", 0.125, "0,13"}, FormatCase{"%.2F", 2.675, "2,67"},
        FormatCase{"%.2F", 0.005, "0,01"}, FormatCase{"%.2F", -0.005, "-0,01"}, FormatCase{"%.2F", -0.004, "0,00"},
        FormatCase{"%.2F", -0.0, "0,00"}, FormatCase{"%.3F", -1e-10, "0,000"}, FormatCase{"%.2F", 0.006, "0,01"},
        FormatCase{"%.2F", 0.0006, "0,00"}, FormatCase{"%.2F", 9.999, "10,00"}, FormatCase{"%.2F", -99.996, "-100,00"},
        FormatCase{"%.0F", 2.5, "3"}, FormatCase{"%.0F", -2.5, "-3"}, FormatCase{"%.0F", 0.5, "1"},
        FormatCase{"%.0F", 0.49999999999999994, "0"}, FormatCase{"%.1F", 0.05, "0,1"},
        FormatCase{"%.4F", 1.00005, "1,0001"},
        // The 18-digit form 0.124500000000000000 decides, not the exact value below it.
        FormatCase{"%.3F", 0.1245, "0,125"}, FormatCase{"%F", 1.5, "1,50"}, FormatCase{"%f", 1.5, "1,50"},
        FormatCase{"%.F", 1.5, "2"}, FormatCase{"%.20F", 1.5, "1,50000000000000000000"},
        FormatCase{"%.2F", 999999999999999872.0, "999999999999999872,00"}, FormatCase{"%-8.2F", 1.5, "1,50    "},
        FormatCase{"%3.2F", 1234.5, "1234,50"}, FormatCase{"%8.2F", 1e18, "    1E18"},
        FormatCase{"%8.2F", 1e20, "    1E20"}, FormatCase{"%8.2F", 1.5e20, "  1,5E20"},
        FormatCase{"%8.2F", -1e20, "   -1E20"},
        FormatCase{"%.2F", 123456789012345678901234.0, "1,23456789012345686E23"},
        FormatCase{"%.2F", DBL_MAX, "1,79769313486231571E308"}));

INSTANTIATE_TEST_SUITE_P(
    ScientificAndGeneral, FormatTest,
    ::testing::Values(FormatCase{"%E", 12345, "1,23450000000000E+004"},
                      FormatCase{"%e", -12345, "-1,23450000000000E+004"}, FormatCase{"%.3E", -0.00012345, "-1,23E-004"},
                      FormatCase{"%.1E", 5, "5E+000"}, FormatCase{"%.2E", 9.999, "1,0E+001"},
                      FormatCase{"%E", 0, "0,00000000000000E+000"}, FormatCase{"%.3E", 1e-300, "1,00E-300"},
                      FormatCase{"%.3E", 1.5e300, "1,50E+300"}, FormatCase{"%12.2E", 2.5, "    2,5E+000"},
                      FormatCase{"%G", 1.5, "1,5"}, FormatCase{"%g", 1e15, "1E15"},
                      FormatCase{"%G", 1.0 / 3, "0,333333333333333"}, FormatCase{"%.3G", 12345, "1,23E4"},
                      FormatCase{"%.3G", 0.5, "0,5"}, FormatCase{"%10.3G", 1234.5, "    1,23E3"},
                      FormatCase{"%.18G", 0.1, "0,100000000000000006"}, FormatCase{"%.2G", 0.00001234, "1,2E-5"}));

INSTANTIATE_TEST_SUITE_P(LiteralText, FormatTest,
                         ::testing::Values(FormatCase{"", 3, ""}, FormatCase{"8.2F", 3, "8.2F"},
                                           FormatCase{"%%", 3, "%"}, FormatCase{"%%%.0F%%", 5, "%5%"},
                                           FormatCase{"Wert: %.1F \x80", 2.25, "Wert: 2,3 \x80"},
                                           FormatCase{"%8.2F", INFINITY, "     INF"},
                                           FormatCase{"%8.2F", -INFINITY, "    -INF"},
                                           FormatCase{"%-5E", NAN, "NAN  "}));

class FormatRejectsTest : public ::testing::TestWithParam<std::string> {};

TEST_P(FormatRejectsTest, ThrowsTheConversionError) { EXPECT_THROW(Format(GetParam(), 1.5), EConvertError); }

INSTANTIATE_TEST_SUITE_P(Table, FormatRejectsTest,
                         ::testing::Values("%8.2d", "%s", "%d", "%u", "%x", "%p", "%n", "%m", "%", "%8.2", "%-", "abc%",
                                           "%*F", "%1:F", "%8.2Q", "% F", "%+F", "%F %F", "%999999F", "%.999999F"));

TEST(Format, ErrorNamesTheFormat) {
    try {
        Format("%8.2d", 1);
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Format '%8.2d' ung\xFC"
                               "ltig oder nicht kompatibel mit Argument");
    }
}

// --- Locales ------------------------------------------------------------------

// The process's locale, whatever the GUI toolkit or the user made it, changes none of
// the three texts: they are written and read with the comma.
class NumberTextsUnderLocale : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        saved_ = setlocale(LC_ALL, nullptr);
        if (!setlocale(LC_ALL, GetParam())) PULTINO_SKIP() << "locale " << GetParam() << " is not installed";
    }
    void TearDown() override { setlocale(LC_ALL, saved_.c_str()); }

private:
    std::string saved_;
};

TEST_P(NumberTextsUnderLocale, UseTheDecimalComma) {
    EXPECT_EQ(Format("%8.2F", -1234.5), "-1234,50");
    EXPECT_EQ(Format("%8.2F", 1.5e20), "  1,5E20");
    EXPECT_EQ(Format("%.3E", 1234), "1,23E+003");
    EXPECT_EQ(FloatToStr(3.5), "3,5");
    EXPECT_EQ(FloatToStr(1.5e-20), "1,5E-20");
    double value = 0;
    ASSERT_TRUE(TryTextToFloat("0,5", value));
    EXPECT_EQ(value, 0.5);
    value = 7;
    EXPECT_FALSE(TryTextToFloat("0.5", value));
    EXPECT_EQ(value, 7);
}

INSTANTIATE_TEST_SUITE_P(Table, NumberTextsUnderLocale, DecimalLocales(), LocaleCaseName());

}  // namespace
