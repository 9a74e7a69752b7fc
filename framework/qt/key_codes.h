// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the framework: the framework's key codes (framework/base/keys.h) in Qt's
// terms and back, both ways from one table (key_codes.cpp).

#include <QKeySequence>

#include "framework/base/keys.h"
#include "framework/base/shortcut.h"

class QKeyEvent;

// The virtual-key code and the modifiers of a key press (0 for a key without one).
WORD VirtualKeyOf(const QKeyEvent* event);
TShiftState ShiftStateOf(const QKeyEvent* event);

// Qt's key for a virtual-key code; Qt::Key_unknown for a code without one.
Qt::Key QtKeyOf(WORD key);

// The key a window binds; empty for a character key, which stays the focused field's.
QKeySequence KeySequenceOf(const TShortCut& shortCut);
