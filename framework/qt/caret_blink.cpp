// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/qt/caret_blink.h"

#include <QGuiApplication>
#include <QStyleHints>

CaretBlink::CaretBlink(QObject* parent) {
    flashTime_ = QGuiApplication::styleHints()->cursorFlashTime();
    timeout_.setSingleShot(true);
    timeout_.setInterval(10000);
    QObject::connect(&timeout_, &QTimer::timeout, parent, [] { QGuiApplication::styleHints()->setCursorFlashTime(0); });
}

void CaretBlink::KeepBlinking() {
    QStyleHints* hints = QGuiApplication::styleHints();
    if (hints->cursorFlashTime() == 0 && flashTime_ > 0) hints->setCursorFlashTime(flashTime_);
    timeout_.start();
}
