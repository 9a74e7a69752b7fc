// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The program's own command-line options. The window itself takes none; --help and
// --version are answered on standard output before any display is opened, and the
// options of the toolkit underneath (framework/base/toolkit_options.h) are passed through.

#include <string>

#include "framework/base/toolkit_options.h"

enum class CommandLineAction {
    Run,      // start the calculator
    Help,     // print the usage text and end
    Version,  // print the version and end
    Error,    // print a one-line complaint about `Offending` and end with status 2
};

struct CommandLineRequest {
    CommandLineAction Action = CommandLineAction::Run;
    std::string Offending;    // the argument that was not understood
    bool Positional = false;  // `Offending` is an argument, not an option
};

// Reads argv[1..argc-1]. The first of --help/-h or --version/-v wins; anything the
// program and the toolkit do not know is an error.
CommandLineRequest ParseCommandLine(int argc, const char* const* argv);

// The texts printed for the three answers, each ending in a newline.
std::string UsageText();
std::string VersionText(const std::string& version);
std::string CommandLineErrorText(const CommandLineRequest& request);

// The texts for the toolkit's settings that the program checks before the toolkit
// starts, each one line: a style sheet (-stylesheet) that is refused, which ends the
// program with status 1; a scale setting in the environment that is left out, and a
// time zone that the clock cannot read, which leaves it on UTC; the program then starts.
std::string StyleSheetRefusalText(const std::string& path, StyleSheetFault fault);
std::string IgnoredScaleSettingText(const ScaleSetting& setting);
// `tz` is the value of TZ, null when it is not set; `file` the file it names.
std::string TimeZoneFallbackText(const char* tz, const std::string& file);
// What the program says when it finds no graphical desktop, or cannot open the one
// named: the words of that line in German.
NoDesktopTexts NoDesktopTextsOfTheProgram();
