// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The number texts against references built another way: the C library's long decimal
// expansion of each value, rounded here with integer arithmetic.

#include <gtest/gtest.h>

#include <locale.h>
#include <stdio.h>
#include <stdlib.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "runtime/number_text.h"

namespace {

// Compares FloatToStr, Format with "%.nF" and TryTextToFloat against references computed another
// way. Each double is expanded by the C library in the C locale, rounded with integer arithmetic
// to 18 significant digits, and then to 15 digits for the general form or to the requested places
// for the fixed form, written with a comma. Inputs come from seeded generators, so every run
// repeats the same values, and each test stops after ten failures. The parsing test builds every
// entry together with an equivalent C-locale string that strtold_l reads. CLocale caches one "C"
// locale so that '.' is the C library's separator whatever the global locale is.
locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c;
}

// |x| = digits[0].digits[1..] x 10^exponent, as printed by the C library.
struct Expansion {
    std::string digits;
    int exponent = 0;
};

// uselocale switches only the calling thread and is undone before parsing the buffer. The sign is
// dropped through fabs, and the '.' is skipped, so digits holds precision + 1 significant digits.
Expansion Expand(double x, int precision) {
    const locale_t previous = uselocale(CLocale());
    static char buffer[1024];
    snprintf(buffer, sizeof buffer, "%.*Le", precision, static_cast<long double>(std::fabs(x)));
    uselocale(previous);
    Expansion e;
    const char* p = buffer;
    for (; *p != 'e'; ++p)
        if (*p != '.') e.digits += *p;
    // The text after 'e' is a signed decimal exponent, for example "e-01", which atoi reads as -1.
    e.exponent = std::atoi(p + 1);
    return e;
}

constexpr std::uint64_t Pow10(int n) {
    std::uint64_t r = 1;
    while (n-- > 0) r *= 10;
    return r;
}

// The value's 18 significant digits as an integer, rounded to nearest with ties to even
// on the exact value (40 digits decide unless they show an exact tie; then all of them).
std::uint64_t EighteenDigits(double x, int& exponent) {
    Expansion e = Expand(x, 40);
    const auto isTie = [](const std::string& tail) {
        // A tail is a tie when it is a 5 followed only by zeros.
        return tail[0] == '5' && tail.find_first_not_of('0', 1) == std::string::npos;
    };
    // Forty digits may look like a tie only because nonzero digits lie further out; 800 places are
    // enough to cover a double's exact expansion, so the second look settles it.
    if (isTie(e.digits.substr(18))) e = Expand(x, 800);
    const std::string tail = e.digits.substr(18);
    std::uint64_t n = std::stoull(e.digits.substr(0, 18));
    const bool above = tail[0] > '5' || (tail[0] == '5' && !isTie(tail));
    // For 0.1 the digits are 1000000000000000055511..., so the first 18 are 100000000000000005
    // with tail 5511..., which is above a half and gives 100000000000000006.
    if (above || (isTie(tail) && n % 2 == 1)) ++n;
    exponent = e.exponent;
    // Rounding 999999999999999999 up gives 10^18, one digit too many, so the value becomes 10^17
    // with the exponent raised by one.
    if (n == Pow10(18)) {
        n = Pow10(17);
        ++exponent;
    }
    return n;
}

std::string ReferenceGeneral(double x) {
    if (x == 0) return "0";
    int exponent = 0;
    const std::uint64_t n18 = EighteenDigits(x, exponent);
    std::uint64_t q = n18 / 1000;
    // Rounds the 18 digits to 15, half up. For 0.1, 100000000000000006 gives q = 100000000000000,
    // since the remainder 6 is below 500.
    if (n18 % 1000 >= 500) ++q;
    // The same carry as in EighteenDigits, for example when the 15 digits round up to 10^15.
    if (q == Pow10(15)) {
        q = Pow10(14);
        ++exponent;
    }
    std::string digits = std::to_string(q);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string text = x < 0 ? "-" : "";
    // Exponents from -4 to 14 are written without an exponent. Otherwise the form is one digit, an
    // optional comma and fraction, then "E" and the exponent, which has no plus sign, for example
    // 1E15 or 1,5E-5.
    if (exponent >= -4 && exponent < 15) {
        if (exponent < 0) {
            // For 0.1, exponent -1 gives "0," followed by no extra zeros and then "1"; for 0,001
            // the exponent -3 adds two zeros.
            text += "0," + std::string(-exponent - 1, '0') + digits;
        } else {
            // Pads with zeros up to the decimal point, for example digits "12" with exponent 3
            // become "1200".
            if (digits.size() < static_cast<std::size_t>(exponent + 1)) digits.resize(exponent + 1, '0');
            text += digits.substr(0, exponent + 1);
            if (digits.size() > static_cast<std::size_t>(exponent + 1)) text += "," + digits.substr(exponent + 1);
        }
    } else {
        text += digits.substr(0, 1);
        if (digits.size() > 1) text += "," + digits.substr(1);
        text += "E" + std::to_string(exponent);
    }
    return text;
}

// Fixed notation with `decimals` places for |x| < 1e18.
std::string ReferenceFixed(double x, int decimals) {
    int exponent = 0;
    const std::uint64_t n18 = x == 0 ? 0 : EighteenDigits(x, exponent);
    // value = n18 x 10^(exponent - 17); keep the digits down to 10^-decimals.
    const int drop = 17 - exponent - decimals;
    std::string scaled;  // the value x 10^decimals, rounded half away from zero
    if (drop <= 0) {
        scaled = std::to_string(n18) + std::string(-drop, '0');
    } else if (drop > 18) {
        scaled = "0";
    } else {
        const std::uint64_t unit = Pow10(drop);
        std::uint64_t q = n18 / unit;
        // Compares the remainder with half of unit, so halves round away from zero in magnitude.
        // For 2.5, the remainder 5 * 10^16 doubled equals 10^17, so q goes from 2 to 3.
        if ((n18 % unit) * 2 >= unit) ++q;
        scaled = std::to_string(q);
    }
    const bool zero = scaled.find_first_not_of('0') == std::string::npos;
    // Leading zeros give at least one digit before the comma, for example scaled "5" with 2 places
    // becomes "005", which is written as "0,05".
    if (scaled.size() < static_cast<std::size_t>(decimals + 1)) scaled.insert(0, decimals + 1 - scaled.size(), '0');
    // A negative value that rounds to all zeros is written without a minus sign.
    std::string text = x < 0 && !zero ? "-" : "";
    text += scaled.substr(0, scaled.size() - decimals);
    if (decimals > 0) text += "," + scaled.substr(scaled.size() - decimals);
    return text;
}

double RandomDouble(std::mt19937_64& rng, int minBiasedExponent, int maxBiasedExponent) {
    std::uniform_int_distribution<int> exponent(minBiasedExponent, maxBiasedExponent);
    const std::uint64_t mantissa = rng() & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t sign = rng() & 1;
    // Builds the double straight from its bits with a random sign and a 52-bit mantissa. Biased
    // exponent 0 gives denormals, or zero when the mantissa is 0. Exponents stop at 2046, so no
    // infinity or NaN is produced.
    return std::bit_cast<double>((sign << 63) | (std::uint64_t(exponent(rng)) << 52) | mantissa);
}

TEST(NumberTextDifferential, FloatToStrOverAllExponents) {
    std::mt19937_64 rng(20240611);
    int failures = 0;
    for (int i = 0; i < 200000 && failures < 10; ++i) {
        // Half of the values in the range people calculate with, half anywhere,
        // denormals included.
        const double x = i % 2 ? RandomDouble(rng, 0, 2046) : RandomDouble(rng, 1023 - 70, 1023 + 70);
        const std::string expected = ReferenceGeneral(x);
        const std::string actual = FloatToStr(x);
        if (actual != expected) {
            ++failures;
            ADD_FAILURE() << std::hexfloat << x << ": " << actual << " instead of " << expected;
        }
    }
}

TEST(NumberTextDifferential, FixedFormatBelow1e18) {
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<int> decimalsOf(0, 8);
    int failures = 0;
    for (int i = 0; i < 100000 && failures < 10; ++i) {
        const int decimals = decimalsOf(rng);
        // Magnitudes reach just under 2^60, about 1.15e18, so values at or above 1e18 are skipped
        // before comparing.
        const double x = RandomDouble(rng, 1023 - 80, 1023 + 59);  // up to 2^60 > 1e18
        if (std::fabs(x) >= 1e18) continue;
        const std::string expected = ReferenceFixed(x, decimals);
        const std::string actual = Format("%." + std::to_string(decimals) + "F", x);
        if (actual != expected) {
            ++failures;
            ADD_FAILURE() << std::hexfloat << x << " with " << decimals << ": " << actual << " instead of " << expected;
        }
    }
}

TEST(NumberTextDifferential, FixedFormatAtDecimalHalves) {
    // Values written with one digit more than shown, ending in 5: the cases where
    // halves away from zero and the 18-digit rule matter.
    std::mt19937_64 rng(99);
    std::uniform_int_distribution<int> decimalsOf(0, 6);
    std::uniform_int_distribution<std::uint64_t> integerOf(0, 99999999);
    int failures = 0;
    for (int i = 0; i < 50000 && failures < 10; ++i) {
        const int decimals = decimalsOf(rng);
        const std::string written =
            (rng() & 1 ? "-" : "") + std::to_string(integerOf(rng)) + "5e-" + std::to_string(decimals + 1);
        const double x = strtod_l(written.c_str(), nullptr, CLocale());
        const std::string expected = ReferenceFixed(x, decimals);
        const std::string actual = Format("%." + std::to_string(decimals) + "F", x);
        if (actual != expected) {
            ++failures;
            ADD_FAILURE() << written << " with " << decimals << ": " << actual << " instead of " << expected;
        }
    }
}

std::string RandomDigits(std::mt19937_64& rng, int maxCount) {
    std::uniform_int_distribution<int> count(0, maxCount);
    std::string digits;
    const int n = count(rng);
    for (int i = 0; i < n; ++i) digits += static_cast<char>('0' + rng() % 10);
    return digits;
}

TEST(NumberTextDifferential, TryTextToFloatAgainstTheCLibrary) {
    std::mt19937_64 rng(4711);
    int failures = 0;
    for (int i = 0; i < 100000 && failures < 10; ++i) {
        // A space in "+- " stands for no sign; the same holds for the exponent sign below.
        const std::string sign = std::string(1, "+- "[rng() % 3]);
        const std::string integerDigits = RandomDigits(rng, rng() % 4 == 0 ? 40 : 8);
        const bool separator = rng() % 2;
        const std::string fractionDigits = separator ? RandomDigits(rng, rng() % 4 == 0 ? 40 : 8) : "";
        // An entry with neither digits nor a comma has no number in it, so it is skipped.
        if (integerDigits.empty() && !separator) continue;
        const bool hasExponent = rng() % 2;
        const std::string exponentSign = std::string(1, "+- "[rng() % 3]);
        const std::string exponentDigits = hasExponent ? RandomDigits(rng, 3) : "";

        std::string entry = std::string(rng() % 3, ' ') + (sign == " " ? "" : sign) + integerDigits +
                            (separator ? "," : "") + fractionDigits;
        // The C-library form uses '.', gets a leading "0" when there are no integer digits, and
        // has a trailing "0" so the fraction is never empty. This makes the reference accept the
        // comma alone as 0, and the test requires TryTextToFloat to accept it too.
        std::string c =
            (sign == " " ? "" : sign) + (integerDigits.empty() ? "0" : integerDigits) + "." + fractionDigits + "0";
        if (hasExponent) {
            entry += (rng() % 2 ? "E" : "e") + (exponentSign == " " ? "" : exponentSign) + exponentDigits;
            // A bare exponent marker stays in the entry but is left out of the reference, so "5E"
            // must convert to 5.
            if (!exponentDigits.empty()) c += "e" + (exponentSign == " " ? "" : exponentSign) + exponentDigits;
        }
        entry += std::string(rng() % 3, ' ');

        const double expected = static_cast<double>(strtold_l(c.c_str(), nullptr, CLocale()));
        double actual = 12345;
        const bool converted = TryTextToFloat(entry, actual);
        // When the value overflows, conversion must fail and leave the sentinel 12345 untouched.
        // Otherwise the bits must match exactly, which also tells -0 from +0.
        const bool ok = std::isinf(expected) ? !converted && actual == 12345
                                             : converted && std::bit_cast<std::uint64_t>(actual) ==
                                                                std::bit_cast<std::uint64_t>(expected);
        if (!ok) {
            ++failures;
            ADD_FAILURE() << '"' << entry << "\" gave " << converted << ' ' << actual << " instead of " << expected;
        }
    }
}

}  // namespace
