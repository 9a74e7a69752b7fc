// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the framework's controls: a key's name in the program's language as a
// screen reader is told it.

#include <QStringList>

#include "framework/base/shortcut.h"
#include "framework/qt/qt_text.h"

// What a screen reader is told of a control's key: nothing when it has none.
inline QStringList KeyBindingsOf(const TShortCut& shortCut) {
    const std::string text = ShortCutToText(shortCut, ShortCutLanguage());
    if (text.empty()) return {};
    return {ToQt(text)};
}
