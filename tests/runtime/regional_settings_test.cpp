// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/regional_settings.h"

#include <gtest/gtest.h>

#include <locale.h>

#include <cctype>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/number_text.h"
#include "runtime/time_text.h"
#include "tests/support/decimal_locales.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/test_names.h"
#include "tests/support/skips_fail_in_ci.h"

namespace {

void ExpectGerman(const FormatSettings& s) {
    EXPECT_EQ(s.LongTimeFormat, "%H:%M:%S");
    EXPECT_EQ(s.TimeAMString, "");
    EXPECT_EQ(s.TimePMString, "");
}

TEST(GermanFormatSettings, UseCommaAnd24HourClock) { ExpectGerman(GermanFormatSettings()); }

class UnchosenLocaleTest : public ::testing::TestWithParam<std::string> {};

TEST_P(UnchosenLocaleTest, GivesGermanSettings) { ExpectGerman(FormatSettingsForLocale(GetParam())); }

INSTANTIATE_TEST_SUITE_P(Table, UnchosenLocaleTest,
                         ::testing::Values("", "C", "POSIX", "C.UTF-8", "C.utf8", "xx_NOWHERE.UTF-8",
                                           "de_DE.NO-SUCH-CODESET", "../../etc/passwd"));

struct PrecedenceCase {
    const char* lcAll;
    const char* lcCategory;
    const char* lang;
    std::string expected;
};

void PrintTo(const PrecedenceCase& c, std::ostream* os) {
    const auto variable = [os](const char* value) {
        *os << (value ? ::testing::PrintToString(std::string(value)) : std::string("unset"));
    };
    variable(c.lcAll);
    *os << ' ';
    variable(c.lcCategory);
    *os << ' ';
    variable(c.lang);
}

class LocaleNameForCategoryTest : public ::testing::TestWithParam<PrecedenceCase> {};

TEST_P(LocaleNameForCategoryTest, FollowsPosixPrecedence) {
    const PrecedenceCase& c = GetParam();
    EXPECT_EQ(LocaleNameForCategory(c.lcAll, c.lcCategory, c.lang), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, LocaleNameForCategoryTest,
                         ::testing::Values(PrecedenceCase{"a", "b", "c", "a"}, PrecedenceCase{nullptr, "b", "c", "b"},
                                           PrecedenceCase{"", "b", "c", "b"},
                                           PrecedenceCase{nullptr, nullptr, "c", "c"}, PrecedenceCase{"", "", "c", "c"},
                                           PrecedenceCase{nullptr, nullptr, nullptr, ""},
                                           PrecedenceCase{"", "", "", ""}));

// The long time format made of a locale's two time formats.
struct LongFormatCase {
    const char* name;
    std::string timeFormat;
    std::string twelveHour;
    std::string expected;
};

void PrintTo(const LongFormatCase& c, std::ostream* os) { *os << c.name; }

class LongTimeFormatOfTest : public ::testing::TestWithParam<LongFormatCase> {};

TEST_P(LongTimeFormatOfTest, PastesTheTwelveHourFormatForEachR) {
    const LongFormatCase& c = GetParam();
    EXPECT_EQ(LongTimeFormatOf(c.timeFormat, c.twelveHour), c.expected);
}

std::string Repeated(const std::string& piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LongTimeFormatOfTest,
    ::testing::Values(LongFormatCase{"German", "%H:%M:%S", "", "%H:%M:%S"},
                      LongFormatCase{"American", "%r", "%I:%M:%S %p", "%I:%M:%S %p"},
                      LongFormatCase{"RAmongOthers", "%r Uhr %H", "%I:%M %p", "%I:%M %p Uhr %H"},
                      LongFormatCase{"EscapedPercentIsNoR", "%%r", "%I:%M:%S %p", "%%r"},
                      LongFormatCase{"RWithAFlagIsKept", "%-r", "%I:%M:%S %p", "%-r"},
                      LongFormatCase{"NoTwelveHourFormat", "%r", "", "%r"},
                      LongFormatCase{"TwelveHourFormatNamingR", "%r", "%r %p", "%r"},
                      // Far beyond any locale: cut to the longest format, never inside a directive.
                      LongFormatCase{"EachRPastesALongFormat", Repeated("%r", 2000), Repeated("%T", 2000),
                                     Repeated("%T", kLongestTimeFormat / 2)},
                      LongFormatCase{"ALongFormatIsCutBeforeADirective", "x" + Repeated("%-H", 100), "",
                                     "x" + Repeated("%-H", 85)},
                      LongFormatCase{"LongTextIsCutAtTheLimit", "%H " + std::string(300, 'a') + " %r", "%p",
                                     "%H " + std::string(kLongestTimeFormat - 3, 'a')},
                      LongFormatCase{"ALongTwelveHourFormatIsCutToo", "%r", "%p" + std::string(300, 'b'),
                                     "%p" + std::string(kLongestTimeFormat - 2, 'b')}),
    NamedCaseName());

TEST(LongTimeFormatOf, HostileFormatsGiveAClockTextOfBoundedLength) {
    // 4 KB each, "%r" pasting 2,000 times what itself is 2,000 directives.
    FormatSettings s = GermanFormatSettings();
    s.LongTimeFormat = LongTimeFormatOf(Repeated("%r", 2000), Repeated("%T", 2000));
    ASSERT_LE(s.LongTimeFormat.size(), kLongestTimeFormat);
    const std::string text = TimeToStr({13, 5, 7}, s);
    EXPECT_LE(text.size(), kLongestTimeText);
    EXPECT_EQ(text.substr(0, 16), "13:05:0713:05:07");
}

TEST(CurrentFormatSettings, IsReplacedBySetFormatSettings) {
    const FormatSettings saved = CurrentFormatSettings();
    FormatSettings s;
    s.LongTimeFormat = "%H.%M";
    SetFormatSettings(s);
    const std::string pattern = CurrentFormatSettings().LongTimeFormat;
    const std::string shown = TimeToStr({9, 5, 7});
    SetFormatSettings(saved);
    EXPECT_EQ(pattern, "%H.%M");
    EXPECT_EQ(shown, "09.05");
}

// Real regional settings need their locale installed; a machine with only the C
// locales skips these.
bool Installed(const char* name) {
    const locale_t l = newlocale(LC_ALL_MASK, name, locale_t(0));
    if (!l) return false;
    freelocale(l);
    return true;
}

TEST(FormatSettingsForLocale, ReadsAnAmericanLocale) {
    if (!Installed("en_US.UTF-8")) PULTINO_SKIP() << "locale en_US.UTF-8 is not installed";
    const FormatSettings s = FormatSettingsForLocale("en_US.UTF-8");
    EXPECT_EQ(s.TimeAMString, "AM");
    EXPECT_EQ(s.TimePMString, "PM");
    EXPECT_EQ(TimeToStr({13, 5, 7}, s), "01:05:07 PM");
}

TEST(FormatSettingsForLocale, ReadsABritishLocale) {
    if (!Installed("en_GB.UTF-8")) PULTINO_SKIP() << "locale en_GB.UTF-8 is not installed";
    const FormatSettings s = FormatSettingsForLocale("en_GB.UTF-8");
    EXPECT_EQ(TimeToStr({13, 5, 7}, s), "13:05:07");
}

TEST(FormatSettingsForLocale, ReadsAGermanLocale) {
    if (!Installed("de_DE.UTF-8")) PULTINO_SKIP() << "locale de_DE.UTF-8 is not installed";
    const FormatSettings s = FormatSettingsForLocale("de_DE.UTF-8");
    EXPECT_EQ(TimeToStr({9, 5, 7}, s), "09:05:07");
}

// Sets environment variables for one test and restores them afterwards.
class EnvironmentTest : public ::testing::Test {
protected:
    void Set(const char* name, const char* value) { environment_.Set(name, value); }
    void TearDown() override { SetFormatSettings(settings_); }

private:
    ScopedEnvironment environment_;
    FormatSettings settings_ = CurrentFormatSettings();
};

TEST_F(EnvironmentTest, CLocaleGivesGermanSettings) {
    // The C library answers '.' for the C locale; the program's choice is German.
    Set("LC_ALL", "C");
    FormatSettings english;
    english.LongTimeFormat = "%I:%M:%S %p";
    SetFormatSettings(english);
    LoadFormatSettingsFromEnvironment();
    ExpectGerman(CurrentFormatSettings());
}

TEST_F(EnvironmentTest, TheTimeVariableChoosesTheClockAndTheNumericOneNothing) {
    if (!Installed("en_US.UTF-8")) PULTINO_SKIP() << "locale en_US.UTF-8 is not installed";
    Set("LC_ALL", nullptr);
    Set("LANG", "C");
    Set("LC_NUMERIC", "en_US.UTF-8");
    Set("LC_TIME", nullptr);
    LoadFormatSettingsFromEnvironment();
    EXPECT_EQ(CurrentFormatSettings().LongTimeFormat, "%H:%M:%S");
    Set("LC_TIME", "en_US.UTF-8");
    LoadFormatSettingsFromEnvironment();
    EXPECT_EQ(TimeToStr({13, 5, 7}), "01:05:07 PM");
}

// Whatever the environment names, the number texts keep the comma.
class EnvironmentLocaleTest : public EnvironmentTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EnvironmentLocaleTest, LeavesTheNumberTextsWithTheComma) {
    if (!Installed(GetParam())) PULTINO_SKIP() << "locale " << GetParam() << " is not installed";
    Set("LC_ALL", GetParam());
    Set("LC_NUMERIC", GetParam());
    Set("LANG", GetParam());
    LoadFormatSettingsFromEnvironment();
    EXPECT_EQ(FloatToStr(3.5), "3,5");
    EXPECT_EQ(Format("%8.2F", 3.5), "    3,50");
    double value = 0;
    EXPECT_TRUE(TryTextToFloat("1,5", value));
    EXPECT_EQ(value, 1.5);
}

INSTANTIATE_TEST_SUITE_P(Table, EnvironmentLocaleTest, DecimalLocales(), LocaleCaseName());

}  // namespace
