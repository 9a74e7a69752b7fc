// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// How the program reads its command line: its own two options, the toolkit's options
// passed through with their values, and everything else refused with the offending
// argument named.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "calculator/command_line.h"

namespace {

CommandLineRequest Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "pultino");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    return ParseCommandLine(static_cast<int>(args.size()), argv.data());
}

struct Case {
    const char* Name;
    std::vector<std::string> Args;
    CommandLineAction Action;
    std::string Offending;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.Name; }

class CommandLine : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLine, ChoosesTheAction) {
    const Case& c = GetParam();
    const CommandLineRequest request = Parse(c.Args);
    EXPECT_EQ(request.Action, c.Action);
    EXPECT_EQ(request.Offending, c.Offending);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(
        Case{"Nothing", {}, CommandLineAction::Run, ""}, Case{"LongHelp", {"--help"}, CommandLineAction::Help, ""},
        Case{"ShortHelp", {"-h"}, CommandLineAction::Help, ""},
        Case{"LongVersion", {"--version"}, CommandLineAction::Version, ""},
        Case{"ShortVersion", {"-v"}, CommandLineAction::Version, ""},
        Case{"FirstOfHelpAndVersionWins", {"-v", "--help"}, CommandLineAction::Version, ""},
        Case{"HelpAfterAMistakeStillHelps", {"--frob", "--help"}, CommandLineAction::Help, ""},
        Case{"UnknownLongOption", {"--frob"}, CommandLineAction::Error, "--frob"},
        Case{"UnknownShortOption", {"-x"}, CommandLineAction::Error, "-x"},
        Case{"ClusteredShortOptionsAreNotOurs", {"-hv"}, CommandLineAction::Error, "-hv"},
        Case{"HelpWithAValueIsUnknown", {"--help=all"}, CommandLineAction::Error, "--help=all"},
        Case{"FirstMistakeIsNamed", {"--one", "--two"}, CommandLineAction::Error, "--one"},
        Case{"StrayArgument", {"Pultino.txt"}, CommandLineAction::Error, "Pultino.txt"},
        Case{"LoneDash", {"-"}, CommandLineAction::Error, "-"},
        Case{"OptionAfterDoubleDashIsAnArgument", {"--", "--help"}, CommandLineAction::Error, "--help"},
        Case{"PlatformConsumesItsValue", {"-platform", "offscreen"}, CommandLineAction::Run, ""},
        Case{"DisplayConsumesItsValue", {"-display", ":1", "-v"}, CommandLineAction::Version, ""},
        Case{"ValueThatLooksLikeOurOption", {"-qwindowtitle", "--help"}, CommandLineAction::Run, ""},
        Case{"ToolkitOptionWithTwoDashes", {"--platform", "xcb"}, CommandLineAction::Run, ""},
        Case{"ToolkitOptionWithInlineValue", {"-style=Fusion"}, CommandLineAction::Run, ""},
        Case{"ToolkitFlags", {"-reverse", "-widgetcount", "-sync"}, CommandLineAction::Run, ""},
        Case{"DebuggerOption", {"-qmljsdebugger=port:1234"}, CommandLineAction::Run, ""},
        Case{"ToolkitOptionThenMistake", {"-platform", "xcb", "--frob"}, CommandLineAction::Error, "--frob"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CommandLineTexts, VersionNamesTheProductAndVersion) {
    EXPECT_EQ(VersionText("3.4.5"), "Quarnholts Pultino 3.4.5\n"
                                    "Copyright (C) 2026 Quarnholt Software\n"
                                    "Lizenz GPLv3+: GNU GPL Version 3 oder neuer <https://gnu.org/licenses/gpl.html>\n"
                                    "Dies ist freie Software: Sie dürfen sie ändern und weitergeben.\n"
                                    "Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.\n");
}

TEST(CommandLineTexts, ErrorIsOneLineNamingTheArgument) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--frob"}, {"datei"}}) {
        const std::string text = CommandLineErrorText(Parse(args));
        EXPECT_NE(text.find("\"" + args[0] + "\""), std::string::npos) << text;
        EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
        EXPECT_EQ(text.rfind("pultino: ", 0), 0u) << text;
    }
}

TEST(CommandLineTexts, UsageListsBothOptionsInGerman) {
    const std::string text = UsageText();
    EXPECT_EQ(text.rfind("Aufruf: pultino", 0), 0u);
    for (const char* option : {"-h, --help", "-v, --version"}) EXPECT_NE(text.find(option), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
}

TEST(CommandLineTexts, UsageListsTheKeyOfEachButtonAndOfTheLink) {
    const std::string text = UsageText();
    for (const char* key : {"Strg+0", "Strg+4", "Strg+T", "Strg+I", "Strg+L", "F6"})
        EXPECT_NE(text.find(key), std::string::npos) << key;
}

TEST(CommandLineTexts, ARefusedStyleSheetIsOneGermanLineNamingTheFile) {
    EXPECT_EQ(StyleSheetRefusalText("/dev/zero", StyleSheetFault::NotARegularFile),
              "pultino: die Stildatei \"/dev/zero\" (-stylesheet) ist keine reguläre Datei; es wurde kein Fenster "
              "geöffnet\n");
    EXPECT_EQ(
        StyleSheetRefusalText("groß.qss", StyleSheetFault::TooLarge),
        "pultino: die Stildatei \"groß.qss\" (-stylesheet) ist größer als 1 MiB; es wurde kein Fenster geöffnet\n");
}

TEST(CommandLineTexts, AnIgnoredScaleSettingIsOneGermanLineNamingItAndWhy) {
    struct Case {
        ScaleSetting setting;
        std::string text;
    } cases[] = {
        {{"QT_SCALE_FACTOR", "nan", ScaleSettingFault::NotANumber},
         "pultino: QT_SCALE_FACTOR=\"nan\" ist keine Zahl und bleibt unbeachtet\n"},
        {{"QT_SCALE_FACTOR", "1e9", ScaleSettingFault::OutOfRange},
         "pultino: QT_SCALE_FACTOR=\"1e9\" liegt nicht zwischen 0.25 und 8 und bleibt unbeachtet\n"},
        {{"QT_SCREEN_SCALE_FACTORS", "1e9", ScaleSettingFault::OutOfRange},
         "pultino: QT_SCREEN_SCALE_FACTORS=\"1e9\" liegt nicht zwischen 0.25 und 8 und bleibt unbeachtet\n"},
        {{"QT_FONT_DPI", "96.5", ScaleSettingFault::NotANumber, true},
         "pultino: QT_FONT_DPI=\"96.5\" ist keine ganze Zahl und bleibt unbeachtet\n"},
        {{"QT_FONT_DPI", "100000", ScaleSettingFault::OutOfRange, true},
         "pultino: QT_FONT_DPI=\"100000\" liegt nicht zwischen 24 und 768 und bleibt unbeachtet\n"},
        {{"QT_FONT_DPI", "384", ScaleSettingFault::TooLargeTogether, true},
         "pultino: QT_FONT_DPI=\"384\" vergrößert das Fenster mit den Einstellungen davor mehr als achtfach und "
         "bleibt unbeachtet\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(IgnoredScaleSettingText(c.setting), c.text);
}

TEST(CommandLineTexts, TheClockOnUtcIsToldWithTheFileAndTz) {
    EXPECT_EQ(TimeZoneFallbackText(":/tmp/fifo", "/tmp/fifo"),
              "pultino: die Zeitzonendatei \"/tmp/fifo\" (TZ=\":/tmp/fifo\") ist keine reguläre Datei; die Uhr zeigt "
              "UTC\n");
    EXPECT_EQ(TimeZoneFallbackText(nullptr, "/etc/localtime"),
              "pultino: die Zeitzonendatei \"/etc/localtime\" ist keine reguläre Datei; die Uhr zeigt UTC\n");
}

}  // namespace

TEST(CommandLineTexts, WithoutADesktopTheProgramSaysSoInGerman) {
    const NoDesktopTexts german = NoDesktopTextsOfTheProgram();
    struct Case {
        const char* named;
        const char* line;
    } cases[] = {
        {"", "Quarnholts Pultino braucht einen grafischen Desktop, und es wurde keiner gefunden (DISPLAY und "
             "WAYLAND_DISPLAY sind nicht gesetzt); um es ohne einen zu starten: xvfb-run -a pultino\n"},
        {"DISPLAY=:99", "Quarnholts Pultino braucht einen grafischen Desktop, und der genannte lässt sich nicht öffnen "
                        "(DISPLAY=:99); um es ohne einen zu starten: xvfb-run -a pultino\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        EXPECT_EQ(NoDesktopAdvice(german, "Quarnholts Pultino", c.named, "pultino"), c.line);
    }
    // The framework's own words are English, for a program that gives none.
    EXPECT_EQ(NoDesktopAdvice(NoDesktopTexts{}, "x", "", "x"),
              "x needs a graphical desktop, and none was found (DISPLAY and WAYLAND_DISPLAY are not set); to start it "
              "without one, run: xvfb-run -a x\n");
    EXPECT_EQ(german.NoScreen, "kein Bildschirm");
}
