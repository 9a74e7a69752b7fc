// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The two speed-button glyphs: a 16 x 16 picture for the normal state and, to its right,
// the disabled state that repeats the picture's outlines in grey with a white relief.

#include <array>
#include <cstdlib>
#include <functional>

#include "picture.h"

namespace resgen {
namespace {

using Art = std::array<const char*, 16>;

// The corner pixel of the finished bitmap decides the transparent colour, so every
// picture leaves its bottom-left corner in the background colour.
constexpr Art kClockArt = {
    "...sskkkkkss....", "..skkrrrrrkks...", ".skrrwwbwwrrks..", "skrrwwwwwwwrrks.",
    "skrbwwwwwwwbrks.", "krwwwwwwwwwwwrk.", "krwwwwwwwwwwwrk.", "krwwwwwrkkkkwrk.",
    "krwwwwkwwwwwwrk.", "krwwwkwwwwwwwrk.", "skrbwwwwwwwbrks.", "skrrwwwwwwwrrks.",
    ".skrrwwbwwrrks..", "..skkrrrrrkks...", "...sskkkkkss....", "................",
};

constexpr Art kGlobeArt = {
    ".....nnnnn......", "...nnBBBBBnn....", "..nBooBBBBBnn...", ".nBoooBBBBBBnn..",
    ".nooooBBBBoonn..", "nBBoooBBBoooonn.", "nBBBooBBBooonnn.", "nBBBBooBBBoBnnn.",
    "nBBBBoooBBBnnnn.", "nBBBBBooBBBnonn.", ".nBBBBoBBBnoon..", ".nnBBBBBnnnoon..",
    "..nnnnnnnnnnn...", "...nnnnnnnnn....", ".....nnnnn......", "................",
};

std::uint8_t IndexOf(char c, std::uint8_t background) {
    switch (c) {
        case '.': return background;
        case 'k': return kBlack;
        case 's': return kSilver;
        case 'r': return kRed;
        case 'w': return kWhite;
        case 'b': return kBlue;
        case 'B': return kBlue;
        case 'n': return kNavy;
        case 'o': return kOlive;
        default: std::abort();
    }
}

// Lays the normal picture into the left half and derives the disabled one on the right:
// every outline pixel becomes grey, with white one pixel below and to the right of it
// where that spot is not itself outline.
IndexedPicture MakeGlyph(const Art& art, std::uint8_t background,
                         const std::function<bool(const Art&, int, int)>& isOutline) {
    IndexedPicture glyph(32, 16, background);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) glyph.At(x, y) = IndexOf(art[static_cast<std::size_t>(y)][x], background);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (!isOutline(art, x, y)) continue;
            if (x + 1 < 16 && y + 1 < 16 && !isOutline(art, x + 1, y + 1)) glyph.At(16 + x + 1, y + 1) = kWhite;
        }
    }
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (isOutline(art, x, y)) glyph.At(16 + x, y) = kGrey;
    return glyph;
}

char ArtAt(const Art& art, int x, int y) {
    if (x < 0 || y < 0 || x >= 16 || y >= 16) return '.';
    return art[static_cast<std::size_t>(y)][x];
}

}  // namespace

IndexedPicture DrawClockGlyph() {
    // The clock's lines are its black ring and hands and the blue hour marks.
    return MakeGlyph(kClockArt, kOlive, [](const Art& art, int x, int y) {
        const char c = ArtAt(art, x, y);
        return c == 'k' || c == 'b';
    });
}

IndexedPicture DrawGlobeGlyph() {
    // The globe's lines are the rim of the disc and the coasts.
    return MakeGlyph(kGlobeArt, kPurple, [](const Art& art, int x, int y) {
        const char c = ArtAt(art, x, y);
        if (c == '.') return false;
        const char around[4] = {ArtAt(art, x - 1, y), ArtAt(art, x + 1, y), ArtAt(art, x, y - 1), ArtAt(art, x, y + 1)};
        for (char n : around) {
            if (n == '.') return true;
            if (c == 'o' && n != 'o') return true;
        }
        return false;
    });
}

}  // namespace resgen
