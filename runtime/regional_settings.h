// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The user's regional settings that the time text uses. Numbers are not regional: they
// are always written and read with the decimal comma (runtime/number_text.h).

#include <cstddef>
#include <string>

struct FormatSettings {
    // strftime pattern of the long time format; German: 24-hour HH:MM:SS.
    std::string LongTimeFormat = "%H:%M:%S";
    // AM/PM designators (Windows-1252) for 12-hour formats; empty in German.
    std::string TimeAMString;
    std::string TimePMString;
};

// German settings: the ones used where the user has chosen no locale.
FormatSettings GermanFormatSettings();

// The longest long time format kept. The display shows ten characters of the time and
// no locale's format comes near this length; a longer one is cut, before the directive
// that would not fit, so that the clock's work stays in line with what it shows.
inline constexpr std::size_t kLongestTimeFormat = 256;

// The long time format of a locale's time format (T_FMT) and its 12-hour format
// (T_FMT_AMPM): each "%r" replaced by the 12-hour format (unless that is empty or names
// "%r" itself), the whole at most kLongestTimeFormat characters. Linear in the length
// of the result and the 12-hour format, however often "%r" appears.
std::string LongTimeFormatOf(const std::string& timeFormat, const std::string& twelveHourFormat);

// Settings for the given POSIX locale name of LC_TIME ("de_DE.UTF-8", "en_US.UTF-8",
// "C", ...). "C", "POSIX", "C.UTF-8", an empty name or a locale that is not installed
// give the German settings. Texts of the locale are converted to Windows-1252. "%r" in
// the time format is replaced by the locale's 12-hour format.
FormatSettings FormatSettingsForLocale(const std::string& timeLocale);

// The locale name that decides one category under the POSIX precedence: LC_ALL, then
// the category's own variable (LC_TIME, say), then LANG; the first that is set
// and not empty wins, otherwise the empty name. Null pointers stand for unset variables.
std::string LocaleNameForCategory(const char* lcAll, const char* lcCategory, const char* lang);

// Reads the user's choice from the environment (LC_ALL, then LC_TIME, then LANG) into
// the current settings. Called once at start-up. LC_NUMERIC is not read.
void LoadFormatSettingsFromEnvironment();

// The settings in force; German until LoadFormatSettingsFromEnvironment or
// SetFormatSettings changes them.
const FormatSettings& CurrentFormatSettings();
void SetFormatSettings(const FormatSettings& settings);
