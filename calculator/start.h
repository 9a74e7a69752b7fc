// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The program's start, shared by the program, its window tests, the fuzzer and the
// benchmarks, so that each of them has the window the program has.

#include "framework/startup.h"

// What the framework is told of the program: its title, and German for the toolkit's
// own texts in the window.
FrameworkSettings ProgramFrameworkSettings();

// Once the framework runs: the application's title, desktop entry and icon, and the main
// window Form1, created as the application's main form (its create event run), not yet
// shown.
void CreateProgramWindow();
