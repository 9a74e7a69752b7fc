// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The program's texts are single-byte Windows-1252 strings. These helpers convert at
// the boundary to the toolkit (UTF-8) and give the OEM (code page 850) round trip of
// the entry field.

#include <string>
#include <string_view>

// Unicode code point of a Windows-1252 byte (the five unassigned bytes map to the C1
// control of the same value, as Windows does).
char32_t Cp1252ToCodePoint(unsigned char byte);

// Windows-1252 byte of a code point, or -1 when the code page lacks it.
int CodePointToCp1252(char32_t codePoint);

// UTF-8 to Windows-1252; code points the code page lacks (and malformed UTF-8) become
// `replacement`.
std::string Cp1252FromUtf8(std::string_view utf8, char replacement = '?');

// Windows-1252 to UTF-8.
std::string Utf8FromCp1252(std::string_view cp1252);

// The OEM conversion of an edit field: each character goes to code page 850 and back;
// characters that 850 lacks become '?'. Digits, comma, point, operators and all other
// ASCII characters pass unchanged.
std::string OemConvert(std::string_view cp1252);
