// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The program icon: a white line drawing of a pocket calculator on a green tile whose
// bottom-right corner curls up.

#include "picture.h"

namespace resgen {
namespace {

constexpr std::uint32_t kTile = 0x008000;
constexpr std::uint32_t kTileEdge = 0x005000;
constexpr std::uint32_t kLine = 0xFFFFFF;
constexpr std::uint32_t kBehindCurl = 0xFFFFFF;
constexpr std::uint32_t kFoldShadow = 0x004000;
constexpr std::uint32_t kFlapEdge = 0x3C8C3C;

// The fold runs along x + y = kFold; the corner beyond it is lifted and lies folded
// back over the tile, mirrored in the fold.
constexpr int kFold = 56;

void Outline(RgbPicture& icon, int left, int top, int right, int bottom) {
    for (int x = left; x <= right; ++x) icon.At(x, top) = icon.At(x, bottom) = kLine;
    for (int y = top; y <= bottom; ++y) icon.At(left, y) = icon.At(right, y) = kLine;
}

std::uint32_t Mix(std::uint32_t from, std::uint32_t to, int step, int steps) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((from >> shift) & 0xFF);
        const int b = static_cast<int>((to >> shift) & 0xFF);
        out |= static_cast<std::uint32_t>(a + (b - a) * step / steps) << shift;
    }
    return out;
}

}  // namespace

RgbPicture DrawProgramIcon() {
    RgbPicture icon(32, 32, kTile);
    for (int i = 0; i < 32; ++i) {
        icon.At(i, 0) = icon.At(i, 31) = kTileEdge;
        icon.At(0, i) = icon.At(31, i) = kTileEdge;
    }

    // Calculator body, display and a 3 x 3 key pad.
    Outline(icon, 7, 3, 24, 28);
    Outline(icon, 9, 5, 22, 10);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const int left = 9 + column * 5;
            const int top = 13 + row * 5;
            Outline(icon, left, top, left + 3, top + 3);
        }

    // The curl: what lies beyond the fold shows the ground behind the tile; the folded
    // flap, the mirror image of that corner, is lighter towards its tip.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (x + y > kFold) {
                icon.At(x, y) = kBehindCurl;
            } else if (x + y == kFold) {
                icon.At(x, y) = kFoldShadow;
            } else {
                const int mx = kFold - y;  // the corner pixel that folds onto (x, y)
                const int my = kFold - x;
                if (mx <= 31 && my <= 31) {
                    const bool edge = mx == 31 || my == 31;
                    const int depth = kFold - (x + y);  // 1 next to the fold
                    icon.At(x, y) = edge ? kFlapEdge : Mix(0x70C070, 0xD8F0D8, depth, kFold - 40);
                }
            }
        }
    }
    return icon;
}

}  // namespace resgen
