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
