// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/regional_settings.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "runtime/code_page.h"

namespace {

// Names under which the C library offers no regional choice of the user.
bool IsCLocaleName(const std::string& name) {
    return name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
}

// One category of a named locale, loaded apart from the process's current locale
// (which the GUI toolkit changes at start-up).
class LocaleObject {
public:
    LocaleObject(int categoryMask, const std::string& name)
        : handle_(IsCLocaleName(name) ? locale_t(0) : newlocale(categoryMask, name.c_str(), locale_t(0))) {}
    ~LocaleObject() {
        if (handle_) freelocale(handle_);
    }
    LocaleObject(const LocaleObject&) = delete;
    LocaleObject& operator=(const LocaleObject&) = delete;

    bool Loaded() const { return handle_ != locale_t(0); }
    const char* Info(nl_item item) const { return nl_langinfo_l(item, handle_); }

    // A text of the locale, converted from the locale's code set to Windows-1252;
    // characters the code page lacks become '?'.
    std::string Text(nl_item item) const { return ToCp1252(Info(item)); }

private:
    std::string ToCp1252(const char* text) const {
        const std::string codeset = Info(CODESET);
        if (codeset == "UTF-8") return Cp1252FromUtf8(text);
        if (codeset == "CP1252" || codeset == "WINDOWS-1252") return text;
        return Cp1252FromUtf8(ToUtf8(text, codeset));
    }

    static std::string ToUtf8(const char* text, const std::string& codeset) {
        iconv_t cd = iconv_open("UTF-8", codeset.c_str());
        if (cd == reinterpret_cast<iconv_t>(-1)) {
            // Without a converter only the ASCII characters are certain.
            std::string ascii(text);
            for (char& c : ascii)
                if (static_cast<unsigned char>(c) >= 0x80) c = '?';
            return ascii;
        }
        std::string in(text);
        std::string out(in.size() * 4 + 4, '\0');
        char* inPtr = in.data();
        std::size_t inLeft = in.size();
        char* outPtr = out.data();
        std::size_t outLeft = out.size();
        while (inLeft > 0) {
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1)) break;
            if (errno != EILSEQ && errno != EINVAL) break;
            // An unconvertible byte: the replacement stands for it.
            ++inPtr, --inLeft;
            if (outLeft == 0) break;
            *outPtr++ = '?', --outLeft;
        }
        iconv_close(cd);
        out.resize(out.size() - outLeft);
        return out;
    }

    locale_t handle_;
};

// Where the directive that begins with the '%' at `i` ends: after its flags, E/O
// modifiers and type, or at the end of a pattern that stops short of its type.
std::size_t DirectiveEnd(const std::string& pattern, std::size_t i) {
    std::size_t j = i + 1;
    while (j < pattern.size() && std::strchr("-_0^#", pattern[j])) ++j;
    while (j < pattern.size() && (pattern[j] == 'E' || pattern[j] == 'O')) ++j;
    return j < pattern.size() ? j + 1 : pattern.size();
}

// Appends the pattern to `out` a character or a whole directive at a time while it
// fits within the longest time format, replacing each bare "%r" by `twelveHour` when
// that is not empty. False once something did not fit.
bool AppendBounded(std::string& out, const std::string& pattern, const std::string* twelveHour) {
    for (std::size_t i = 0; i < pattern.size();) {
        const std::size_t end = pattern[i] == '%' ? DirectiveEnd(pattern, i) : i + 1;
        if (twelveHour && end == i + 2 && pattern[i + 1] == 'r') {
            if (!AppendBounded(out, *twelveHour, nullptr)) return false;
        } else {
            if (out.size() + (end - i) > kLongestTimeFormat) return false;
            out.append(pattern, i, end - i);
        }
        i = end;
    }
    return true;
}

}  // namespace

std::string LongTimeFormatOf(const std::string& timeFormat, const std::string& twelveHourFormat) {
    // A 12-hour format that itself names "%r" would have no end; it is not pasted.
    const bool paste = !twelveHourFormat.empty() && twelveHourFormat.find("%r") == std::string::npos;
    std::string out;
    AppendBounded(out, timeFormat, paste ? &twelveHourFormat : nullptr);
    return out;
}

namespace {

FormatSettings& Current() {
    static FormatSettings settings = GermanFormatSettings();
    return settings;
}

}  // namespace

FormatSettings GermanFormatSettings() { return FormatSettings{}; }

FormatSettings FormatSettingsForLocale(const std::string& timeLocale) {
    FormatSettings settings = GermanFormatSettings();
    const LocaleObject time(LC_TIME_MASK, timeLocale);
    if (time.Loaded()) {
        const std::string pattern = time.Text(T_FMT);
        if (!pattern.empty()) {
            settings.LongTimeFormat = LongTimeFormatOf(pattern, time.Text(T_FMT_AMPM));
            settings.TimeAMString = time.Text(AM_STR);
            settings.TimePMString = time.Text(PM_STR);
        }
    }
    return settings;
}

std::string LocaleNameForCategory(const char* lcAll, const char* lcCategory, const char* lang) {
    for (const char* name : {lcAll, lcCategory, lang})
        if (name && *name) return name;
    return std::string();
}

void LoadFormatSettingsFromEnvironment() {
    SetFormatSettings(FormatSettingsForLocale(
        LocaleNameForCategory(std::getenv("LC_ALL"), std::getenv("LC_TIME"), std::getenv("LANG"))));
}

const FormatSettings& CurrentFormatSettings() { return Current(); }

void SetFormatSettings(const FormatSettings& settings) { Current() = settings; }
