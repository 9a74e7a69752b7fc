// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A key as a value: a key and the modifiers held with it, or a character that the
// focused field types; and its name as a user reads it, in the program's language.

#include <string>

#include "framework/base/keys.h"

struct TShortCut {
    // A virtual key with the modifiers (TShiftFlag) held with it ...
    WORD Key = 0;
    TShiftState Shift = 0;
    // ... or, instead, a character the focused field types and gives its meaning ('+').
    char Character = 0;

    bool IsEmpty() const { return Key == 0 && Character == 0; }
    bool IsCharacter() const { return Character != 0; }
    bool operator==(const TShortCut&) const = default;
};

constexpr TShortCut ShortCut(WORD key, TShiftState shift = 0) { return {key, shift, 0}; }
constexpr TShortCut CharacterKey(char character) { return {0, 0, character}; }

// The key's name as the keyboard and the desktop call it, a Windows-1252 text, with the
// modifiers before it ("Ctrl+0", "Shift+F10"), in the key names of the language
// (runtime/key_texts.h: German for "de", English for every other). Empty for an empty
// shortcut or a key without a name here.
std::string ShortCutToText(const TShortCut& shortCut, const std::string& language);

// The language the framework names keys in, to screen readers and wherever else it shows
// a key: the one the program gives the framework when it starts.
const std::string& ShortCutLanguage();
void SetShortCutLanguage(const std::string& language);
