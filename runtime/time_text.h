// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The time of day as text, in the long time format of the regional settings.

#include <string>

#include "runtime/regional_settings.h"

struct TimeOfDay {
    int Hour = 0;    // 0..23
    int Minute = 0;  // 0..59
    int Second = 0;  // 0..59
};

// The current local time of day.
TimeOfDay CurrentTimeOfDay();

// The time text (Windows-1252): "09:05:07" with German settings. The long time format
// is a strftime pattern; known are %H %k %I %l %M %S %p %P %T %R %r %n %t %%, the flags
// - _ 0 ^ # and the E/O modifiers. Other directives are copied as written.
std::string TimeToStr(const TimeOfDay& time, const FormatSettings& settings = CurrentFormatSettings());
