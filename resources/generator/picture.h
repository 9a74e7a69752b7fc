// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Pictures as the generator draws them, before they are written out as bitmaps.

#include <cstdint>
#include <string>
#include <vector>

namespace resgen {

// The sixteen-colour palette every palettised picture of the program uses, as 0xRRGGBB.
inline constexpr std::uint32_t kPalette16[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

enum PaletteIndex : std::uint8_t {
    kBlack = 0,
    kMaroon = 1,
    kGreen = 2,
    kOlive = 3,
    kNavy = 4,
    kPurple = 5,
    kTeal = 6,
    kSilver = 7,
    kGrey = 8,
    kRed = 9,
    kLime = 10,
    kYellow = 11,
    kBlue = 12,
    kFuchsia = 13,
    kAqua = 14,
    kWhite = 15,
};

// A picture made of palette indexes, top row first.
struct IndexedPicture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Indexes;

    IndexedPicture(int width, int height, std::uint8_t fill = 0)
        : Width(width), Height(height), Indexes(static_cast<std::size_t>(width * height), fill) {}
    std::uint8_t& At(int x, int y) { return Indexes[static_cast<std::size_t>(y * Width + x)]; }
    std::uint8_t At(int x, int y) const { return Indexes[static_cast<std::size_t>(y * Width + x)]; }
};

// A true-colour picture, 0xRRGGBB per pixel, top row first.
struct RgbPicture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;

    RgbPicture(int width, int height, std::uint32_t fill = 0)
        : Width(width), Height(height), Pixels(static_cast<std::size_t>(width * height), fill) {}
    std::uint32_t& At(int x, int y) { return Pixels[static_cast<std::size_t>(y * Width + x)]; }
    std::uint32_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y * Width + x)]; }
};

// One finished resource: its file stem and its bytes as a DIB without file header.
struct Blob {
    std::string Name;
    std::vector<std::uint8_t> Dib;
};

// The fourteen display cells in the order of their ids 100..113.
std::vector<IndexedPicture> DrawDigitCells();

// The two 32 x 16 speed-button glyphs (normal image left, disabled image right).
IndexedPicture DrawClockGlyph();
IndexedPicture DrawGlobeGlyph();

// The 32 x 32 program icon.
RgbPicture DrawProgramIcon();

}  // namespace resgen
