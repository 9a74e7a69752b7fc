// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/time_text.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

FormatSettings WithPattern(const std::string& pattern) {
    FormatSettings s = GermanFormatSettings();
    s.LongTimeFormat = pattern;
    s.TimeAMString = "AM";
    s.TimePMString = "PM";
    return s;
}

struct TimeCase {
    std::string pattern;
    TimeOfDay time;
    std::string text;
};

void PrintTo(const TimeCase& c, std::ostream* os) {
    *os << '"' << c.pattern << "\" at " << c.time.Hour << ':' << c.time.Minute << ':' << c.time.Second;
}

class TimeToStrTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeToStrTest, FormatsThePattern) {
    const TimeCase& c = GetParam();
    EXPECT_EQ(TimeToStr(c.time, WithPattern(c.pattern)), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TimeToStrTest,
    ::testing::Values(TimeCase{"%H:%M:%S", {9, 5, 7}, "09:05:07"}, TimeCase{"%H:%M:%S", {0, 0, 0}, "00:00:00"},
                      TimeCase{"%H:%M:%S", {23, 59, 59}, "23:59:59"}, TimeCase{"%l:%M:%S %p", {9, 5, 7}, "9:05:07 AM"},
                      TimeCase{"%l:%M:%S %p", {13, 5, 7}, "1:05:07 PM"},
                      TimeCase{"%l:%M:%S %p", {12, 0, 0}, "12:00:00 PM"},
                      TimeCase{"%l:%M:%S %p", {0, 30, 0}, "12:30:00 AM"},
                      TimeCase{"%I:%M:%S %p", {13, 5, 7}, "01:05:07 PM"}, TimeCase{"%r", {13, 5, 7}, "01:05:07 PM"},
                      TimeCase{"%T", {13, 5, 7}, "13:05:07"}, TimeCase{"%R", {13, 5, 7}, "13:05"},
                      TimeCase{"%k:%M", {9, 5, 7}, " 9:05"}, TimeCase{"%-H:%M", {9, 5, 7}, "9:05"},
                      TimeCase{"%_M", {9, 5, 7}, " 5"}, TimeCase{"%0l", {9, 5, 7}, "09"},
                      TimeCase{"%EH.%OM", {9, 5, 7}, "09.05"}, TimeCase{"%I %P", {15, 0, 0}, "03 pm"},
                      TimeCase{"%H.%M.%S Uhr", {9, 5, 7}, "09.05.07 Uhr"}, TimeCase{"%%H", {9, 5, 7}, "%H"},
                      TimeCase{"%H%", {9, 5, 7}, "09%"}, TimeCase{"", {9, 5, 7}, ""}));

TEST(TimeToStr, GermanSettingsGiveEightCharacters) {
    EXPECT_EQ(TimeToStr({9, 5, 7}, GermanFormatSettings()), "09:05:07");
}

TEST(TimeToStr, UsesTheDesignatorsOfTheSettings) {
    FormatSettings s = WithPattern("%p|%H");
    s.TimeAMString = "vorm.";
    s.TimePMString = "nachm.";
    EXPECT_EQ(TimeToStr({8, 0, 0}, s), "vorm.|08");
    EXPECT_EQ(TimeToStr({20, 0, 0}, s), "nachm.|20");
    s.TimePMString.clear();
    EXPECT_EQ(TimeToStr({20, 0, 0}, s), "|20");
}

TEST(TimeToStr, ATextBeyondAnyClockIsCutAtTheLongestTimeText) {
    std::string pattern, whole;
    for (int i = 0; i < 100; ++i) pattern += "%T", whole += "13:05:07";
    EXPECT_EQ(TimeToStr({13, 5, 7}, WithPattern(pattern)), whole.substr(0, kLongestTimeText));
    // A designator far longer than any clock is cut as well.
    FormatSettings quiet = WithPattern(std::string(kLongestTimeFormat / 2, 'x') + "%p");
    quiet.TimePMString = std::string(1000, 'P');
    EXPECT_EQ(TimeToStr({13, 5, 7}, quiet).size(), kLongestTimeText);
}

TEST(CurrentTimeOfDay, IsTheLocalClock) {
    const std::time_t before = std::time(nullptr);
    const TimeOfDay now = CurrentTimeOfDay();
    const std::time_t after = std::time(nullptr);
    // The call may straddle a change of second; one of the two readings matches.
    bool matched = false;
    for (std::time_t t = before; t <= after; ++t) {
        std::tm local{};
        ASSERT_NE(localtime_r(&t, &local), nullptr);
        matched = matched || (local.tm_hour == now.Hour && local.tm_min == now.Minute && local.tm_sec == now.Second);
    }
    EXPECT_TRUE(matched) << now.Hour << ':' << now.Minute << ':' << now.Second;
}

struct ZoneCase {
    const char* tz;
    const char* tzdir;
    std::string file;
};

TEST(TimeZoneFile, IsTheOneTheCLibraryReads) {
    const ZoneCase cases[] = {
        {nullptr, nullptr, "/etc/localtime"},
        {nullptr, "/elsewhere", "/etc/localtime"},
        {"", nullptr, "/usr/share/zoneinfo/Universal"},
        {":", nullptr, ""},
        {":/tmp/fifo", nullptr, "/tmp/fifo"},
        {"/tmp/fifo", nullptr, "/tmp/fifo"},
        {"Europe/Berlin", nullptr, "/usr/share/zoneinfo/Europe/Berlin"},
        {":Europe/Berlin", "", "/usr/share/zoneinfo/Europe/Berlin"},
        {"Europe/Berlin", "/my/zones", "/my/zones/Europe/Berlin"},
        {"CET-1CEST", nullptr, "/usr/share/zoneinfo/CET-1CEST"},
    };
    for (const ZoneCase& c : cases) EXPECT_EQ(TimeZoneFile(c.tz, c.tzdir), c.file) << (c.tz ? c.tz : "(TZ not set)");
}

TEST(TimeZoneFile, IsIrregularWhenThereAndNoRegularFile) {
    char dir[] = "/tmp/pultino-zone-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string fifo = std::string(dir) + "/fifo", zone = std::string(dir) + "/zone";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::FILE* f = std::fopen(zone.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_TRUE(IsIrregularTimeZoneFile(fifo));
    EXPECT_TRUE(IsIrregularTimeZoneFile(dir));
    EXPECT_TRUE(IsIrregularTimeZoneFile("/dev/zero"));
    EXPECT_FALSE(IsIrregularTimeZoneFile(zone));
    // Not there: the library reads TZ as a rule instead.
    EXPECT_FALSE(IsIrregularTimeZoneFile(std::string(dir) + "/missing"));
    EXPECT_FALSE(IsIrregularTimeZoneFile(""));
    unlink(fifo.c_str());
    unlink(zone.c_str());
    rmdir(dir);
}

TEST(TimeZoneFile, UniversalTimeReadsNoFileAndIsUtc) {
    const char* before = std::getenv("TZ");
    const std::string saved = before ? before : "";
    setenv("TZ", "/dev/zero", 1);
    EXPECT_EQ(IrregularTimeZoneFile(), "/dev/zero");
    UseUniversalTime();
    EXPECT_EQ(IrregularTimeZoneFile(), "");
    const std::time_t now = std::time(nullptr);
    std::tm local{}, utc{};
    ASSERT_NE(localtime_r(&now, &local), nullptr);
    ASSERT_NE(gmtime_r(&now, &utc), nullptr);
    EXPECT_EQ(local.tm_hour, utc.tm_hour);
    EXPECT_EQ(local.tm_min, utc.tm_min);
    EXPECT_EQ(local.tm_gmtoff, 0);
    if (before)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}  // namespace
