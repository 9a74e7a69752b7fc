// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/base/toolkit_options.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sys/stat.h>
#include <utility>

namespace {

// The toolkit's start-up options that take a value in the next argument.
constexpr std::array<std::string_view, 16> kOptionsWithValue = {
    "platform",     "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowtitle", "qwindowicon",        "session",       "style",  "stylesheet",
    "display",      "geometry",           "title",         "icon",   "name",
    "visual",
};

// ... and those that stand alone.
constexpr std::array<std::string_view, 6> kFlags = {
    "reverse", "widgetcount", "nograb", "dograb", "sync", "testability",
};

// A linear search over the fixed name tables.
template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::string_view n : names)
        if (n == name) return true;
    return false;
}

// The option at argv[i] split into its name and, when found, its value.
int OptionAt(int argc, const char* const* argv, int i, std::string_view& name, std::string_view& value) {
    // One dash and two are the same ("-style" and "--style"). A lone "-", a "--", or a name in
    // neither table gives 0, so the program's own options pass by. Example: "--style=fusion" gives
    // name "style", value "fusion", and returns 1; "-display" ":0" returns 2 with value ":0".
    const std::string_view arg = argv[i];
    if (arg.size() < 2 || arg[0] != '-' || arg == "--") return 0;
    name = arg.substr(arg.starts_with("--") ? 2 : 1);
    value = {};
    const std::size_t equals = name.find('=');
    const bool inlineValue = equals != std::string_view::npos;
    if (inlineValue) {
        value = name.substr(equals + 1);
        name = name.substr(0, equals);
    }
    // Any name starting with "qmljsdebugger" is a flag, and its value stays the text after "=".
    if (name.starts_with("qmljsdebugger") || Contains(kFlags, name)) return 1;
    if (!Contains(kOptionsWithValue, name)) return 0;
    // A value option as the last argument counts 1 and has an empty value.
    if (inlineValue || i + 1 >= argc) return 1;
    value = argv[i + 1];
    return 2;
}

}  // namespace

int ToolkitOptionAt(int argc, const char* const* argv, int i, std::string* value) {
    std::string_view name, found;
    const int n = OptionAt(argc, argv, i, name, found);
    // `value` is written only when argv[i] is a toolkit option.
    if (n > 0 && value) *value = std::string(found);
    return n;
}

std::string ToolkitOptionValue(int argc, const char* const* argv, std::string_view wanted) {
    std::string last;
    // Skips the n - 1 arguments consumed as a value, so in "-title -style" the "-style" is the
    // title, not an option. The walk stops at "--". A later option overwrites an earlier one:
    // "-style a --style=b" gives "b".
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--") break;
        std::string_view name, value;
        const int n = OptionAt(argc, argv, i, name, value);
        if (n == 0) continue;
        if (name == wanted) last = std::string(value);
        i += n - 1;
    }
    return last;
}

std::vector<std::string> ToolkitOptionValues(int argc, const char* const* argv, std::string_view wanted) {
    std::vector<std::string> values;
    // The same walk as ToolkitOptionValue, keeping every match instead of the last.
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--") break;
        std::string_view name, value;
        const int n = OptionAt(argc, argv, i, name, value);
        if (n == 0) continue;
        if (name == wanted) values.emplace_back(value);
        i += n - 1;
    }
    return values;
}

namespace {

// The number of digits from `at` on, read into `number` (capped, so that a long run of
// digits stays larger than any bound).
std::size_t ReadDigits(std::string_view text, std::size_t at, long& number) {
    std::size_t end = at;
    number = 0;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
        // Once the number reaches a billion, further digits are counted but not added. A long run
        // of digits therefore still has a digit count and stays above kLargestScreenSide.
        if (number < 1'000'000'000) number = number * 10 + (text[end] - '0');
        ++end;
    }
    return end - at;
}

}  // namespace

bool PlatformAsksForTooLargeScreen(std::string_view platform) {
    // Wherever its arguments say "size=WIDTHxHEIGHT", whatever separates them; "mmsize="
    // is the screen's size in millimetres.
    constexpr std::string_view kSize = "size=";
    // Each search restarts one past the last match, so every "size=" in the text is tried.
    // Example: "vnc:size=800x600" reads width 800 and height 600.
    for (std::size_t at = platform.find(kSize); at != std::string_view::npos; at = platform.find(kSize, at + 1)) {
        if (at >= 2 && platform.substr(at - 2, 2) == "mm") continue;
        long width = 0, height = 0;
        const std::size_t from = at + kSize.size();
        const std::size_t widthDigits = ReadDigits(platform, from, width);
        // A size needs digits, then 'x', then digits. "size=800" or "size=x600" is skipped rather
        // than treated as too large.
        if (widthDigits == 0 || from + widthDigits >= platform.size() || platform[from + widthDigits] != 'x') continue;
        if (ReadDigits(platform, from + widthDigits + 1, height) == 0) continue;
        // Example: "size=20000x100" returns true, since 20000 > 16384.
        if (width > kLargestScreenSide || height > kLargestScreenSide) return true;
    }
    return false;
}

StyleSheetFault StyleSheetFileFault(const std::string& path) {
    struct stat st {};
    // stat follows links. A path that is empty or cannot be stat'ed, such as one that does not
    // exist, counts as no fault.
    if (path.empty() || stat(path.c_str(), &st) != 0) return StyleSheetFault::None;
    if (!S_ISREG(st.st_mode)) return StyleSheetFault::NotARegularFile;
    // Example: exactly 1048576 bytes is None, and one byte more is TooLarge.
    if (static_cast<unsigned long long>(st.st_size) > kLargestStyleSheet) return StyleSheetFault::TooLarge;
    return StyleSheetFault::None;
}

bool PlatformReadsUnreadableFile(std::string_view platform) {
    constexpr std::string_view kConfigFile = "configfile=";
    for (std::size_t at = platform.find(kConfigFile); at != std::string_view::npos;
         at = platform.find(kConfigFile, at + 1)) {
        // The platform's arguments are parted by ":", the platforms of a list by ";".
        const std::size_t from = at + kConfigFile.size();
        // When no ":" or ";" follows, find_first_of gives npos and substr takes the rest. Example:
        // "offscreen:configfile=/dev/zero:x" checks "/dev/zero", which is NotARegularFile, so the
        // result is true.
        const std::string_view file = platform.substr(from, platform.find_first_of(":;", from) - from);
        if (StyleSheetFileFault(std::string(file)) != StyleSheetFault::None) return true;
    }
    return false;
}

namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\r\f\v";
    const std::size_t first = text.find_first_not_of(kSpace);
    // An all-blank text gives an empty view.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// A factor as the toolkit reads it: a decimal number with a point, whatever the
// locale, with blanks around it; false for anything else and for the infinite.
bool ReadFactor(std::string_view text, double& factor) {
    text = Trimmed(text);
    // The '+' is dropped because std::from_chars does not accept a leading plus.
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), factor);
    // from_chars ignores the locale. The whole text must be consumed, so "1.5x" fails. "inf" and
    // "nan" parse but fail isfinite.
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(factor);
}

// The dots per inch as the toolkit reads them: a whole number, decimal, octal (0...)
// or hexadecimal (0x...).
bool ReadDpi(std::string_view text, double& dpi) {
    const std::string digits(Trimmed(text));
    if (digits.empty()) return false;
    char* end = nullptr;
    errno = 0;
    // Base 0 takes the C prefixes: "0x60" is 96 and "010" is 8. "96.5" fails because the parse
    // stops at the point, and an overflow fails on ERANGE.
    const long value = std::strtol(digits.c_str(), &end, 0);
    if (errno != 0 || end != digits.c_str() + digits.size()) return false;
    dpi = static_cast<double>(value);
    return true;
}

// How many times its designed size a setting draws the window, or a fault.
ScaleSettingFault Magnification(std::string_view name, std::string_view value, double& magnification) {
    if (name == "QT_FONT_DPI") {
        double dpi = 0;
        if (!ReadDpi(value, dpi)) return ScaleSettingFault::NotANumber;
        // Example: 192 dpi gives 192 / 96 = 2.
        magnification = dpi / kDesignedFontDpi;
    } else if (name == "QT_SCREEN_SCALE_FACTORS") {
        // The largest factor of the list, each entry a factor or "SCREEN=factor"; an
        // empty entry (a ";" at the end) says nothing.
        magnification = 1;
        bool first = true;
        std::size_t from = 0;
        // The `<=` lets a final empty entry, after a trailing ";" or in an empty value, be read
        // and skipped. The last pass sets `from` past size(), which ends the loop.
        while (from <= value.size()) {
            const std::size_t end = std::min(value.find(';', from), value.size());
            std::string_view entry = value.substr(from, end - from);
            from = end + 1;
            // Only the text after the last "=" is the factor, so "DP-1=1.5;HDMI-1=2" gives 1.5 and
            // 2, and the result is 2.
            if (const std::size_t equals = entry.rfind('='); equals != std::string_view::npos)
                entry.remove_prefix(equals + 1);
            if (Trimmed(entry).empty()) continue;
            double factor = 0;
            if (!ReadFactor(entry, factor)) return ScaleSettingFault::NotANumber;
            if (factor < kSmallestMagnification || factor > kLargestMagnification) return ScaleSettingFault::OutOfRange;
            // The first factor replaces the starting 1 even when it is smaller, so "0.5" gives
            // 0.5.
            magnification = first ? factor : std::max(magnification, factor);
            first = false;
        }
        // Each factor was already range-checked, so this branch returns before the common check
        // below.
        return ScaleSettingFault::None;
    } else if (!ReadFactor(value, magnification)) {
        return ScaleSettingFault::NotANumber;
    }
    if (magnification < kSmallestMagnification || magnification > kLargestMagnification)
        return ScaleSettingFault::OutOfRange;
    return ScaleSettingFault::None;
}

}  // namespace

std::vector<ScaleSetting> UnusableScaleSettings(const char* scaleFactor, const char* screenScaleFactors,
                                                const char* fontDpi) {
    const std::pair<const char*, const char*> settings[] = {
        {"QT_SCALE_FACTOR", scaleFactor}, {"QT_SCREEN_SCALE_FACTORS", screenScaleFactors}, {"QT_FONT_DPI", fontDpi}};
    std::vector<ScaleSetting> unusable;
    double together = 1;
    // `together` multiplies the growth of the accepted settings only, and a shrinking setting
    // counts as 1. Example: QT_SCALE_FACTOR=4, then QT_FONT_DPI=288 (3), gives 4 × 3 = 12 > 8, so
    // the DPI is TooLargeTogether and `together` stays 4.
    for (const auto& [name, value] : settings) {
        // A null or empty value counts as not set.
        if (!value || !*value) continue;
        double magnification = 1;
        ScaleSettingFault fault = Magnification(name, value, magnification);
        // Only growth adds up to a window too large; a smaller text does not shrink
        // the window's frame.
        if (fault == ScaleSettingFault::None && together * std::max(magnification, 1.0) > kLargestMagnification)
            fault = ScaleSettingFault::TooLargeTogether;
        if (fault != ScaleSettingFault::None)
            unusable.push_back({name, value, fault, std::string_view(name) == "QT_FONT_DPI"});
        else
            together *= std::max(magnification, 1.0);
    }
    return unusable;
}

std::vector<ScaleSetting> UnusableScaleSettingsInEnvironment() {
    return UnusableScaleSettings(std::getenv("QT_SCALE_FACTOR"), std::getenv("QT_SCREEN_SCALE_FACTORS"),
                                 std::getenv("QT_FONT_DPI"));
}

// Removes the variable by the name kept in the setting.
void LeaveOut(const ScaleSetting& setting) { unsetenv(setting.Name); }

// Example: with the default texts, program "app", an empty `named` and command "app", the line is
// "app needs a graphical desktop, and none was found (DISPLAY and WAYLAND_DISPLAY are not set); to
// start it without one, run: xvfb-run -a app", ending in a newline.
std::string NoDesktopAdvice(const NoDesktopTexts& texts, std::string_view program, std::string_view named,
                            std::string_view command) {
    std::string text(program);
    text += texts.Needs;
    if (named.empty()) {
        text += texts.NoneFound;
    } else {
        text += texts.NamedCannotOpen;
        text += " (";
        text += named;
        text += ')';
    }
    text += texts.RunWithout;
    text += command;
    text += '\n';
    return text;
}

std::string DesktopNamedInEnvironment(const char* platform, const char* wayland, const char* display) {
    std::string named;
    const std::pair<const char*, const char*> variables[] = {
        {"QT_QPA_PLATFORM", platform}, {"WAYLAND_DISPLAY", wayland}, {"DISPLAY", display}};
    // The order is fixed and entries are joined by ", ". Example: only DISPLAY set to ":0" gives
    // "DISPLAY=:0".
    for (const auto& [name, value] : variables) {
        if (!value || !*value) continue;
        if (!named.empty()) named += ", ";
        named += name;
        named += '=';
        named += value;
    }
    return named;
}
