// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Conversions between numbers and texts. The program is written for the decimal comma
// (its captions, the "," button and the "." replacement of the entry field), so these
// texts always use it, whatever decimal separator the user's locale has: a "." locale
// would otherwise refuse every entry with decimals the field itself produces. Never
// depend on the C library's current locale (the GUI toolkit changes it at start-up).

#include <string>
#include <string_view>

// The decimal separator of every number text.
inline constexpr char kDecimalComma = ',';

// Format(fmt, value): the formatter for one floating-point argument. fmt holds literal
// text and directives "%" ["-"] [width] ["." precision] type, with "%%" for a percent
// sign. Types (either case): F fixed-point (exponent notation from 1e18 on), E
// scientific, G general. A directive whose type is not a floating-point type (d, s, x, ...) or a malformed
// directive throws EConvertError. An empty fmt gives an empty text.
//   F: `precision` decimals (default 2; "." alone means 0), halves away from zero on
//      the 18-digit form, no "-" when the text shows zero.
//   E: `precision` significant digits (default 15, 1..18), "E", sign, at least three
//      exponent digits: "1,23450000000000E+004".
//   G: as FloatToStr with `precision` digits (default 15, 1..18).
// The width pads with blanks on the left ("-": on the right) and never cuts. There is
// one argument, so a second directive throws, as does a width or precision above 99999.
// Infinity and NaN give "INF", "-INF" and "NAN".
std::string Format(std::string_view fmt, double value);

// The general number text: at most 15 significant digits, halves away from zero
// (decided on the first 18 significant digits), trailing zeros dropped; plain notation
// for a rounded magnitude in [0.0001, 1e15), scientific ("1,5E20", "1E-5") otherwise;
// zero (negative zero too) is "0".
std::string FloatToStr(double value);

// The entry text to a number: blanks around, optional sign, digits with an optional
// decimal comma (at least one digit or the separator), optional exponent "E"/"e"
// with optional sign and optional digits. Computed with a 64-bit significand and
// rounded to double. Returns false, leaving value alone, when the text does not follow
// the grammar or the number is beyond the range of a double; a number too small in
// magnitude becomes the nearest double (possibly 0).
bool TryTextToFloat(std::string_view text, double& value);
