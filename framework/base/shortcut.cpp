// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/base/shortcut.h"

#include "runtime/key_texts.h"

namespace {

// Digits and capital letters are their own names. The function keys are numbered from their
// offset, so VK_F10 (VK_F1 + 9) gives "F10". The other known keys take their word from the
// language's texts. Any other key gets an empty name, which ShortCutToText turns into an empty
// text.
std::string KeyName(WORD key, const KeyTexts& names) {
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
    if (key >= VK_F1 && key < VK_F1 + FunctionKeyCount) {
        // Appended, not "F" + ...: GCC 12 warns of a false overlap there (-Wrestrict).
        std::string name(1, 'F');
        name += std::to_string(key - VK_F1 + 1);
        return name;
    }
    switch (key) {
        case VK_RETURN: return names.Enter;
        case VK_ESCAPE: return names.Escape;
        case VK_TAB: return names.Tab;
        case VK_SPACE: return names.Space;
        case VK_PRIOR: return names.PageUp;
        case VK_NEXT: return names.PageDown;
        case VK_END: return names.End;
        case VK_HOME: return names.Home;
        case VK_LEFT: return names.Left;
        case VK_UP: return names.Up;
        case VK_RIGHT: return names.Right;
        case VK_DOWN: return names.Down;
        case VK_APPS: return names.Menu;
        default: return {};
    }
}

// A function-local static, so the text is made on first use, whichever translation unit asks
// first.
std::string& Language() {
    static std::string language;
    return language;
}

}  // namespace

std::string ShortCutToText(const TShortCut& shortCut, const std::string& language) {
    const KeyTexts& names = KeyTextsIn(language);
    // A character shortcut is named without modifiers. A space takes the language's word for it;
    // any other character is shown as itself, so '+' gives "+".
    if (shortCut.IsCharacter()) return shortCut.Character == ' ' ? names.Space : std::string(1, shortCut.Character);
    std::string key = KeyName(shortCut.Key, names);
    // An unnamed key gives no text at all, not a dangling modifier such as "Ctrl+".
    if (key.empty()) return {};
    // The modifiers in the order the desktop writes them.
    std::string text;
    // Example: Shift = ssCtrl | ssShift (5) with VK_F10 gives the Ctrl word, "+", the Shift word,
    // "+", then "F10"; Alt would come between them.
    if (shortCut.Shift & ssCtrl) text += std::string(names.Ctrl) + "+";
    if (shortCut.Shift & ssAlt) text += std::string(names.Alt) + "+";
    if (shortCut.Shift & ssShift) text += std::string(names.Shift) + "+";
    return text + key;
}

const std::string& ShortCutLanguage() { return Language(); }
void SetShortCutLanguage(const std::string& language) { Language() = language; }
