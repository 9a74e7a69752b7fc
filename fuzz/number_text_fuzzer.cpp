// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The number texts over arbitrary doubles (the first eight bytes of the input, every bit
// pattern: denormals, negative zero, infinities, NaNs) and arbitrary format texts (the
// rest of the input).
//  - FloatToStr reads back with TryTextToFloat to the value rounded to 15 significant
//    digits (halves away from zero on its first 18), or is refused when that rounding
//    leaves the range of a double.
//  - Format("%8.2F") is never shorter than 8 and, below 1e15, reads back to within half a
//    hundredth.
//  - No text has a thousands separator: the only '.' a German text may hold is none.
//  - A format text either gives a text or throws EConvertError; nothing else escapes.

#include <locale.h>
#include <stdio.h>
#include <stdlib.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "runtime/exceptions.h"
#include "runtime/number_text.h"

namespace {

locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c;
}

// The value rounded to 15 significant digits the way the general text rounds: the C
// library's 18 correctly rounded digits, then half away from zero in decimal. Returned
// as a C-locale text, e.g. "-1.23456789012346e17".
std::string FifteenDigits(double x) {
    char buffer[64];
    const locale_t previous = uselocale(CLocale());
    snprintf(buffer, sizeof buffer, "%.17Le", static_cast<long double>(std::fabs(x)));
    uselocale(previous);
    std::string digits;
    const char* p = buffer;
    for (; *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    int exponent = std::atoi(p + 1);
    const bool up = digits[15] >= '5';
    digits.resize(15);
    if (up) {
        int i = 14;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        }
    }
    return std::string(std::signbit(x) ? "-" : "") + digits.substr(0, 1) + "." + digits.substr(1) + "e" +
           std::to_string(exponent);
}

void CheckNoThousandsSeparator(const std::string& text, double x) {
    FUZZ_CHECK(text.find('.') == std::string::npos, "'%s' for %a holds a '.'", text.c_str(), x);
}

std::string Trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(double)) return 0;
    double x;
    std::memcpy(&x, data, sizeof x);
    const std::string_view fmt(reinterpret_cast<const char*>(data) + sizeof x, size - sizeof x);

    const std::string general = FloatToStr(x);
    CheckNoThousandsSeparator(general, x);
    const std::string display = Format("%8.2F", x);
    CheckNoThousandsSeparator(display, x);
    FUZZ_CHECK(display.size() >= 8, "'%s' for %a is shorter than 8", display.c_str(), x);

    if (std::isnan(x)) {
        FUZZ_CHECK(general == "NAN" && Trimmed(display) == "NAN", "'%s' / '%s' for NaN", general.c_str(),
                   display.c_str());
    } else if (std::isinf(x)) {
        const char* expected = x > 0 ? "INF" : "-INF";
        FUZZ_CHECK(general == expected && Trimmed(display) == expected, "'%s' / '%s' for %a", general.c_str(),
                   display.c_str(), x);
    } else {
        const long double rounded = strtold_l(FifteenDigits(x).c_str(), nullptr, CLocale());
        const double expected = static_cast<double>(rounded);
        double back = 0;
        const bool read = TryTextToFloat(general, back);
        if (std::isinf(expected)) {
            FUZZ_CHECK(!read, "'%s' for %a read back although its 15 digits leave the range", general.c_str(), x);
        } else {
            FUZZ_CHECK(read, "'%s' for %a does not read back", general.c_str(), x);
            // Zero of either sign is written "0".
            FUZZ_CHECK(back == expected && (x == 0 || std::signbit(back) == std::signbit(x)),
                       "'%s' for %a reads back as %.17g, expected %.17g", general.c_str(), x, back, expected);
        }
        if (std::fabs(x) < 1e15) {
            double shown = 0;
            FUZZ_CHECK(TryTextToFloat(display, shown), "'%s' for %a does not read back", display.c_str(), x);
            FUZZ_CHECK(std::fabs(shown - x) <= 0.005 + 4e-16 * std::fabs(x), "'%s' for %.17g is too far off",
                       display.c_str(), x);
        }
    }

    // Arbitrary format texts; a width above the limit throws, so nothing huge is built.
    try {
        const std::string text = Format(fmt, x);
        // Literal text is copied as written, so only a format without a point is sure
        // to give a text without one.
        if (fmt.find('.') == std::string_view::npos) CheckNoThousandsSeparator(text, x);
        if (fmt.empty()) FUZZ_CHECK(text.empty(), "empty format gave '%s'", text.c_str());
    } catch (const EConvertError&) {
    }
    return 0;
}
