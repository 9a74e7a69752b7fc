// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The time of day as text, in the long time format of the regional settings.

#include <cstddef>
#include <string>

#include "runtime/regional_settings.h"

struct TimeOfDay {
    int Hour = 0;    // 0..23
    int Minute = 0;  // 0..59
    int Second = 0;  // 0..59
};

// The current local time of day.
TimeOfDay CurrentTimeOfDay();

// The longest time text: far more than the display's cells and any locale's time, so
// that a tick's work has a bound whatever the settings hold.
inline constexpr std::size_t kLongestTimeText = 256;

// The time text (Windows-1252): "09:05:07" with German settings. The long time format
// is a strftime pattern; known are %H %k %I %l %M %S %p %P %T %R %r %n %t %%, the flags
// - _ 0 ^ # and the E/O modifiers. Other directives are copied as written. The text is
// cut after kLongestTimeText characters.
std::string TimeToStr(const TimeOfDay& time, const FormatSettings& settings = CurrentFormatSettings());
