// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The framework's key codes and Qt's keys, read both ways from one table: a key a window
// binds is the key whose press reaches the handlers with that code.

#include <gtest/gtest.h>

#include <QKeyEvent>

#include <vector>

#include "framework/qt/key_codes.h"

namespace {

WORD CodeOfPress(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QKeyEvent press(QEvent::KeyPress, qtKey, modifiers);
    return VirtualKeyOf(&press);
}

std::vector<WORD> EveryKnownCode() {
    std::vector<WORD> codes = {VK_BACK, VK_TAB,  VK_RETURN, VK_ESCAPE, VK_SPACE, VK_PRIOR,  VK_NEXT,   VK_END,
                               VK_HOME, VK_LEFT, VK_UP,     VK_RIGHT,  VK_DOWN,  VK_INSERT, VK_DELETE, VK_APPS};
    for (WORD c = '0'; c <= '9'; ++c) codes.push_back(c);
    for (WORD c = 'A'; c <= 'Z'; ++c) codes.push_back(c);
    for (int n = 0; n < FunctionKeyCount; ++n) codes.push_back(static_cast<WORD>(VK_F1 + n));
    return codes;
}

TEST(KeyCodes, EveryCodeHasAQtKeyWhosePressGivesItBack) {
    for (WORD code : EveryKnownCode()) {
        const Qt::Key key = QtKeyOf(code);
        ASSERT_NE(key, Qt::Key_unknown) << "code 0x" << std::hex << code;
        EXPECT_EQ(CodeOfPress(key), code) << "code 0x" << std::hex << code;
    }
}

TEST(KeyCodes, BothQtKeysOfOneCodeGiveIt) {
    EXPECT_EQ(CodeOfPress(Qt::Key_Enter, Qt::KeypadModifier), VK_RETURN);
    EXPECT_EQ(CodeOfPress(Qt::Key_Backtab, Qt::ShiftModifier), VK_TAB);
    // The code binds the main key of the two.
    EXPECT_EQ(QtKeyOf(VK_RETURN), Qt::Key_Return);
    EXPECT_EQ(QtKeyOf(VK_TAB), Qt::Key_Tab);
}

TEST(KeyCodes, AKeyWithoutACodeGivesNoneAndACodeWithoutAKeyBindsNothing) {
    EXPECT_EQ(CodeOfPress(Qt::Key_Shift, Qt::ShiftModifier), 0);
    EXPECT_EQ(CodeOfPress(Qt::Key_F25), 0);
    EXPECT_EQ(CodeOfPress(Qt::Key_Plus), 0);
    EXPECT_EQ(QtKeyOf(0x07), Qt::Key_unknown);
    EXPECT_EQ(QtKeyOf(static_cast<WORD>(VK_F1 + FunctionKeyCount)), Qt::Key_unknown);
    EXPECT_TRUE(KeySequenceOf(ShortCut(0x07, ssCtrl)).isEmpty());
}

TEST(KeyCodes, AShortCutBindsItsKeyWithItsModifiers) {
    EXPECT_EQ(KeySequenceOf(ShortCut(VK_F10, ssShift)), QKeySequence(Qt::SHIFT | Qt::Key_F10));
    EXPECT_EQ(KeySequenceOf(ShortCut('T', ssCtrl)), QKeySequence(Qt::CTRL | Qt::Key_T));
    EXPECT_EQ(KeySequenceOf(ShortCut('X', ssCtrl | ssAlt | ssShift)),
              QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_X));
    // A character key stays the focused field's: the window binds nothing for it.
    EXPECT_TRUE(KeySequenceOf(CharacterKey('+')).isEmpty());
}

}  // namespace
