// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The names of the keys as a language writes them (Windows-1252), for the framework to
// name a key with its modifiers.

#include <string>

struct KeyTexts {
    const char* Ctrl;
    const char* Alt;
    const char* Shift;
    const char* Enter;
    const char* Escape;
    const char* Tab;
    const char* Space;
    const char* PageUp;
    const char* PageDown;
    const char* End;
    const char* Home;
    const char* Left;
    const char* Up;
    const char* Right;
    const char* Down;
    const char* Menu;
};

// German for "de", as German keyboards and desktops write the keys; English for every
// other language.
const KeyTexts& KeyTextsIn(const std::string& language);
