// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the framework's controls: a key value in Qt's terms, and its name in the
// program's language as a screen reader is told it.

#include <QKeySequence>
#include <QString>
#include <QStringList>

#include "framework/base/shortcut.h"
#include "framework/qt/impl.h"

inline Qt::Key QtKeyOf(WORD key) {
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return static_cast<Qt::Key>(key);
    if (key >= VK_F1 && key < VK_F1 + 24) return static_cast<Qt::Key>(Qt::Key_F1 + (key - VK_F1));
    switch (key) {
        case VK_RETURN: return Qt::Key_Return;
        case VK_ESCAPE: return Qt::Key_Escape;
        case VK_TAB: return Qt::Key_Tab;
        case 0x20: return Qt::Key_Space;
        case VK_PRIOR: return Qt::Key_PageUp;
        case VK_NEXT: return Qt::Key_PageDown;
        case VK_END: return Qt::Key_End;
        case VK_HOME: return Qt::Key_Home;
        case VK_LEFT: return Qt::Key_Left;
        case VK_UP: return Qt::Key_Up;
        case VK_RIGHT: return Qt::Key_Right;
        case VK_DOWN: return Qt::Key_Down;
        case VK_APPS: return Qt::Key_Menu;
        default: return Qt::Key_unknown;
    }
}

// The key a window binds; empty for a character key, which stays the focused field's.
inline QKeySequence KeySequenceOf(const TShortCut& shortCut) {
    if (shortCut.IsEmpty() || shortCut.IsCharacter()) return {};
    const Qt::Key key = QtKeyOf(shortCut.Key);
    if (key == Qt::Key_unknown) return {};
    Qt::KeyboardModifiers modifiers;
    if (shortCut.Shift & ssCtrl) modifiers |= Qt::ControlModifier;
    if (shortCut.Shift & ssAlt) modifiers |= Qt::AltModifier;
    if (shortCut.Shift & ssShift) modifiers |= Qt::ShiftModifier;
    return QKeySequence(QKeyCombination(modifiers, key));
}

// What a screen reader is told of a control's key: nothing when it has none.
inline QStringList KeyBindingsOf(const TShortCut& shortCut) {
    const std::string text = ShortCutToText(shortCut, ShortCutLanguage());
    if (text.empty()) return {};
    return {ToQt(text)};
}
