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

// The file the C library reads the local time zone from, for these values of TZ and
// TZDIR (null when not set): /etc/localtime without TZ; TZ without its leading ":",
// below TZDIR (or /usr/share/zoneinfo) when it is relative, the zone "Universal" when
// TZ is empty; none (empty) for TZ=":". The library reads the file the first time the
// time is asked for, to its end.
std::string TimeZoneFile(const char* tz, const char* tzdir);

// Whether the time-zone file at `path` is there and no regular file: a FIFO, a
// device, a directory, ... Opened and read as the C library does, a FIFO waits for a
// writer for ever, and the clock with it. A file that is not there is harmless: the
// library then reads TZ as a rule, or takes UTC.
bool IsIrregularTimeZoneFile(const std::string& path);

// The local time zone's file, for the environment's TZ and TZDIR, when it is no
// regular file (IsIrregularTimeZoneFile); empty when it can be read.
std::string IrregularTimeZoneFile();

// The local time from now on is UTC, read from no file (TZ=":"); programs started from
// here on inherit it.
void UseUniversalTime();

// The longest time text: far more than the display's cells and any locale's time, so
// that a tick's work has a bound whatever the settings hold.
inline constexpr std::size_t kLongestTimeText = 256;

// The time text (Windows-1252): "09:05:07" with German settings. The long time format
// is a strftime pattern; known are %H %k %I %l %M %S %p %P %T %R %r %n %t %%, the flags
// - _ 0 ^ # and the E/O modifiers. Other directives are copied as written. The text is
// cut after kLongestTimeText characters.
std::string TimeToStr(const TimeOfDay& time, const FormatSettings& settings = CurrentFormatSettings());
