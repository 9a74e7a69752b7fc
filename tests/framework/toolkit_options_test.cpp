// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The toolkit's options on a command line: how many arguments each takes, and the
// platform and display the framework reads before the toolkit starts; and the rules by
// which a platform's screen, a style sheet and the scale settings are refused.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "framework/base/toolkit_options.h"
#include "tests/support/scratch_files.h"

namespace {

struct Line {
    explicit Line(std::vector<std::string> args) : args_(std::move(args)) {
        args_.insert(args_.begin(), "program");
        for (const std::string& a : args_) argv_.push_back(a.c_str());
        argv_.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(args_.size()); }
    const char* const* argv() const { return argv_.data(); }

private:
    std::vector<std::string> args_;
    std::vector<const char*> argv_;
};

TEST(ToolkitOptions, KeepsThePlatformAndDisplayGiven) {
    const Line line({"-platform", "offscreen", "--display=:7"});
    EXPECT_EQ(ToolkitOptionValue(line.argc(), line.argv(), "platform"), "offscreen");
    EXPECT_EQ(ToolkitOptionValue(line.argc(), line.argv(), "display"), ":7");
    // The last one given counts.
    const Line twice({"-display", ":1", "-platform", "xcb", "-display=:2"});
    EXPECT_EQ(ToolkitOptionValue(twice.argc(), twice.argv(), "display"), ":2");
    // A value is not read as an option of its own.
    const Line valued({"-qwindowtitle", "-platform", "-display", ":3"});
    EXPECT_EQ(ToolkitOptionValue(valued.argc(), valued.argv(), "platform"), "");
    EXPECT_EQ(ToolkitOptionValue(valued.argc(), valued.argv(), "display"), ":3");
}

TEST(ToolkitOptions, AMissingValueAtTheEndIsLeftToTheToolkit) {
    const Line line({"-platform"});
    EXPECT_EQ(ToolkitOptionAt(line.argc(), line.argv(), 1), 1);
    EXPECT_EQ(ToolkitOptionValue(line.argc(), line.argv(), "platform"), "");
}

TEST(ToolkitOptions, CountsTheArgumentsOfEachKind) {
    struct Case {
        std::vector<std::string> args;
        int taken;
        std::string value;
    } cases[] = {
        {{"-platform", "xcb"}, 2, "xcb"},
        {{"--platform", "xcb"}, 2, "xcb"},
        {{"-style=Fusion"}, 1, "Fusion"},
        {{"-reverse"}, 1, ""},
        {{"-qmljsdebugger=port:1"}, 1, "port:1"},
        {{"--help"}, 0, ""},
        {{"-x"}, 0, ""},
        {{"-"}, 0, ""},
        {{"--"}, 0, ""},
        {{"platform"}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        const Line line(c.args);
        std::string value = "unchanged";
        EXPECT_EQ(ToolkitOptionAt(line.argc(), line.argv(), 1, &value), c.taken);
        if (c.taken > 0)
            EXPECT_EQ(value, c.value);
        else
            EXPECT_EQ(value, "unchanged");
    }
}

TEST(ToolkitOptions, ListsEveryValueOfAnOptionInOrder) {
    const Line line({"-stylesheet", "a.qss", "-platform", "xcb", "--stylesheet=b.qss", "--", "-stylesheet", "c"});
    EXPECT_EQ(ToolkitOptionValues(line.argc(), line.argv(), "stylesheet"),
              (std::vector<std::string>{"a.qss", "b.qss"}));
    EXPECT_TRUE(ToolkitOptionValues(line.argc(), line.argv(), "visual").empty());
}

TEST(PlatformScreen, ASideLargerThanAnImageCanHoldIsTooLarge) {
    struct Case {
        const char* platform;
        bool tooLarge;
    } cases[] = {
        {"vnc:size=30000x30000", true},
        {"vnc:size=16384x16384", false},
        {"vnc:size=16385x600", true},
        {"vnc:size=800x16385", true},
        {"vnc:port=5901,size=800x99999", true},
        {"linuxfb:fb=/dev/fb1:size=20000x100", true},
        {"xcb;vnc:size=99999999999999999999x1", true},
        {"vnc:size=800x600,mmsize=99999x99999", false},  // millimetres, not pixels
        {"vnc:size=abc", false},                         // not read by the platform either
        {"vnc:size=99999", false},
        {"vnc", false},
        {"wayland;xcb", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(PlatformAsksForTooLargeScreen(c.platform), c.tooLarge) << c.platform;
}

class StyleSheetFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir.empty()); }
    std::string Sheet(const std::string& name, std::size_t size) {
        const std::string path = dir + "/" + name;
        WriteFile(path, std::string(size, ' '));
        return path;
    }
    const ScratchDirectory scratch{"pultino-stylesheet"};
    const std::string dir = scratch.Path().string();
};

TEST_F(StyleSheetFile, APlatformsSettingsFileFollowsTheSameRule) {
    const std::string fifo = dir + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string ok = Sheet("screens.json", 100), large = Sheet("large.json", kLargestStyleSheet + 1);
    struct Case {
        std::string platform;
        bool unreadable;
    } cases[] = {
        {"offscreen:configfile=/dev/zero", true},
        {"offscreen:configfile=" + fifo, true},
        {"offscreen:configfile=" + large, true},
        {"offscreen:configfile=" + dir, true},
        {"offscreen:configfile=/dev/zero:other", true},
        {"xcb;offscreen:configfile=/dev/zero", true},
        {"offscreen:configfile=" + ok, false},
        {"offscreen:configfile=" + ok + ";xcb", false},
        {"offscreen:configfile=" + dir + "/missing.json", false},
        {"offscreen", false},
    };
    for (const Case& c : cases) EXPECT_EQ(PlatformReadsUnreadableFile(c.platform), c.unreadable) << c.platform;
}

TEST_F(StyleSheetFile, IsReadOnlyWhenARegularFileOfAtMostOneMebibyte) {
    const std::string fifo = dir + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(symlink(fifo.c_str(), (dir + "/link-to-fifo").c_str()), 0);
    ASSERT_EQ(symlink(Sheet("ok.qss", 10).c_str(), (dir + "/link-to-sheet").c_str()), 0);
    struct Case {
        std::string path;
        StyleSheetFault fault;
    } cases[] = {
        {Sheet("empty.qss", 0), StyleSheetFault::None},
        {Sheet("largest.qss", kLargestStyleSheet), StyleSheetFault::None},
        {Sheet("larger.qss", kLargestStyleSheet + 1), StyleSheetFault::TooLarge},
        {dir + "/link-to-sheet", StyleSheetFault::None},
        {fifo, StyleSheetFault::NotARegularFile},
        {dir + "/link-to-fifo", StyleSheetFault::NotARegularFile},
        {dir, StyleSheetFault::NotARegularFile},
        {"/dev/zero", StyleSheetFault::NotARegularFile},
        {"/dev/null", StyleSheetFault::NotARegularFile},
        // Left to the toolkit, which starts without it.
        {dir + "/missing.qss", StyleSheetFault::None},
        {"", StyleSheetFault::None},
    };
    for (const Case& c : cases) EXPECT_EQ(StyleSheetFileFault(c.path), c.fault) << c.path;
}

struct ScaleCase {
    const char* name;
    const char* scaleFactor;
    const char* screenScaleFactors;
    const char* fontDpi;
    // The settings left out, with their faults, in order.
    std::vector<std::pair<std::string, ScaleSettingFault>> unusable;
};

class ScaleSettings : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleSettings, LeaveOutWhatDrawsNoWindowOrOneLargerThanEightTimes) {
    const ScaleCase& c = GetParam();
    std::vector<std::pair<std::string, ScaleSettingFault>> found;
    for (const ScaleSetting& s : UnusableScaleSettings(c.scaleFactor, c.screenScaleFactors, c.fontDpi)) {
        found.emplace_back(s.Name, s.Fault);
        // The value is told as it was set.
        const char* set = std::string(s.Name) == "QT_SCALE_FACTOR"           ? c.scaleFactor
                          : std::string(s.Name) == "QT_SCREEN_SCALE_FACTORS" ? c.screenScaleFactors
                                                                             : c.fontDpi;
        EXPECT_EQ(s.Value, set);
    }
    EXPECT_EQ(found, c.unusable);
}

constexpr auto kNaN = ScaleSettingFault::NotANumber;
constexpr auto kRange = ScaleSettingFault::OutOfRange;
constexpr auto kTogether = ScaleSettingFault::TooLargeTogether;

INSTANTIATE_TEST_SUITE_P(
    Table, ScaleSettings,
    ::testing::Values(
        ScaleCase{"NoneSet", nullptr, nullptr, nullptr, {}}, ScaleCase{"EmptyIsNotSet", "", "", "", {}},
        ScaleCase{"UsualFactors", "2", "DP-1=1.5;HDMI-1=2", "144", {}},
        ScaleCase{"BoundsIncluded", "0.25", "8", nullptr, {}},
        ScaleCase{"BlanksAndSignAsTheToolkitReadsThem", " +1.5 ", "1.5 ; 2;", " 0x60", {}},
        ScaleCase{"Zero", "0", nullptr, nullptr, {{"QT_SCALE_FACTOR", kRange}}},
        ScaleCase{"Negative", "-1", nullptr, nullptr, {{"QT_SCALE_FACTOR", kRange}}},
        ScaleCase{"NaN", "nan", nullptr, nullptr, {{"QT_SCALE_FACTOR", kNaN}}},
        ScaleCase{"Infinite", "inf", nullptr, nullptr, {{"QT_SCALE_FACTOR", kNaN}}},
        ScaleCase{"Huge", "1e9", nullptr, nullptr, {{"QT_SCALE_FACTOR", kRange}}},
        ScaleCase{"Tiny", "1e-9", nullptr, nullptr, {{"QT_SCALE_FACTOR", kRange}}},
        ScaleCase{"Hundred", "100", nullptr, nullptr, {{"QT_SCALE_FACTOR", kRange}}},
        ScaleCase{"JustAboveEight", "8.01", nullptr, nullptr, {{"QT_SCALE_FACTOR", kRange}}},
        ScaleCase{"DecimalComma", "1,5", nullptr, nullptr, {{"QT_SCALE_FACTOR", kNaN}}},
        ScaleCase{"Word", "abc", nullptr, nullptr, {{"QT_SCALE_FACTOR", kNaN}}},
        ScaleCase{"HugeScreenFactor", nullptr, "1e9", nullptr, {{"QT_SCREEN_SCALE_FACTORS", kRange}}},
        ScaleCase{
            "OneScreenOfTwoTooLarge", nullptr, "DP-1=2;HDMI-1=100", nullptr, {{"QT_SCREEN_SCALE_FACTORS", kRange}}},
        ScaleCase{"ScreenFactorNoNumber", nullptr, "DP-1=x", nullptr, {{"QT_SCREEN_SCALE_FACTORS", kNaN}}},
        ScaleCase{"HugeDpi", nullptr, nullptr, "100000", {{"QT_FONT_DPI", kRange}}},
        ScaleCase{"DpiBounds", nullptr, nullptr, "768", {}},
        ScaleCase{"DpiTooSmall", nullptr, nullptr, "23", {{"QT_FONT_DPI", kRange}}},
        ScaleCase{"DpiNotWhole", nullptr, nullptr, "96.5", {{"QT_FONT_DPI", kNaN}}},
        // Each within bounds, together more than eight times: the later ones give way.
        ScaleCase{"FactorAndDpiTogether", "4", nullptr, "384", {{"QT_FONT_DPI", kTogether}}},
        ScaleCase{"FactorAndScreenTogether", "4", "4", "192", {{"QT_SCREEN_SCALE_FACTORS", kTogether}}},
        ScaleCase{"ExactlyEightTogether", "2", "2", "192", {}},
        // A smaller text does not shrink the window, so it makes room for nothing.
        ScaleCase{"SmallDpiAddsNoRoom", "8", nullptr, "48", {}},
        ScaleCase{"OneWrongTheOthersKept", "0", "2", "768", {{"QT_SCALE_FACTOR", kRange}, {"QT_FONT_DPI", kTogether}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
