// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/number_text.h"

#include <locale.h>
#include <stdlib.h>

#include <cerrno>
#include <charconv>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "runtime/exceptions.h"

namespace {

// The decimal form of a finite value: value = d1.d2d3... x 10^exponent, with at most 18
// significant digits, the first non-zero and no trailing zeros. Zero has no digits.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    bool IsZero() const { return digits.empty(); }
};

constexpr int kSignificantDigits = 18;
constexpr int kGeneralDigits = 15;

void StripTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.exponent = 0;
}

// The 18 significant digits come from the library's exact, correctly rounded
// conversion; every later rounding works on these digits.
Decimal DecimalOf(double value) {
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0) return d;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific,
                                      kSignificantDigits - 1);
    // "d.ddddddddddddddddde+XX"
    const char* p = buffer;
    d.digits += *p++;
    ++p;  // the point
    while (*p != 'e') d.digits += *p++;
    ++p;
    const bool negativeExponent = *p == '-';
    ++p;
    int exponent = 0;
    std::from_chars(p, result.ptr, exponent);
    d.exponent = negativeExponent ? -exponent : exponent;
    StripTrailingZeros(d);
    return d;
}

// Keeps `keep` significant digits (none or fewer than none: everything goes), the
// dropped part rounding half away from zero.
void RoundHalfAway(Decimal& d, int keep) {
    if (d.IsZero() || keep >= static_cast<int>(d.digits.size())) return;
    if (keep < 0) {
        d.digits.clear();
        d.exponent = 0;
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        while (!d.digits.empty() && d.digits.back() == '9') d.digits.pop_back();
        if (d.digits.empty()) {
            d.digits.assign(1, '1');  // not = "1": GCC 12 warns of a false overlap (-Wrestrict)
            d.exponent += 1;
        } else {
            ++d.digits.back();
        }
    }
    StripTrailingZeros(d);
}

char DigitAt(const Decimal& d, int index) {
    return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0';
}

std::string SignOf(const Decimal& d) { return d.negative && !d.IsZero() ? "-" : ""; }

// Integer digits of the value, "0" below one.
std::string IntegerPart(const Decimal& d) {
    if (d.IsZero() || d.exponent < 0) return "0";
    std::string out;
    for (int i = 0; i <= d.exponent; ++i) out += DigitAt(d, i);
    return out;
}

std::string FixedText(Decimal d, int decimals) {
    RoundHalfAway(d, d.exponent + 1 + decimals);
    std::string out = SignOf(d) + IntegerPart(d);
    if (decimals > 0) {
        out += kDecimalComma;
        for (int k = 1; k <= decimals; ++k) out += DigitAt(d, d.exponent + k);
    }
    return out;
}

// Plain notation for a rounded magnitude in [0.0001, 10^precision), else scientific
// with the exponent written without sign for positive and without leading zeros.
std::string GeneralText(Decimal d, int precision) {
    RoundHalfAway(d, precision);
    if (d.IsZero()) return "0";
    std::string out = SignOf(d);
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent >= -4 && d.exponent < precision) {
        out += IntegerPart(d);
        const int firstFraction = d.exponent + 1;
        if (firstFraction < count) {
            out += kDecimalComma;
            for (int i = firstFraction; i < count; ++i) out += DigitAt(d, i);
        }
    } else {
        out += d.digits[0];
        if (count > 1) {
            out += kDecimalComma;
            out.append(d.digits, 1, std::string::npos);
        }
        out += 'E';
        out += std::to_string(d.exponent);
    }
    return out;
}

// "d,ddd...E+ddd": `precision` digits in all, a signed exponent of at least 3 digits.
std::string ScientificText(Decimal d, int precision) {
    RoundHalfAway(d, precision);
    std::string out = SignOf(d);
    out += DigitAt(d, 0);
    if (precision > 1) {
        out += kDecimalComma;
        for (int i = 1; i < precision; ++i) out += DigitAt(d, i);
    }
    out += 'E';
    out += d.exponent < 0 ? '-' : '+';
    std::string exponent = std::to_string(d.exponent < 0 ? -d.exponent : d.exponent);
    if (exponent.size() < 3) exponent.insert(0, 3 - exponent.size(), '0');
    out += exponent;
    return out;
}

std::string NonFiniteText(double value) {
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

[[noreturn]] void ThrowFormatError(std::string_view fmt) {
    throw EConvertError("Format '" + std::string(fmt) +
                        "' ung\xFC"
                        "ltig oder nicht kompatibel mit Argument");
}

// Width and precision beyond this are taken for a broken format rather than a wish
// for a text of megabytes.
constexpr int kMaxFieldNumber = 99999;

bool ReadNumber(std::string_view fmt, std::size_t& pos, int& number) {
    number = 0;
    while (pos < fmt.size() && fmt[pos] >= '0' && fmt[pos] <= '9') {
        number = number * 10 + (fmt[pos] - '0');
        if (number > kMaxFieldNumber) return false;
        ++pos;
    }
    return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c;
}

// Restores errno and the floating-point status flags on leaving, so that a conversion
// leaves no trace in the caller's error checks.
class QuietFloatingPoint {
public:
    QuietFloatingPoint() : savedErrno_(errno) { std::feholdexcept(&env_); }
    ~QuietFloatingPoint() {
        std::fesetenv(&env_);
        errno = savedErrno_;
    }
    QuietFloatingPoint(const QuietFloatingPoint&) = delete;
    QuietFloatingPoint& operator=(const QuietFloatingPoint&) = delete;

private:
    std::fenv_t env_;
    int savedErrno_;
};

}  // namespace

std::string Format(std::string_view fmt, double value) {
    std::string out;
    bool argumentUsed = false;
    for (std::size_t pos = 0; pos < fmt.size(); ++pos) {
        if (fmt[pos] != '%') {
            out += fmt[pos];
            continue;
        }
        ++pos;
        if (pos < fmt.size() && fmt[pos] == '%') {
            out += '%';
            continue;
        }
        bool leftAlign = false;
        if (pos < fmt.size() && fmt[pos] == '-') {
            leftAlign = true;
            ++pos;
        }
        int width = 0;
        int precision = -1;
        if (!ReadNumber(fmt, pos, width)) ThrowFormatError(fmt);
        if (pos < fmt.size() && fmt[pos] == '.') {
            ++pos;
            if (!ReadNumber(fmt, pos, precision)) ThrowFormatError(fmt);
        }
        // There is one argument only; a second directive has none to take.
        if (pos >= fmt.size() || argumentUsed) ThrowFormatError(fmt);
        argumentUsed = true;

        std::string text;
        const char type = fmt[pos];
        if (type != 'F' && type != 'f' && type != 'E' && type != 'e' && type != 'G' && type != 'g')
            ThrowFormatError(fmt);
        if (!std::isfinite(value)) {
            text = NonFiniteText(value);
        } else {
            const Decimal d = DecimalOf(value);
            switch (type) {
                case 'F':
                case 'f':
                    // Beyond 18 integer digits the fixed form would invent digits.
                    if (!d.IsZero() && d.exponent >= kSignificantDigits)
                        text = GeneralText(d, kSignificantDigits);
                    else
                        text = FixedText(d, precision < 0 ? 2 : precision);
                    break;
                case 'E':
                case 'e': {
                    const int p = precision < 0 ? kGeneralDigits : precision;
                    text = ScientificText(d, p < 1 ? 1 : p > kSignificantDigits ? kSignificantDigits : p);
                    break;
                }
                default: {
                    const int p = precision < 0 ? kGeneralDigits : precision;
                    text = GeneralText(d, p < 1 ? 1 : p > kSignificantDigits ? kSignificantDigits : p);
                    break;
                }
            }
        }
        if (static_cast<int>(text.size()) < width) {
            const std::string fill(width - text.size(), ' ');
            text = leftAlign ? text + fill : fill + text;
        }
        out += text;
    }
    return out;
}

std::string FloatToStr(double value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    return GeneralText(DecimalOf(value), kGeneralDigits);
}

bool TryTextToFloat(std::string_view text, double& value) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == ' ') ++begin;
    while (end > begin && text[end - 1] == ' ') --end;

    std::size_t pos = begin;
    bool negative = false;
    if (pos < end && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';

    std::string digits;  // mantissa digits without the separator
    while (pos < end && IsDigit(text[pos])) digits += text[pos++];
    const auto pointPosition = static_cast<std::int64_t>(digits.size());  // integer digits
    bool separator = false;
    if (pos < end && text[pos] == kDecimalComma) {
        separator = true;
        ++pos;
        while (pos < end && IsDigit(text[pos])) digits += text[pos++];
    }
    if (digits.empty() && !separator) return false;

    // The exponent saturates: its digits may be far more than an integer holds.
    constexpr std::int64_t kExponentLimit = 1'000'000'000;
    std::int64_t exponent = 0;
    if (pos < end && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < end && (text[pos] == '+' || text[pos] == '-')) negativeExponent = text[pos++] == '-';
        while (pos < end && IsDigit(text[pos])) {
            if (exponent < kExponentLimit) exponent = exponent * 10 + (text[pos] - '0');
            ++pos;
        }
        if (negativeExponent) exponent = -exponent;
    }
    if (pos != end) return false;

    // Canonical form 0.ddd...e<x> with a leading non-zero digit, so that the exponent
    // can be bounded without changing the value: beyond +-100000 the number is far
    // outside even the extended range.
    const std::size_t firstNonZero = digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) {
        value = negative ? -0.0 : 0.0;
        return true;
    }
    const std::size_t lastNonZero = digits.find_last_not_of('0');
    std::int64_t scale = exponent + pointPosition - static_cast<std::int64_t>(firstNonZero);
    if (scale > 100000) scale = 100000;
    if (scale < -100000) scale = -100000;

    std::string canonical = negative ? "-0." : "0.";
    canonical.append(digits, firstNonZero, lastNonZero - firstNonZero + 1);
    canonical += 'e';
    canonical += std::to_string(scale);

    double result;
    {
        const QuietFloatingPoint quiet;
        const long double extended = strtold_l(canonical.c_str(), nullptr, CLocale());
        result = static_cast<double>(extended);
    }
    if (std::isinf(result)) return false;
    value = result;
    return true;
}
