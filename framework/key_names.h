// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the framework's controls: the Qt key of a key as the program writes it.

#include <QKeySequence>
#include <QString>
#include <string>

#include "framework/qt/impl.h"

// "Strg+0" is Qt's "Ctrl+0", "Umschalt+F10" its "Shift+F10".
inline QKeySequence KeySequenceOf(const std::string& keys) {
    QString text = ToQt(keys);
    text.replace(QStringLiteral("Strg+"), QStringLiteral("Ctrl+"));
    text.replace(QStringLiteral("Umschalt+"), QStringLiteral("Shift+"));
    return QKeySequence(text, QKeySequence::PortableText);
}
