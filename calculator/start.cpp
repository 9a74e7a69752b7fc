// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculator/start.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "calculator/command_line.h"
#include "calculator/form1.h"
#include "calculator/program_identity.h"
#include "framework/base/toolkit_options.h"
#include "runtime/time_text.h"

FrameworkSettings ProgramFrameworkSettings() { return {kProgramTitle, kProgramLanguage, NoDesktopTextsOfTheProgram()}; }

bool StartFramework(int& argc, char** argv) {
    // The user named the style sheet for this start: one that cannot be read ends it,
    // as a desktop named that cannot be opened does.
    for (const std::string& path : ToolkitOptionValues(argc, argv, "stylesheet")) {
        if (const StyleSheetFault fault = StyleSheetFileFault(path); fault != StyleSheetFault::None) {
            std::fputs(StyleSheetRefusalText(path, fault).c_str(), stderr);
            return false;
        }
    }
    // The environment's settings hold for every program of the session: one this
    // program cannot use is left out, and the program starts without it.
    for (const ScaleSetting& setting : UnusableScaleSettingsInEnvironment()) {
        std::fputs(IgnoredScaleSettingText(setting).c_str(), stderr);
        LeaveOut(setting);
    }
    if (const std::string file = IrregularTimeZoneFile(); !file.empty()) {
        std::fputs(TimeZoneFallbackText(std::getenv("TZ"), file).c_str(), stderr);
        UseUniversalTime();
    }
    return InitFramework(argc, argv, ProgramFrameworkSettings());
}

void CreateProgramWindow() {
    Application->Initialize();
    Application->SetTitle(kProgramTitle);
    Application->SetDesktopIdentity(kDesktopId, kProgramIconResource);
    Application->CreateForm(Form1);
}
