// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/toolkit_options.h"

#include <array>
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

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::string_view n : names)
        if (n == name) return true;
    return false;
}

// The option at argv[i] split into its name and, when found, its value.
int OptionAt(int argc, const char* const* argv, int i, std::string_view& name, std::string_view& value) {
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
    if (name.starts_with("qmljsdebugger") || Contains(kFlags, name)) return 1;
    if (!Contains(kOptionsWithValue, name)) return 0;
    if (inlineValue || i + 1 >= argc) return 1;
    value = argv[i + 1];
    return 2;
}

}  // namespace

int ToolkitOptionAt(int argc, const char* const* argv, int i, std::string* value) {
    std::string_view name, found;
    const int n = OptionAt(argc, argv, i, name, found);
    if (n > 0 && value) *value = std::string(found);
    return n;
}

std::string ToolkitOptionValue(int argc, const char* const* argv, std::string_view wanted) {
    std::string last;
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

std::string NoDesktopAdvice(std::string_view program, std::string_view why, std::string_view command) {
    std::string text(program);
    text += " needs a graphical desktop, and ";
    text += why;
    text += "; to start it without one, run: xvfb-run -a ";
    text += command;
    text += '\n';
    return text;
}

std::string DesktopNamedInEnvironment(const char* platform, const char* wayland, const char* display) {
    std::string named;
    const std::pair<const char*, const char*> variables[] = {
        {"QT_QPA_PLATFORM", platform}, {"WAYLAND_DISPLAY", wayland}, {"DISPLAY", display}};
    for (const auto& [name, value] : variables) {
        if (!value || !*value) continue;
        if (!named.empty()) named += ", ";
        named += name;
        named += '=';
        named += value;
    }
    return named;
}
