// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The program's own command-line options. The window itself takes none; --help and
// --version are answered on standard output before any display is opened, and the
// options of the toolkit underneath (framework/toolkit_options.h) are passed through.

#include <string>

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
