// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/qt/colours.h"

#include <QApplication>
#include <QPalette>

QColor ToQColor(TColor color) {
    if (color == clWindowText) return QApplication::palette().color(QPalette::WindowText);
    if (color == clBtnFace) return QApplication::palette().color(QPalette::Button);
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}
