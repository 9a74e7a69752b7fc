// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The program exactly as main.cpp starts it, with a tape of PULTINO_PROBE_LINES lines
// (100,000 unless set) written before the window opens: for measuring what a screen
// reader costs on a long tape (tape_reader.sh). The product has no way to fill a tape
// but calculating.

#include <cstdlib>
#include <string>

#include "calculator/form1.h"
#include "calculator/start.h"
#include "calculator/tape_lines.h"
#include "runtime/number_text.h"

int main(int argc, char** argv) {
    if (!InitFramework(argc, argv, ProgramFrameworkSettings())) return 1;
    CreateProgramWindow();
    const char* wanted = std::getenv("PULTINO_PROBE_LINES");
    const int lines = wanted ? std::atoi(wanted) : 100000;
    double accumulator = 0;
    for (int i = 0; i < lines; ++i) {
        accumulator += 5;
        Form1->ListBox1->Items()->Add(StepLine('+', "5", accumulator));
    }
    Form1->ListBox1->SetTopIndex(lines - 1);
    const int rc = Application->Run();
    DoneFramework();
    return rc;
}
