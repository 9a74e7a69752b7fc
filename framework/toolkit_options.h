// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The options that the toolkit underneath the framework reads from a program's command
// line (-platform, -display, -style, ...), with one dash or two and the value either in
// the next argument or after "=". A program passes them through untouched; the
// framework reads the ones it needs before the toolkit starts.

#include <string>
#include <string_view>

// How many arguments from argv[i] on make one option of the toolkit's: 1 for a flag or
// an option with its value after "=", 2 for an option followed by its value, 0 when
// argv[i] is not one of them. An option whose value is missing at the end counts 1
// (the missing value is the toolkit's to report). When `value` is given it receives
// the option's value.
int ToolkitOptionAt(int argc, const char* const* argv, int i, std::string* value = nullptr);

// The value of the last toolkit option `name` (without dashes) on the command line,
// empty when it is not there.
std::string ToolkitOptionValue(int argc, const char* const* argv, std::string_view name);

// What a program that needs a graphical desktop says when it has none, as one line:
// `program` needs a graphical desktop, and `why`; to start it without one, run:
// xvfb-run -a `command`.
std::string NoDesktopAdvice(std::string_view program, std::string_view why, std::string_view command);

// The desktop the environment names, for that advice: "QT_QPA_PLATFORM=...,
// WAYLAND_DISPLAY=..., DISPLAY=..." for the ones that are set and not empty; an empty
// text when none is.
std::string DesktopNamedInEnvironment(const char* platform, const char* wayland, const char* display);
