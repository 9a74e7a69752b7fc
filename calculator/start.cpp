// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculator/start.h"

#include "calculator/form1.h"
#include "calculator/program_identity.h"

FrameworkSettings ProgramFrameworkSettings() { return {kProgramTitle, kProgramLanguage}; }

void CreateProgramWindow() {
    Application->Initialize();
    Application->SetTitle(kProgramTitle);
    Application->SetDesktopIdentity(kDesktopId, kProgramIconResource);
    Application->CreateForm(Form1);
}
