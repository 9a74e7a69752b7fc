// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/key_texts.h"

namespace {

// The names printed on German keyboards and used by German desktops (Windows-1252).
constexpr KeyTexts kGerman{"Strg",       "Alt",          "Umschalt",     "Eingabetaste", "Escape", "Tabulatortaste",
                           "Leertaste",  "Bild auf",     "Bild ab",      "Ende",         "Pos1",   "Pfeil links",
                           "Pfeil hoch", "Pfeil rechts", "Pfeil runter", "Men\xFCtaste"};
constexpr KeyTexts kEnglish{"Ctrl",      "Alt", "Shift", "Enter", "Escape", "Tab",   "Space", "Page Up",
                            "Page Down", "End", "Home",  "Left",  "Up",     "Right", "Down",  "Menu"};

}  // namespace

const KeyTexts& KeyTextsIn(const std::string& language) { return language == "de" ? kGerman : kEnglish; }
