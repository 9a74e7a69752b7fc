// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/time_text.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

enum class Padding { Zero, Blank, None };

void AppendNumber(std::string& out, int value, Padding padding) {
    if (value < 10 && padding == Padding::Zero) out += '0';
    if (value < 10 && padding == Padding::Blank) out += ' ';
    out += std::to_string(value);
}

int TwelveHour(int hour) {
    const int h = hour % 12;
    return h == 0 ? 12 : h;
}

void AppendPattern(std::string& out, const std::string& pattern, const TimeOfDay& time, const FormatSettings& settings,
                   int depth) {
    for (std::size_t i = 0; i < pattern.size() && out.size() < kLongestTimeText; ++i) {
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            out += pattern[i];
            continue;
        }
        // Flags of the C library's patterns ("%-H", "%_H", "%^p") and the E/O modifiers
        // of alternative numerals, which the time text does not use.
        std::size_t j = i + 1;
        char flag = 0;
        while (j < pattern.size() && std::strchr("-_0^#", pattern[j])) flag = pattern[j++];
        while (j < pattern.size() && (pattern[j] == 'E' || pattern[j] == 'O')) ++j;
        if (j == pattern.size()) {
            out.append(pattern, i, std::string::npos);
            return;
        }
        const auto padding = [flag](Padding standard) {
            return flag == '-' ? Padding::None : flag == '_' ? Padding::Blank : flag == '0' ? Padding::Zero : standard;
        };
        const char type = pattern[j];
        const bool pm = time.Hour >= 12;
        switch (type) {
            case 'H': AppendNumber(out, time.Hour, padding(Padding::Zero)); break;
            case 'k': AppendNumber(out, time.Hour, padding(Padding::Blank)); break;
            case 'I': AppendNumber(out, TwelveHour(time.Hour), padding(Padding::Zero)); break;
            case 'l': AppendNumber(out, TwelveHour(time.Hour), padding(Padding::None)); break;
            case 'M': AppendNumber(out, time.Minute, padding(Padding::Zero)); break;
            case 'S': AppendNumber(out, time.Second, padding(Padding::Zero)); break;
            case 'p':
            case 'P': {
                std::string designator = pm ? settings.TimePMString : settings.TimeAMString;
                const bool lower = type == 'P' || flag == '#';
                for (char& c : designator) {
                    // Only ASCII letters change case: the designators are Windows-1252.
                    if (static_cast<unsigned char>(c) >= 0x80) continue;
                    if (lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                    if (flag == '^') c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                }
                out += designator;
                break;
            }
            case 'T':
            case 'R':
            case 'r':
                if (depth < 2) {
                    const char* expansion = type == 'T' ? "%H:%M:%S" : type == 'R' ? "%H:%M" : "%I:%M:%S %p";
                    AppendPattern(out, expansion, time, settings, depth + 1);
                }
                break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case '%': out += '%'; break;
            default:
                // A date or zone directive has no meaning for a time of day; it is kept
                // as written so that the pattern's fault can be seen.
                out.append(pattern, i, j - i + 1);
                break;
        }
        i = j;
    }
}

}  // namespace

TimeOfDay CurrentTimeOfDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return TimeOfDay{};
    // A leap second (tm_sec 60) is shown as the last second of the minute.
    return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec};
}

std::string TimeZoneFile(const char* tz, const char* tzdir) {
    if (!tz) return "/etc/localtime";
    std::string name = tz;
    if (name.empty())
        name = "Universal";
    else if (name[0] == ':')
        name.erase(0, 1);
    if (name.empty()) return {};
    if (name[0] == '/') return name;
    const std::string dir = tzdir && *tzdir ? tzdir : "/usr/share/zoneinfo";
    return dir + "/" + name;
}

bool IsIrregularTimeZoneFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

std::string IrregularTimeZoneFile() {
    const std::string file = TimeZoneFile(std::getenv("TZ"), std::getenv("TZDIR"));
    return IsIrregularTimeZoneFile(file) ? file : std::string();
}

void UseUniversalTime() {
    setenv("TZ", ":", 1);
    tzset();
}

std::string TimeToStr(const TimeOfDay& time, const FormatSettings& settings) {
    std::string out;
    AppendPattern(out, settings.LongTimeFormat, time, settings, 0);
    if (out.size() > kLongestTimeText) out.resize(kLongestTimeText);
    return out;
}
