// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Opens the real main window for a widget test, shown, exposed and active, and closes
// it again.

#include "calculator/form1.h"

// Creates the window as the program does (calculator/start.h: the title, the desktop
// identity, Form1 as the main form), shows it and waits until it is active; with focusEntryField the entry field gets
// the focus. Returns nullptr (after a test failure) when the window never becomes active.
TForm1* OpenMainWindow(bool focusEntryField = true);

// Frees the window and lets the toolkit finish what the window's end left to do.
void CloseMainWindow(TForm1*& form);
