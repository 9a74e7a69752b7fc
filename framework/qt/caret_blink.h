// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the framework: the caret stops blinking (and the program stops waking up
// for it) once the user has left the field alone for a while, as desktop fields
// commonly do. The blink time is the application's style hint, so stopping it stops
// every caret of the program, and the next key or click starts it again.

#include <QTimer>

class CaretBlink {
public:
    explicit CaretBlink(QObject* parent);
    // A key or a click in the field: the caret blinks on for another while.
    void KeepBlinking();

private:
    int flashTime_ = 0;
    QTimer timeout_;
};
