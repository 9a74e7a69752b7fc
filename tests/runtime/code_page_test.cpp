// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/code_page.h"

#include <gtest/gtest.h>

#include <ios>
#include <ostream>
#include <set>
#include <string>

namespace {

// Tests the Windows-1252 conversions: byte to code point and back, UTF-8 encoding and decoding
// with a replacement character for anything malformed or unmappable, and OemConvert's pass through
// code page 850. Byte turns an int into a one-character string, and each table case has a PrintTo
// so that failures name it.
std::string Byte(int b) { return std::string(1, static_cast<char>(b)); }

// Every byte must map to its own code point, and back again directly and through UTF-8. Together
// these show that the mapping is one-to-one over all 256 bytes.
TEST(CodePage, EveryByteSurvivesTheRoundTripThroughUtf8) {
    std::set<char32_t> seen;
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const char32_t cp = Cp1252ToCodePoint(static_cast<unsigned char>(b));
        // insert().second is false when an earlier byte already produced this code point.
        EXPECT_TRUE(seen.insert(cp).second) << "two bytes share a code point";
        EXPECT_EQ(CodePointToCp1252(cp), b);
        EXPECT_EQ(Cp1252FromUtf8(Utf8FromCp1252(Byte(b))), Byte(b));
    }
}

struct MappingCase {
    int byte;
    char32_t codePoint;
    std::string utf8;
};

// gtest calls PrintTo to label a parameter in failure output; here it shows the byte in upper-case
// hex.
void PrintTo(const MappingCase& c, std::ostream* os) { *os << "byte " << std::hex << std::uppercase << c.byte; }

class Cp1252MappingTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(Cp1252MappingTest, MapsToUnicode) {
    const MappingCase& c = GetParam();
    EXPECT_EQ(Cp1252ToCodePoint(static_cast<unsigned char>(c.byte)), c.codePoint);
    EXPECT_EQ(Utf8FromCp1252(Byte(c.byte)), c.utf8);
}

// Besides letters and Latin-1, the table expects bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D to map to
// the C1 code points of the same value, written as two-byte UTF-8 starting with C2.
INSTANTIATE_TEST_SUITE_P(
    Table, Cp1252MappingTest,
    ::testing::Values(MappingCase{'A', U'A', "A"}, MappingCase{0x80, 0x20AC, "\xE2\x82\xAC"},
                      MappingCase{0x81, 0x81, "\xC2\x81"}, MappingCase{0x82, 0x201A, "\xE2\x80\x9A"},
                      MappingCase{0x83, 0x192, "\xC6\x92"}, MappingCase{0x89, 0x2030, "\xE2\x80\xB0"},
                      MappingCase{0x8A, 0x160, "\xC5\xA0"}, MappingCase{0x8D, 0x8D, "\xC2\x8D"},
                      MappingCase{0x8F, 0x8F, "\xC2\x8F"}, MappingCase{0x90, 0x90, "\xC2\x90"},
                      MappingCase{0x96, 0x2013, "\xE2\x80\x93"}, MappingCase{0x99, 0x2122, "\xE2\x84\xA2"},
                      MappingCase{0x9D, 0x9D, "\xC2\x9D"}, MappingCase{0x9F, 0x178, "\xC5\xB8"},
                      MappingCase{0xA0, 0xA0, "\xC2\xA0"}, MappingCase{0xE4, 0xE4, "\xC3\xA4"},
                      MappingCase{0xFF, 0xFF, "\xC3\xBF"}));

struct Utf8Case {
    std::string utf8;
    std::string cp1252;
};

void PrintTo(const Utf8Case& c, std::ostream* os) { *os << ::testing::PrintToString(c.utf8); }

class Cp1252FromUtf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Cp1252FromUtf8Test, ReplacesWhatTheCodePageLacks) {
    EXPECT_EQ(Cp1252FromUtf8(GetParam().utf8), GetParam().cp1252);
}

// A well-formed character the code page lacks becomes one replacement: the four-byte emoji gives a
// single '?'. Each byte of a malformed sequence becomes its own: overlong, surrogate and
// above-range forms give two to four. U+0080 has no byte because byte 0x80 holds the euro sign. A
// truncated lead byte costs only itself, so the '(' after it survives.
INSTANTIATE_TEST_SUITE_P(Table, Cp1252FromUtf8Test,
                         ::testing::Values(Utf8Case{"", ""}, Utf8Case{"12,5 + 3", "12,5 + 3"},
                                           Utf8Case{"Gr\xC3\xBC\xC3\x9F"
                                                    "e \xE2\x82\xAC",
                                                    "Gr\xFC\xDF"
                                                    "e \x80"},
                                           Utf8Case{"\xF0\x9F\x98\x80", "?"},           // emoji
                                           Utf8Case{"\xE4\xB8\xAD\xE6\x96\x87", "??"},  // CJK
                                           Utf8Case{"\xC2\x80", "?"},  // U+0080 is no byte of the code page
                                           Utf8Case{"\xC3", "?"},      // truncated
                                           Utf8Case{"a\xC3(b", "a?(b"},
                                           Utf8Case{"\x80", "?"},                 // stray continuation byte
                                           Utf8Case{"\xC0\xAF", "??"},            // overlong
                                           Utf8Case{"\xE0\x80\xAF", "???"},       // overlong
                                           Utf8Case{"\xED\xA0\x80", "???"},       // surrogate
                                           Utf8Case{"\xF4\x90\x80\x80", "????"},  // above U+10FFFF
                                           Utf8Case{"\xFF", "?"}));

// The second argument replaces the default '?': the arrow U+2192 and the truncated trailing C3
// each become '#'.
TEST(Cp1252FromUtf8, UsesTheGivenReplacement) {
    EXPECT_EQ(Cp1252FromUtf8("a\xE2\x86\x92"
                             "b\xC3",
                             '#'),
              "a#b#");
}

// -1 marks a code point without a byte. U+0080 and U+009F are rejected because bytes 0x80 and 0x9F
// hold the euro sign and Ÿ.
TEST(CodePointToCp1252, RejectsCodePointsTheCodePageLacks) {
    EXPECT_EQ(CodePointToCp1252(0x80), -1);
    EXPECT_EQ(CodePointToCp1252(0x9F), -1);
    EXPECT_EQ(CodePointToCp1252(0x100), -1);
    EXPECT_EQ(CodePointToCp1252(0x1F600), -1);
    EXPECT_EQ(CodePointToCp1252(0x20AC), 0x80);
}

struct OemCase {
    std::string in;
    std::string out;
};

void PrintTo(const OemCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.in); }

class OemConvertTest : public ::testing::TestWithParam<OemCase> {};

// Input and output are both Windows-1252 bytes; a byte is kept when its character exists in code
// page 850 and becomes '?' otherwise.
TEST_P(OemConvertTest, GoesThroughCodePage850) { EXPECT_EQ(OemConvert(GetParam().in), GetParam().out); }

INSTANTIATE_TEST_SUITE_P(Table, OemConvertTest,
                         ::testing::Values(OemCase{"", ""}, OemCase{"-12,5E3+4.2*7/1=", "-12,5E3+4.2*7/1="},
                                           OemCase{"\xE4\xF6\xFC\xDF\xE9\xC4\xD6\xDC",
                                                   "\xE4\xF6\xFC\xDF\xE9\xC4\xD6\xDC"},
                                           OemCase{"\xA3\xB5\xB0\xA7\xFF\xA0", "\xA3\xB5\xB0\xA7\xFF\xA0"},
                                           OemCase{"\x83", "\x83"},              // ƒ is in 850
                                           OemCase{"5 \x80", "5 ?"},             // €
                                           OemCase{"\x8A\x89\x99\x84", "????"},  // Š ‰ ™ „
                                           OemCase{"\x81", "?"}));

TEST(OemConvert, ChangesOnlyTheBytesWhose850CounterpartIsMissing) {
    // Code page 850 holds ASCII and all of Latin-1, and of the range 0x80..0x9F only ƒ.
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        // For example, 0x83 (ƒ) is kept, while 0x80 (€) and the unassigned 0x81 both become '?'.
        const bool missing = b >= 0x80 && b <= 0x9F && b != 0x83;
        EXPECT_EQ(OemConvert(Byte(b)), missing ? "?" : Byte(b));
    }
}

}  // namespace
