// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/code_page.h"

#include <array>

namespace {

// Windows-1252 bytes 0x80..0x9F; 0xA0..0xFF equal Latin-1.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

// Code page 850 bytes 0x80..0xFF; 0x00..0x7F equal ASCII.
constexpr std::array<char16_t, 128> kCp850High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  // B0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  // C8
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,  // D0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,  // D8
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,  // E0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,  // E8
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  // F0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Below 0x80 both encodings agree with ASCII, so only higher code points need the scan of the
// 128-entry upper table.
bool InCp850(char32_t codePoint) {
    if (codePoint < 0x80) return true;
    for (char16_t c : kCp850High)
        if (static_cast<char32_t>(c) == codePoint) return true;
    return false;
}

// The 256 answers of the OEM round trip, worked out once.
std::array<char, 256> MakeOemTable() {
    // Keeps each byte whose Windows-1252 character also exists in code page 850 and replaces the
    // rest with '?'. The kept value is still the 1252 byte, so a byte passes through unchanged
    // exactly when a trip to OEM and back would restore it.
    std::array<char, 256> table{};
    for (int b = 0; b < 256; ++b) {
        const char32_t cp = Cp1252ToCodePoint(static_cast<unsigned char>(b));
        table[b] = InCp850(cp) ? static_cast<char>(b) : '?';
    }
    return table;
}

// Decodes one UTF-8 sequence at `pos`; returns false (and skips one byte) when the
// sequence is malformed: a stray continuation byte, a truncated sequence, an overlong
// form, a surrogate or a value above U+10FFFF.
bool DecodeUtf8(std::string_view s, std::size_t& pos, char32_t& out) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    // Requires pos < s.size(), which the loop in Cp1252FromUtf8 guarantees.
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        out = lead;
        ++pos;
        return true;
    }
    int length;
    char32_t cp;
    char32_t minimum;
    // Lead bytes 0xC0 and 0xC1 are excluded because they could only start overlong two-byte forms,
    // and 0xF5 and above would start values beyond U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return false;
    }
    // Each failure consumes only the lead byte, so the following bytes are examined again. A
    // truncated E2 82 at the end therefore gives two replacements, one for E2 and one for the
    // stray 82.
    if (pos + length > s.size()) {
        ++pos;
        return false;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char c = byte(pos + i);
        if ((c & 0xC0) != 0x80) {
            ++pos;
            return false;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // The minimum for each length rejects overlong forms: E0 80 80 decodes to 0, below 0x800. ED
    // A0 80 decodes to U+D800, which is a surrogate.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return false;
    }
    pos += length;
    out = cp;
    return true;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // Every code point of the code page lies in the Basic Multilingual Plane.
        out += static_cast<char>(0xE0 | (cp >> 12));
        // For U+20AC the three bytes are E2, 82 and AC.
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

char32_t Cp1252ToCodePoint(unsigned char byte) {
    // Only 0x80..0x9F differ from Latin-1, so every other byte's value is its own code point.
    if (byte >= 0x80 && byte < 0xA0) return kCp1252High[byte - 0x80];
    return byte;
}

int CodePointToCp1252(char32_t codePoint) {
    // These ranges map to themselves. Anything else goes through the scan, which finds U+20AC at
    // index 0 and returns 0x80, and returns -1 for anything not listed.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return static_cast<int>(codePoint);
    for (std::size_t i = 0; i < kCp1252High.size(); ++i)
        if (static_cast<char32_t>(kCp1252High[i]) == codePoint) return static_cast<int>(0x80 + i);
    return -1;
}

std::string Cp1252FromUtf8(std::string_view utf8, char replacement) {
    std::string out;
    // Each step consumes at least one input byte and emits exactly one output byte, so the output
    // never outgrows the input.
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = 0;
        if (!DecodeUtf8(utf8, pos, cp)) {
            out += replacement;
            continue;
        }
        const int b = CodePointToCp1252(cp);
        // Characters that Windows-1252 lacks get the same replacement as malformed bytes.
        out += b < 0 ? replacement : static_cast<char>(b);
    }
    return out;
}

std::string Utf8FromCp1252(std::string_view cp1252) {
    std::string out;
    // Two bytes per input byte is only an estimate, since table entries at or above U+0800 take
    // three.
    out.reserve(cp1252.size() * 2);
    for (char c : cp1252) AppendUtf8(out, Cp1252ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string OemConvert(std::string_view cp1252) {
    // The table is built on the first call and reused after that; the output always has the same
    // length as the input.
    static const std::array<char, 256> table = MakeOemTable();
    std::string out(cp1252);
    for (char& c : out) c = table[static_cast<unsigned char>(c)];
    return out;
}
