// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Asking the desktop to open a document or a web address with the program the user
// has chosen for it.

#include <cstdint>

#include "framework/base/desktop.h"

constexpr int SW_SHOWNORMAL = 1;

// Returns a value above 32 when the desktop took the request. "open" is the only verb;
// File is a web address (with a scheme) or a path, relative to the current directory.
// Nothing is run through a shell: the address or path is handed over as one argument.
int ShellExecuteA(std::uintptr_t ownerWindow, const char* verb, const char* file, const char* parameters,
                  const char* directory, int showCommand);
