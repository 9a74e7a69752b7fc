// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/qt/key_codes.h"

#include <QKeyEvent>

namespace {

// The keys besides letters, digits and function keys, whose codes Qt and the framework
// count each in their own way. Where two of Qt's keys give one code, the first is the
// one that code stands for.
struct KeyPair {
    Qt::Key qt;
    WORD key;
};
constexpr KeyPair kKeys[] = {
    {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN},   {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},   {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Space, VK_SPACE},   {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END},        {Qt::Key_Home, VK_HOME},     {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},         {Qt::Key_Right, VK_RIGHT},    {Qt::Key_Down, VK_DOWN},     {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE}, {Qt::Key_Menu, VK_APPS},
};

// Letters and digits have the same codes in both; the function keys run in the same
// order from F1 in both.
bool IsLetterOrDigit(int key) { return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'); }

}  // namespace

WORD VirtualKeyOf(const QKeyEvent* event) {
    const int key = event->key();
    if (IsLetterOrDigit(key)) return static_cast<WORD>(key);
    if (key >= Qt::Key_F1 && key < Qt::Key_F1 + FunctionKeyCount) return static_cast<WORD>(VK_F1 + (key - Qt::Key_F1));
    for (const KeyPair& pair : kKeys)
        if (pair.qt == key) return pair.key;
    return 0;
}

Qt::Key QtKeyOf(WORD key) {
    if (IsLetterOrDigit(key)) return static_cast<Qt::Key>(key);
    if (key >= VK_F1 && key < VK_F1 + FunctionKeyCount) return static_cast<Qt::Key>(Qt::Key_F1 + (key - VK_F1));
    for (const KeyPair& pair : kKeys)
        if (pair.key == key) return pair.qt;
    return Qt::Key_unknown;
}

TShiftState ShiftStateOf(const QKeyEvent* event) {
    const auto mods = event->modifiers();
    TShiftState state = 0;
    if (mods & Qt::ShiftModifier) state |= ssShift;
    if (mods & Qt::AltModifier) state |= ssAlt;
    if (mods & Qt::ControlModifier) state |= ssCtrl;
    return state;
}

QKeySequence KeySequenceOf(const TShortCut& shortCut) {
    if (shortCut.IsEmpty() || shortCut.IsCharacter()) return {};
    const Qt::Key key = QtKeyOf(shortCut.Key);
    if (key == Qt::Key_unknown) return {};
    Qt::KeyboardModifiers modifiers;
    if (shortCut.Shift & ssCtrl) modifiers |= Qt::ControlModifier;
    if (shortCut.Shift & ssAlt) modifiers |= Qt::AltModifier;
    if (shortCut.Shift & ssShift) modifiers |= Qt::ShiftModifier;
    return QKeySequence(QKeyCombination(modifiers, key));
}
