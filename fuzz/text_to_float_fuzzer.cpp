// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The entry text to a number, on any bytes: it is accepted exactly when it follows the
// entry grammar and lies within the range of a double, and then has the value of the
// C library's extended-precision conversion rounded to double. A rejected text leaves
// the value alone.

#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "runtime/number_text.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The grammar written out once more, as a C-locale number text for strtold ("" when the
// text does not follow it): blanks, sign, digits [, digits], [E [sign] [digits]], blanks.
std::string CLocaleFormOf(std::string_view t) {
    std::size_t i = 0, n = t.size();
    while (i < n && t[i] == ' ') ++i;
    while (n > i && t[n - 1] == ' ') --n;
    std::string out;
    if (i < n && (t[i] == '+' || t[i] == '-')) out += t[i++];
    std::size_t mantissaDigits = 0;
    for (; i < n && IsDigit(t[i]); ++i, ++mantissaDigits) out += t[i];
    bool comma = false;
    if (i < n && t[i] == ',') {
        comma = true;
        out += '.';
        for (++i; i < n && IsDigit(t[i]); ++i, ++mantissaDigits) out += t[i];
    }
    if (mantissaDigits == 0 && !comma) return "";
    // strtold needs a digit in the mantissa; a lone comma is zero.
    if (mantissaDigits == 0) out += '0';
    if (i < n && (t[i] == 'E' || t[i] == 'e')) {
        ++i;
        std::string exponent = "e";
        if (i < n && (t[i] == '+' || t[i] == '-')) exponent += t[i++];
        std::size_t exponentDigits = 0;
        for (; i < n && IsDigit(t[i]); ++i, ++exponentDigits) exponent += t[i];
        // "1E" and "1E-" are 1: missing exponent digits are no exponent.
        if (exponentDigits > 0) out += exponent;
    }
    return i == n ? out : "";
}

locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double untouched = 12345.678;
    double value = untouched;
    const bool accepted = TryTextToFloat(text, value);

    const std::string reference = CLocaleFormOf(text);
    // A NUL inside the text ends strtold's reading early; the grammar rejects NUL anyway.
    bool expectAccepted = false;
    double expected = 0;
    if (!reference.empty()) {
        char* end = nullptr;
        const long double extended = strtold_l(reference.c_str(), &end, CLocale());
        FUZZ_CHECK(end == reference.c_str() + reference.size(), "reference '%s' not read whole", reference.c_str());
        expected = static_cast<double>(extended);
        expectAccepted = std::isfinite(expected);
    }

    FUZZ_CHECK(accepted == expectAccepted, "text '%.*s': accepted %d, expected %d", static_cast<int>(size), text.data(),
               accepted, expectAccepted);
    if (accepted) {
        FUZZ_CHECK(std::memcmp(&value, &expected, sizeof value) == 0, "text '%.*s': %.17g, expected %.17g",
                   static_cast<int>(size), text.data(), value, expected);
    } else {
        FUZZ_CHECK(std::memcmp(&value, &untouched, sizeof value) == 0, "a rejected text changed the value");
    }
    return 0;
}
