// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The two speed-button glyphs and the program icon.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "raw_dib.h"
#include "resources/dib.h"
#include "resources/resources.h"

namespace {

// Checks the two button glyphs and the program icon by reading their stored DIB bytes through
// rawdib, and cross-checks a few pixels with DecodeDib. Each glyph is 32 by 16 pixels at 4 bits
// per pixel: columns 0 to 15 hold the normal image and columns 16 to 31 the disabled one. kGlyphs
// drives every glyph test with its expected background and colours. The constants are indices into
// the glyphs' 16-entry colour table.
constexpr int kBlack = 0, kOlive = 3, kNavy = 4, kPurple = 5, kSilver = 7, kGrey = 8, kRed = 9, kBlue = 12, kWhite = 15;

// Expectations for one glyph: the background's palette index, its decoded value as 0xAARRGGBB, and
// the exact set of other indices that the normal half uses.
struct GlyphCase {
    const char* Name;
    int Background;
    std::uint32_t BackgroundColour;
    std::set<int> NormalColours;  // besides the background
};

const GlyphCase kGlyphs[] = {
    {"CLOCKGLYPH", kOlive, 0xFF808000u, {kBlack, kSilver, kRed, kBlue, kWhite}},
    {"GLOBEGLYPH", kPurple, 0xFF800080u, {kBlue, kNavy, kOlive}},
};

// Counts each palette index over the 16 by 16 square that starts at column fromX; Index throws
// out_of_range past the width, so only 0 and 16 fit.
std::map<int, int> Histogram(const rawdib::Indexed4& glyph, int fromX) {
    std::map<int, int> count;
    for (int y = 0; y < 16; ++y)
        for (int x = fromX; x < fromX + 16; ++x) ++count[glyph.Index(x, y)];
    return count;
}

TEST(Glyphs, AreTwoSixteenPixelImagesInTheStandardPalette) {
    for (const GlyphCase& g : kGlyphs) {
        SCOPED_TRACE(g.Name);
        const ResourceBlob blob = rawdib::Need(FindNamedResource(g.Name));
        // A 40-byte header, 16 table entries of 4 bytes, and 16 rows whose stride is (32 * 4 + 31)
        // / 32 * 4 = 16 bytes.
        ASSERT_EQ(blob.Size, 40u + 64u + 16u * 16u);
        EXPECT_EQ(rawdib::U32(blob.Data), 40u);
        // Width 32 holds both images side by side; a positive height of 16 means the rows are
        // stored bottom-up.
        EXPECT_EQ(rawdib::I32(blob.Data + 4), 32);
        EXPECT_EQ(rawdib::I32(blob.Data + 8), 16);
        // One plane, 4 bits per pixel, no compression, and a used-colour count of 0 at offset 32,
        // which is what gives the full 16-entry table.
        EXPECT_EQ(rawdib::U16(blob.Data + 12), 1);
        EXPECT_EQ(rawdib::U16(blob.Data + 14), 4);
        EXPECT_EQ(rawdib::U32(blob.Data + 16), 0u);
        EXPECT_EQ(rawdib::U32(blob.Data + 32), 0u);
        // Spot entries of the table that the pictures rely on (blue, green, red, 0).
        const unsigned char* table = blob.Data + 40;
        // Renders entry i as its four bytes in stored order, so a mismatch shows every byte at
        // once.
        auto entry = [&](int i) {
            return std::to_string(table[i * 4]) + "," + std::to_string(table[i * 4 + 1]) + "," +
                   std::to_string(table[i * 4 + 2]) + "," + std::to_string(table[i * 4 + 3]);
        };
        EXPECT_EQ(entry(kOlive), "0,128,128,0");
        EXPECT_EQ(entry(kNavy), "128,0,0,0");
        EXPECT_EQ(entry(kPurple), "128,0,128,0");
        EXPECT_EQ(entry(kSilver), "192,192,192,0");
        EXPECT_EQ(entry(kGrey), "128,128,128,0");
        EXPECT_EQ(entry(kRed), "0,0,255,0");
        EXPECT_EQ(entry(kBlue), "255,0,0,0");
        EXPECT_EQ(entry(kWhite), "255,255,255,0");
    }
}

TEST(Glyphs, BottomLeftPixelIsTheBackgroundColour) {
    for (const GlyphCase& g : kGlyphs) {
        SCOPED_TRACE(g.Name);
        const rawdib::Indexed4 glyph{rawdib::Need(FindNamedResource(g.Name))};
        // Index counts y from the top, so (0, 15) is the bottom-left pixel, which is the first
        // pixel in the bottom-up data.
        EXPECT_EQ(glyph.Index(0, 15), g.Background);
        // The background surrounds both round pictures: all four corners of each half.
        for (int half : {0, 16})
            for (auto [x, y] : {std::pair{0, 0}, {15, 0}, {0, 15}, {15, 15}})
                EXPECT_EQ(glyph.Index(half + x, y), g.Background) << "corner " << half + x << "," << y;
        const std::optional<DibImage> image = DecodeDib(glyph.Blob.Data, glyph.Blob.Size);
        ASSERT_TRUE(image.has_value());
        // Pixels is read here as top-down rows of 32, so 15 * 32 is the bottom-left. Olive's table
        // bytes 0,128,128 (blue, green, red) become 0xFF808000.
        EXPECT_EQ(image->Pixels[15 * 32], g.BackgroundColour);
    }
}

TEST(Glyphs, ColoursOfNormalAndDisabledImages) {
    for (const GlyphCase& g : kGlyphs) {
        SCOPED_TRACE(g.Name);
        const rawdib::Indexed4 glyph{rawdib::Need(FindNamedResource(g.Name))};
        std::map<int, int> normal = Histogram(glyph, 0);
        // Only which indices appear is compared, not how often, so the counts are dropped once the
        // background is removed.
        normal.erase(g.Background);
        std::set<int> used;
        for (auto [index, count] : normal) used.insert(index);
        EXPECT_EQ(used, g.NormalColours);

        std::map<int, int> disabled = Histogram(glyph, 16);
        EXPECT_GT(disabled[kGrey], 0);
        EXPECT_GT(disabled[kWhite], 0);
        // The disabled half may use only grey, white and the background; a sum of 256 (16 * 16)
        // leaves room for no other index.
        EXPECT_EQ(disabled[kGrey] + disabled[kWhite] + disabled[g.Background], 256);
    }
}

TEST(Glyphs, ClockHasSixHourMarksAHandToThreeAndARedCentre) {
    const rawdib::Indexed4 clock{rawdib::Need(FindNamedResource("CLOCKGLYPH"))};
    // The dial's centre is the middle of the drawn disc.
    int left = 16, right = -1, top = 16, bottom = -1;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (clock.Index(x, y) != kOlive) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    // A square box is what lets its midpoint stand for the dial's centre; for example, left 1 and
    // right 14 give cx = 7.
    ASSERT_EQ(right - left, bottom - top);
    const int cx = (left + right) / 2, cy = (top + bottom) / 2;
    EXPECT_EQ(clock.Index(cx, cy), kRed);

    // Separate blue marks, counted as 4-connected groups.
    bool seen[16][16] = {};
    int marks = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            if (clock.Index(x, y) != kBlue || seen[y][x]) continue;
            ++marks;
            // Depth-first flood fill with an explicit stack. Pixels are marked seen when pushed,
            // so each blue pixel joins exactly one group and starts no new count.
            std::vector<std::pair<int, int>> todo{{x, y}};
            seen[y][x] = true;
            while (!todo.empty()) {
                auto [px, py] = todo.back();
                todo.pop_back();
                for (auto [nx, ny] : {std::pair{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}})
                    if (nx >= 0 && ny >= 0 && nx < 16 && ny < 16 && !seen[ny][nx] && clock.Index(nx, ny) == kBlue) {
                        seen[ny][nx] = true;
                        todo.push_back({nx, ny});
                    }
            }
        }
    EXPECT_EQ(marks, 6);

    int longHand = 0;
    while (clock.Index(cx + 1 + longHand, cy) == kBlack) ++longHand;
    EXPECT_GE(longHand, 3);
    EXPECT_EQ(clock.Index(cx - 1, cy + 1), kBlack);  // short hand, down and to the left
    EXPECT_NE(clock.Index(cx, cy - 1), kBlack);      // nothing points up
    EXPECT_NE(clock.Index(cx - 1, cy), kBlack);      // nor to nine o'clock
}

TEST(ProgramIcon, IsAnOpaqueTrueColourGreenTileWithACurledCorner) {
    const ResourceBlob blob = rawdib::Need(FindNamedResource("MAINICON"));
    // 40 + 32 * 32 * 3 = 3112 bytes. A row of 32 * 3 = 96 bytes is already a multiple of 4, so
    // rows need no padding.
    ASSERT_EQ(blob.Size, 40u + 32u * 32u * 3u);  // no colour table, no mask
    EXPECT_EQ(rawdib::U32(blob.Data), 40u);
    EXPECT_EQ(rawdib::I32(blob.Data + 4), 32);
    EXPECT_EQ(rawdib::I32(blob.Data + 8), 32);
    EXPECT_EQ(rawdib::U16(blob.Data + 14), 24);
    EXPECT_EQ(rawdib::U32(blob.Data + 16), 0u);

    const std::optional<DibImage> icon = DecodeDib(blob.Data, blob.Size);
    ASSERT_TRUE(icon.has_value());
    ASSERT_EQ(icon->Width, 32);
    ASSERT_EQ(icon->Height, 32);
    EXPECT_TRUE(icon->Indexes.empty());
    // Reads decoded pixels in row-major order, with y counted from the top.
    auto at = [&](int x, int y) { return icon->Pixels[static_cast<std::size_t>(y * 32 + x)]; };
    auto greenish = [](std::uint32_t c) {
        const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
        // Green must beat both red and blue by more than 40, using the channels taken from
        // 0xAARRGGBB.
        return g > r + 40 && g > b + 40;
    };
    int green = 0, white = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            green += greenish(at(x, y));
            // x + y < 50 excludes the bottom-right triangle around the curl; the far corner (31,
            // 31) gives 62.
            white += at(x, y) == 0xFFFFFFFFu && x + y < 50;  // the drawing, away from the curl
        }
    EXPECT_GT(green, 32 * 32 / 2);
    EXPECT_GT(white, 100);
    EXPECT_TRUE(greenish(at(0, 0)) && greenish(at(31, 0)) && greenish(at(0, 31)));
    EXPECT_FALSE(greenish(at(31, 31)));  // the lifted corner
    // The calculator's display frame and its key pad are separate white figures: the
    // middle column has white on the display frame above and on keys below.
    int whiteRuns = 0;
    // A run is counted where a white pixel follows a non-white one; inRun carries the previous
    // pixel's whiteness down column 16.
    for (int y = 0, inRun = 0; y < 32; ++y) {
        const bool w = at(16, y) == 0xFFFFFFFFu;
        whiteRuns += w && !inRun;
        inRun = w;
    }
    EXPECT_GE(whiteRuns, 2 + 2 * 3);  // body top and bottom, display top and bottom, three key rows twice
}

}  // namespace
