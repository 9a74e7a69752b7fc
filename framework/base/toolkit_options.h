// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The options that the toolkit underneath the framework reads from a program's command
// line (-platform, -display, -style, ...), with one dash or two and the value either in
// the next argument or after "=". A program passes them through untouched; the
// framework reads the ones it needs before the toolkit starts.

#include <string>
#include <string_view>
#include <vector>

// How many arguments from argv[i] on make one option of the toolkit's: 1 for a flag or
// an option with its value after "=", 2 for an option followed by its value, 0 when
// argv[i] is not one of them. An option whose value is missing at the end counts 1
// (the missing value is the toolkit's to report). When `value` is given it receives
// the option's value.
int ToolkitOptionAt(int argc, const char* const* argv, int i, std::string* value = nullptr);

// The value of the last toolkit option `name` (without dashes) on the command line,
// empty when it is not there.
std::string ToolkitOptionValue(int argc, const char* const* argv, std::string_view name);

// The values of every toolkit option `name` on the command line, in the order given
// (the toolkit uses the last; a check of them all misses none).
std::vector<std::string> ToolkitOptionValues(int argc, const char* const* argv, std::string_view name);

// The largest screen side, in pixels, that a platform may be told to make
// ("-platform vnc:size=WIDTHxHEIGHT"): twice the widest screens made (8K, 7680), and
// small enough that the screen's image, four bytes a pixel, stays within the 2 GiB
// an image of the toolkit can hold. A larger one ends the toolkit's start in an
// allocation it cannot make.
inline constexpr long kLargestScreenSide = 16384;

// Whether a platform as -platform or QT_QPA_PLATFORM names it ("vnc:size=800x600,
// port=5901", or a list "wayland;xcb" whose every entry counts) asks for a screen with
// a side larger than kLargestScreenSide. A size the toolkit cannot read is its own
// to ignore.
bool PlatformAsksForTooLargeScreen(std::string_view platform);

// Whether a platform as -platform or QT_QPA_PLATFORM names it is told to read a file
// ("offscreen:configfile=FILE") that cannot be one of its settings: no regular file or
// larger than kLargestStyleSheet (StyleSheetFileFault). Read to its end, /dev/zero
// fills the memory and a FIFO never ends.
bool PlatformReadsUnreadableFile(std::string_view platform);

// The largest style sheet the toolkit is let read (-stylesheet FILE): a style sheet is
// a page or two of rules, and a thousand times the longest one of the toolkit's own
// examples is still read in a moment; a longer file is no style sheet.
inline constexpr unsigned long long kLargestStyleSheet = 1024 * 1024;

enum class StyleSheetFault {
    None,             // a regular file no larger than kLargestStyleSheet, or no file at all
    NotARegularFile,  // a FIFO, a device, a directory, ...: read to its end it may never end
    TooLarge,         // larger than kLargestStyleSheet
};

// What keeps the file at `path` (followed through links, as the toolkit opens it)
// from being read as a style sheet. A file that does not exist is none of these: the
// toolkit starts without it.
StyleSheetFault StyleSheetFileFault(const std::string& path);

// The toolkit's scale settings in the environment draw the window larger or smaller
// than designed: QT_SCALE_FACTOR a factor, QT_SCREEN_SCALE_FACTORS a factor a screen
// ("2" or "DP-1=1.5;HDMI-1=2"), QT_FONT_DPI the dots per inch of the text, 96 being
// the designed size. Each may make the window at most a quarter and at most eight times
// its designed size, and together they may make it at most eight times its size: at
// eight it is about 4060 x 1480 pixels, more than a 4K screen shows, and below a
// quarter its text is less than three pixels high.
inline constexpr double kSmallestMagnification = 0.25;
inline constexpr double kLargestMagnification = 8;
inline constexpr double kDesignedFontDpi = 96;

enum class ScaleSettingFault {
    None,
    NotANumber,        // not a number, infinite, or not a whole number of dots per inch
    OutOfRange,        // smaller than a quarter or larger than eight times the design
    TooLargeTogether,  // with the settings before it, larger than eight times
};

struct ScaleSetting {
    const char* Name;   // QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS or QT_FONT_DPI
    std::string Value;  // as set
    ScaleSettingFault Fault = ScaleSettingFault::None;
    bool Dpi = false;  // a resolution in dots per inch, not a factor
};

// The scale settings that cannot be used, each with its fault, judged in this order:
// QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS, QT_FONT_DPI; one that is wrong on its own,
// or that with those accepted before it would draw the window larger than
// kLargestMagnification. A value is null when the variable is not set; an empty one
// counts as not set.
std::vector<ScaleSetting> UnusableScaleSettings(const char* scaleFactor, const char* screenScaleFactors,
                                                const char* fontDpi);
// The same for the settings in the environment.
std::vector<ScaleSetting> UnusableScaleSettingsInEnvironment();
// Takes the setting out of the environment, so that the toolkit starts without it.
void LeaveOut(const ScaleSetting& setting);

// The words of the line a program that needs a graphical desktop writes when it has
// none, in the program's language (UTF-8, for the terminal): English unless the program
// gives its own.
struct NoDesktopTexts {
    std::string Needs = " needs a graphical desktop, and ";
    std::string NoneFound = "none was found (DISPLAY and WAYLAND_DISPLAY are not set)";
    std::string NamedCannotOpen = "the one named cannot be opened";
    std::string NoScreen = "no screen";
    std::string RunWithout = "; to start it without one, run: xvfb-run -a ";
};

// That line: `program` needs a graphical desktop, and none was found, or the one named
// (`named`: the variables and options that name it, and why it cannot be opened where
// that is known) cannot be opened; how to start it without one (`command`).
std::string NoDesktopAdvice(const NoDesktopTexts& texts, std::string_view program, std::string_view named,
                            std::string_view command);

// The desktop the environment names, for that advice: "QT_QPA_PLATFORM=...,
// WAYLAND_DISPLAY=..., DISPLAY=..." for the ones that are set and not empty; an empty
// text when none is.
std::string DesktopNamedInEnvironment(const char* platform, const char* wayland, const char* display);
