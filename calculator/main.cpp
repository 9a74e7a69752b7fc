// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up: the command line, the framework, the application object, its title, the
// main window, and the event loop until the window is closed.

#include <cstdio>
#include <cstdlib>

#include "calculator/command_line.h"
#include "calculator/start.h"
#include "framework/application.h"

#ifndef PULTINO_VERSION
#error "PULTINO_VERSION comes from the project's version in CMake"
#endif

namespace {

int Print(std::FILE* stream, const std::string& text, int status) {
    std::fputs(text.c_str(), stream);
    // A full or closed standard output is a failure the caller should see.
    return std::fflush(stream) == 0 && !std::ferror(stream) ? status : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Answered before the framework starts, so they need no display.
    const CommandLineRequest request = ParseCommandLine(argc, argv);
    switch (request.Action) {
        case CommandLineAction::Help: return Print(stdout, UsageText(), 0);
        case CommandLineAction::Version: return Print(stdout, VersionText(PULTINO_VERSION), 0);
        case CommandLineAction::Error: return Print(stderr, CommandLineErrorText(request), 2);
        case CommandLineAction::Run: break;
    }
    if (!StartFramework(argc, argv)) return 1;
    CreateProgramWindow();
    const int rc = Application->Run();
    DoneFramework();
    return rc;
}
