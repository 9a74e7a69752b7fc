// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The program's start, shared by the program, its window tests, the fuzzer and the
// benchmarks, so that each of them has the window the program has.

#include "framework/startup.h"

// What the framework is told of the program: its title, and German for the toolkit's
// own texts in the window.
FrameworkSettings ProgramFrameworkSettings();

// The framework's start as the program makes it: first the toolkit's settings that
// could crash, hang or swell it are checked. A style sheet (-stylesheet) that is no
// regular file or is larger than a style sheet can be ends the start; a scale setting
// in the environment that cannot be used is left out, and a local time zone whose file
// could stop the clock gives way to UTC, each with a warning on standard error. Then
// InitFramework. False (after saying why) when the program cannot start.
bool StartFramework(int& argc, char** argv);

// Once the framework runs: the application's title, desktop entry and icon, and the main
// window Form1, created as the application's main form (its create event run), not yet
// shown.
void CreateProgramWindow();
