// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/shell.h"

int ShellExecuteA(std::uintptr_t ownerWindow, const char* verb, const char* file, const char* parameters,
                  const char* directory, int showCommand) {
    const ShellRequest request{
        ownerWindow, verb ? verb : "", file ? file : "", parameters ? parameters : "", directory ? directory : "",
        showCommand};
    return Desktop().OpenWithDesktop(request);
}
