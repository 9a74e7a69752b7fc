// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// A key's name as the user reads it: German names in German, English ones otherwise,
// the modifiers before the key.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "framework/base/shortcut.h"

namespace {

// One row of the name table: the case's label, the key, and the text expected for each of the two
// languages.
struct NameCase {
    const char* Name;
    TShortCut Key;
    std::string German;
    std::string English;
};

// gtest prints a parameter with this in failure messages and test listings, so a failing row shows
// its label instead of the raw bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.Name; }

class ShortCutName : public ::testing::TestWithParam<NameCase> {};

// Every row is checked for both language codes, and for the empty code, with the same key.
TEST_P(ShortCutName, IsTheKeyboardsInEachLanguage) {
    const NameCase& c = GetParam();
    EXPECT_EQ(ShortCutToText(c.Key, "de"), c.German);
    EXPECT_EQ(ShortCutToText(c.Key, "en"), c.English);
    // A program that names no language gets the English names.
    EXPECT_EQ(ShortCutToText(c.Key, ""), c.English);
}

// Each row is named by its Name, which also becomes the test's suffix, so names must stay unique
// and valid in a test name. The table's rows check several rules: the modifiers come out as Ctrl,
// Alt, Shift whatever order the flags are given in; VK_F1 + 23 is named F24; and a key code
// without a name gives empty text even with Ctrl held, the same as an empty shortcut.
INSTANTIATE_TEST_SUITE_P(
    Table, ShortCutName,
    ::testing::Values(NameCase{"CtrlDigit", ShortCut('0', ssCtrl), "Strg+0", "Ctrl+0"},
                      NameCase{"CtrlLetter", ShortCut('T', ssCtrl), "Strg+T", "Ctrl+T"},
                      NameCase{"ShiftFunctionKey", ShortCut(VK_F10, ssShift), "Umschalt+F10", "Shift+F10"},
                      NameCase{"ModifiersInTheDesktopsOrder", ShortCut('X', ssShift | ssAlt | ssCtrl),
                               "Strg+Alt+Umschalt+X", "Ctrl+Alt+Shift+X"},
                      NameCase{"PlainFunctionKey", ShortCut(VK_F6), "F6", "F6"},
                      NameCase{"LastFunctionKey", ShortCut(VK_F1 + 23), "F24", "F24"},
                      NameCase{"Enter", ShortCut(VK_RETURN), "Eingabetaste", "Enter"},
                      NameCase{"Escape", ShortCut(VK_ESCAPE), "Escape", "Escape"},
                      NameCase{"Home", ShortCut(VK_HOME), "Pos1", "Home"},
                      NameCase{"PageDown", ShortCut(VK_NEXT), "Bild ab", "Page Down"},
                      NameCase{"Up", ShortCut(VK_UP), "Pfeil hoch", "Up"},
                      NameCase{"MenuKey", ShortCut(VK_APPS), "Men\xFCtaste", "Menu"},
                      NameCase{"Character", CharacterKey('+'), "+", "+"},
                      NameCase{"LowerCaseCharacter", CharacterKey('c'), "c", "c"},
                      NameCase{"Space", CharacterKey(' '), "Leertaste", "Space"},
                      NameCase{"Empty", TShortCut{}, "", ""},
                      NameCase{"KeyWithoutAName", ShortCut(0xE7, ssCtrl), "", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ShortCut, ACharacterKeyIsNotTheVirtualKeyOfTheSameCode) {
    // 'u' is also the code of F6: the two must stay apart.
    EXPECT_NE(CharacterKey('u'), ShortCut(VK_F6));
    // The character flag is what keeps the two apart, since the code alone matches.
    EXPECT_TRUE(CharacterKey('u').IsCharacter());
    EXPECT_FALSE(ShortCut(VK_F6).IsCharacter());
    // The modifiers take part in equality, so the same key with and without Ctrl is two shortcuts.
    EXPECT_NE(ShortCut('C', ssCtrl), ShortCut('C'));
    // A default-constructed shortcut is empty; its name in the table above is the empty string.
    EXPECT_TRUE(TShortCut{}.IsEmpty());
}

}  // namespace
