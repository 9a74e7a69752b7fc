// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The fourteen display cells, checked against their described geometry pixel by pixel.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "raw_dib.h"
#include "resources/dib.h"
#include "resources/resources.h"

namespace {

// Each cell is 63 x 126 pixels. At 4 bits a row is 31.5 bytes, padded to 32, so the pixels take 32
// * 126 = 4032 bytes.
constexpr int kWidth = 63;
constexpr int kHeight = 126;
// Entry 10 of the standard table is blue 0, green 255, red 0, so a lit pixel decodes to
// 0xFF00FF00. Unlit pixels use index 0, black.
constexpr int kLime = 10;
constexpr int kBlankId = 110;
constexpr int kPointId = 111;
constexpr int kMinusId = 112;
constexpr int kColonId = 113;

rawdib::Indexed4 Cell(int id) { return {rawdib::Need(FindBitmapResource(id))}; }
// The digits 0 to 9 are bitmaps 100 to 109. The blank, point, minus and colon follow at 110 to
// 113.
rawdib::Indexed4 Digit(int digit) { return Cell(100 + digit); }

// Coordinates here count rows from the top. The last test shows Index(x, y) matching the decoder's
// top-first Indexes[y * 63 + x].
bool Lit(const rawdib::Indexed4& cell, int x, int y) { return cell.Index(x, y) == kLime; }

// Which of the seven segments each digit lights. The probes below place a at the top, b and c on
// the right, d at the bottom, e and f on the left and g in the middle.
const char* const kLitSegments[10] = {
    "abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg",
};

bool Has(int digit, char segment) { return std::string(kLitSegments[digit]).find(segment) != std::string::npos; }

std::string Where(int x, int y) { return "at column " + std::to_string(x) + ", row " + std::to_string(y); }

TEST(DigitCells, EveryCellHasTheStoredHeaderAndSize) {
    for (int id = 100; id <= 113; ++id) {
        SCOPED_TRACE("id " + std::to_string(id));
        const ResourceBlob blob = rawdib::Need(FindBitmapResource(id));
        // 40 header bytes + 16 table entries of 4 bytes + 4032 pixel bytes = 4136.
        ASSERT_EQ(blob.Size, 4136u);
        const unsigned char* d = blob.Data;
        EXPECT_EQ(rawdib::U32(d + 0), 40u);
        EXPECT_EQ(rawdib::I32(d + 4), 63);
        EXPECT_EQ(rawdib::I32(d + 8), 126);  // positive: bottom row first
        EXPECT_EQ(rawdib::U16(d + 12), 1);
        EXPECT_EQ(rawdib::U16(d + 14), 4);
        EXPECT_EQ(rawdib::U32(d + 16), 0u);
        EXPECT_EQ(rawdib::U32(d + 20), 4032u);
        const bool colon = id == kColonId;
        // Only the colon cell has zero in the two resolution fields.
        EXPECT_EQ(rawdib::I32(d + 24), colon ? 0 : 3790);
        EXPECT_EQ(rawdib::I32(d + 28), colon ? 0 : 3800);
        EXPECT_EQ(rawdib::U32(d + 32), 0u);
        EXPECT_EQ(rawdib::U32(d + 36), 0u);
    }
}

TEST(DigitCells, ColourTableIsTheStandardSixteenColours) {
    // blue, green, red, 0 per entry
    const unsigned char expected[16][4] = {
        {0, 0, 0, 0},     {0, 0, 128, 0},     {0, 128, 0, 0},     {0, 128, 128, 0},   {128, 0, 0, 0}, {128, 0, 128, 0},
        {128, 128, 0, 0}, {192, 192, 192, 0}, {128, 128, 128, 0}, {0, 0, 255, 0},     {0, 255, 0, 0}, {0, 255, 255, 0},
        {255, 0, 0, 0},   {255, 0, 255, 0},   {255, 255, 0, 0},   {255, 255, 255, 0},
    };
    for (int id = 100; id <= 113; ++id) {
        const ResourceBlob blob = rawdib::Need(FindBitmapResource(id));
        for (int entry = 0; entry < 16; ++entry)
            for (int byte = 0; byte < 4; ++byte)
                ASSERT_EQ(blob.Data[40 + entry * 4 + byte], expected[entry][byte])
                    << "id " << id << " entry " << entry << " byte " << byte;
    }
}

TEST(DigitCells, PixelsAreBlackOrLimeAndRowPaddingIsZero) {
    for (int id = 100; id <= 113; ++id) {
        const rawdib::Indexed4 cell = Cell(id);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const int index = cell.Index(x, y);
                ASSERT_TRUE(index == 0 || index == kLime) << "id " << id << " " << Where(x, y) << ": " << index;
            }
            // Byte 31 of a row holds pixel 62 in its high half. The low half is row padding and
            // must be zero.
            ASSERT_EQ(cell.Row(y)[31] & 0x0F, 0) << "id " << id << " row " << y;
        }
    }
}

TEST(DigitCells, EachDigitLightsItsSegments) {
    struct Probe {
        char Segment;
        int X, Y;
    };
    // One point inside each segment, away from its ends and seams.
    const Probe probes[] = {
        {'a', 31, 10}, {'b', 51, 34}, {'c', 51, 90}, {'d', 31, 113}, {'e', 11, 90}, {'f', 11, 34}, {'g', 31, 62},
    };
    for (int digit = 0; digit <= 9; ++digit) {
        const rawdib::Indexed4 cell = Digit(digit);
        for (const Probe& p : probes)
            EXPECT_EQ(Lit(cell, p.X, p.Y), Has(digit, p.Segment)) << "digit " << digit << " segment " << p.Segment;
    }
}

TEST(DigitCells, NothingIsLitOutsideTheFrame) {
    for (int digit = 0; digit <= 9; ++digit) {
        const rawdib::Indexed4 cell = Digit(digit);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (x < 7 || x > 55 || y < 6 || y > 117) {
                    ASSERT_FALSE(Lit(cell, x, y)) << "digit " << digit << " " << Where(x, y);
                }
    }
}

// Lit columns of one row, as the set of runs [from, to].
std::vector<std::pair<int, int>> Runs(const rawdib::Indexed4& cell, int y) {
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < kWidth; ++x) {
        if (!Lit(cell, x, y)) continue;
        if (!runs.empty() && runs.back().second == x - 1)
            runs.back().second = x;
        else
            runs.push_back({x, x});
    }
    return runs;
}

TEST(DigitCells, TopAndBottomBarsHaveTheirOuterAndInnerEdges) {
    using Spans = std::vector<std::pair<int, int>>;
    for (int digit = 0; digit <= 9; ++digit) {
        SCOPED_TRACE("digit " + std::to_string(digit));
        const rawdib::Indexed4 cell = Digit(digit);
        // The outer edge rows belong to the bars alone; the verticals start a row inside.
        EXPECT_EQ(Runs(cell, 6), (Has(digit, 'a') ? Spans{{8, 54}} : Spans{}));
        EXPECT_EQ(Runs(cell, 117), (Has(digit, 'd') ? Spans{{8, 54}} : Spans{}));
        // Rows 14 and 109 are the inner edges of a and d. Row y of a spans 8 + (y - 6) to 54 - (y
        // - 6), so row 14 runs 16 to 46, and columns 15 and 47 stay dark as the corner seams.
        for (int y : {14, 109}) {
            const bool bar = Has(digit, y == 14 ? 'a' : 'd');
            for (int x = 16; x <= 46; ++x) ASSERT_EQ(Lit(cell, x, y), bar) << Where(x, y);
            EXPECT_FALSE(Lit(cell, 15, y)) << "seam " << Where(15, y);
            EXPECT_FALSE(Lit(cell, 47, y)) << "seam " << Where(47, y);
        }
        // 45-degree cuts: each row of a is one pixel shorter at both ends than the one above.
        if (Has(digit, 'a'))
            for (int y = 6; y <= 14; ++y) {
                EXPECT_TRUE(Lit(cell, 8 + (y - 6), y) && !Lit(cell, 7 + (y - 6), y)) << Where(8 + y - 6, y);
                EXPECT_TRUE(Lit(cell, 54 - (y - 6), y) && !Lit(cell, 55 - (y - 6), y)) << Where(54 - y + 6, y);
            }
        // One row in from the top and bottom, the frame columns 7 and 55 belong to the verticals,
        // so each is lit exactly when its segment is.
        EXPECT_EQ(Lit(cell, 7, 7), Has(digit, 'f'));
        EXPECT_EQ(Lit(cell, 55, 7), Has(digit, 'b'));
        EXPECT_EQ(Lit(cell, 7, 116), Has(digit, 'e'));
        EXPECT_EQ(Lit(cell, 55, 116), Has(digit, 'c'));
        EXPECT_EQ(Lit(cell, 15, 15), Has(digit, 'f'));  // inner end of f's top cut
    }
}

TEST(DigitCells, CornerSeamsStayBlackInEveryDigit) {
    // The four frame corners: a/f, a/b, d/e and d/c meet along a 45-degree diagonal.
    for (int digit = 0; digit <= 9; ++digit) {
        const rawdib::Indexed4 cell = Digit(digit);
        // Seam pixels run from (7, 6) to (15, 14) at the top left, and are mirrored in columns and
        // rows for the other three corners.
        for (int k = 0; k <= 8; ++k) {
            EXPECT_FALSE(Lit(cell, 7 + k, 6 + k)) << "a/f seam, digit " << digit;
            EXPECT_FALSE(Lit(cell, 55 - k, 6 + k)) << "a/b seam, digit " << digit;
            EXPECT_FALSE(Lit(cell, 7 + k, 117 - k)) << "d/e seam, digit " << digit;
            EXPECT_FALSE(Lit(cell, 55 - k, 117 - k)) << "d/c seam, digit " << digit;
        }
    }
    // In the 8 both sides of every corner seam are lit: the seam is one pixel wide.
    const rawdib::Indexed4 eight = Digit(8);
    // k starts at 1 because at k = 0 the left or right neighbour lies outside the frame.
    for (int k = 1; k <= 8; ++k) {
        EXPECT_TRUE(Lit(eight, 7 + k - 1, 6 + k) && Lit(eight, 7 + k + 1, 6 + k)) << "a/f k=" << k;
        EXPECT_TRUE(Lit(eight, 55 - k + 1, 6 + k) && Lit(eight, 55 - k - 1, 6 + k)) << "a/b k=" << k;
        EXPECT_TRUE(Lit(eight, 7 + k - 1, 117 - k) && Lit(eight, 7 + k + 1, 117 - k)) << "d/e k=" << k;
        EXPECT_TRUE(Lit(eight, 55 - k + 1, 117 - k) && Lit(eight, 55 - k - 1, 117 - k)) << "d/c k=" << k;
    }
}

// The 45-degree line through (x0, y0) running down-right (slope +1) or down-left (-1),
// over the nine rows of g.
struct Diagonal {
    int X0, Y0, Slope;
    int XAt(int y) const { return X0 + Slope * (y - Y0); }
};

// Along a seam every pixel is black and its left and right neighbours inside the frame
// are lit.
void ExpectSeam(const rawdib::Indexed4& cell, const Diagonal& seam, int fromRow, int toRow, const std::string& what) {
    for (int y = fromRow; y <= toRow; ++y) {
        const int x = seam.XAt(y);
        EXPECT_FALSE(Lit(cell, x, y)) << what << " seam " << Where(x, y);
        // Neighbours outside columns 7 to 55 are not checked, because the frame holds nothing lit
        // there.
        if (x - 1 >= 7) {
            EXPECT_TRUE(Lit(cell, x - 1, y)) << what << " left of seam " << Where(x, y);
        }
        if (x + 1 <= 55) {
            EXPECT_TRUE(Lit(cell, x + 1, y)) << what << " right of seam " << Where(x, y);
        }
    }
}

TEST(DigitCells, EightHasPointedMiddleJoints) {
    const rawdib::Indexed4 eight = Digit(8);
    // Rows 58 and 66: the points of the verticals (45-degree on both sides), the seams and g.
    const std::vector<std::pair<int, int>> edgeRow = {{8, 14}, {16, 46}, {48, 54}};
    EXPECT_EQ(Runs(eight, 58), edgeRow);
    // Row 62, the middle of g, has only g lit, from tip 12 to tip 50.
    EXPECT_EQ(Runs(eight, 62), (std::vector<std::pair<int, int>>{{12, 50}}));
    EXPECT_EQ(Runs(eight, 66), edgeRow);
    // f/g runs from (15, 58) down-left to (12, 61), and e/g from (12, 63) down-right to (15, 66).
    // The right side mirrors these about column 31.
    ExpectSeam(eight, {15, 58, -1}, 58, 61, "f/g");
    ExpectSeam(eight, {11, 62, +1}, 63, 66, "e/g");
    ExpectSeam(eight, {47, 58, +1}, 58, 61, "b/g");
    ExpectSeam(eight, {51, 62, -1}, 63, 66, "c/g");
}

// The shape of each end of g, as the table of cases below assigns it.
enum class End { Pointed, MeetsUpper, MeetsLower };

TEST(DigitCells, EndsOfGFollowTheVerticalsBesideThem) {
    struct Case {
        int Digit;
        End Left, Right;
    };
    // Pointed where both verticals of a side are lit or neither is; otherwise a slant
    // towards the one lit vertical, which runs on to it.
    const Case cases[] = {
        {2, End::MeetsLower, End::MeetsUpper}, {3, End::Pointed, End::Pointed},    {4, End::MeetsUpper, End::Pointed},
        {5, End::MeetsUpper, End::MeetsLower}, {6, End::Pointed, End::MeetsLower}, {8, End::Pointed, End::Pointed},
        {9, End::MeetsUpper, End::Pointed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("digit " + std::to_string(c.Digit));
        const rawdib::Indexed4 cell = Digit(c.Digit);
        // Columns of the outer edge, the tip of g and the point between, per side.
        struct Side {
            End Shape;
            int Outer, Tip, Point, Inner, GEdge;
            Diagonal UpperSeam, LowerSeam;
        };
        // Left and right sides in mirror columns. The upper seam of the left side, {15, 58, -1},
        // reaches column 7 at row 66, and its lower seam, {7, 58, +1}, reaches 15.
        const Side sides[] = {
            {c.Left, 7, 12, 11, 15, 16, {15, 58, -1}, {7, 58, +1}},
            {c.Right, 55, 50, 51, 47, 46, {47, 58, +1}, {55, 58, -1}},
        };
        for (const Side& s : sides) {
            switch (s.Shape) {
                // A pointed end has its tip lit at row 62 with a dark pixel beyond it, dark seams
                // at the inner column, and g's edge lit on rows 58 and 66.
                case End::Pointed:
                    EXPECT_TRUE(Lit(cell, s.Tip, 62));
                    EXPECT_FALSE(Lit(cell, s.Point, 62));
                    EXPECT_FALSE(Lit(cell, s.Outer, 62));
                    EXPECT_FALSE(Lit(cell, s.Inner, 58));
                    EXPECT_FALSE(Lit(cell, s.Inner, 66));
                    EXPECT_TRUE(Lit(cell, s.GEdge, 58));
                    EXPECT_TRUE(Lit(cell, s.GEdge, 66));
                    break;
                case End::MeetsUpper:
                    // One straight seam from the outer edge at row 66 up to the inner edge at row 58.
                    ExpectSeam(cell, s.UpperSeam, 58, 66, "upper vertical/g");
                    break;
                case End::MeetsLower: ExpectSeam(cell, s.LowerSeam, 58, 66, "lower vertical/g"); break;
            }
        }
    }
}

TEST(DigitCells, ZeroHasLongerPointsAndADarkMiddle) {
    const rawdib::Indexed4 zero = Digit(0);
    const rawdib::Indexed4 one = Digit(1);
    // The middle row is dark, because the 0 has no g.
    EXPECT_TRUE(Runs(zero, 62).empty());
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(Lit(zero, x, y), Lit(zero, 62 - x, y)) << "not mirror-symmetric " << Where(x, y);
    // The 1's verticals end in the ordinary points; the 0's reach closer to row 62.
    auto lastAbove = [](const rawdib::Indexed4& cell, int x) {
        int last = -1;
        for (int y = 7; y < 62; ++y)
            if (Lit(cell, x, y)) last = y;
        return last;
    };
    auto firstBelow = [](const rawdib::Indexed4& cell, int x) {
        for (int y = 63; y <= 116; ++y)
            if (Lit(cell, x, y)) return y;
        return -1;
    };
    int zeroPixels = 0, onePixels = 0;
    // Columns 47 to 55 cover the right verticals. Both lambdas return -1 for a column with nothing
    // lit in their range.
    for (int x = 47; x <= 55; ++x) {
        EXPECT_GE(lastAbove(zero, x), lastAbove(one, x)) << "column " << x;
        EXPECT_LE(firstBelow(zero, x), firstBelow(one, x)) << "column " << x;
        for (int y = 50; y <= 75; ++y) {
            zeroPixels += Lit(zero, x, y);
            onePixels += Lit(one, x, y);
        }
    }
    for (int x : {47, 55}) {
        EXPECT_GT(lastAbove(zero, x), lastAbove(one, x)) << "column " << x;
        EXPECT_LT(firstBelow(zero, x), firstBelow(one, x)) << "column " << x;
    }
    EXPECT_GT(zeroPixels, onePixels);
    // The right verticals come within one row of the dark middle row 62.
    EXPECT_TRUE(Lit(zero, 51, 61) && Lit(zero, 51, 63));
}

TEST(DigitCells, MinusIsTheMiddleBarOfTheEight) {
    const rawdib::Indexed4 minus = Cell(kMinusId);
    const rawdib::Indexed4 eight = Digit(8);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int d = std::abs(y - 62);
            // A hexagon around row 62: at distance d from it, g spans 12 + d to 50 - d. Row 58 (d
            // = 4) gives 16 to 46, the same as the 8's g run.
            const bool inG = y >= 58 && y <= 66 && x >= 12 + d && x <= 50 - d;
            ASSERT_EQ(Lit(minus, x, y), inG) << Where(x, y);
            if (inG) {
                ASSERT_TRUE(Lit(eight, x, y)) << "8 " << Where(x, y);
            }
        }
    }
}

// The bounds start inverted (Left 1000 past Right -1), so the first lit pixel sets all four, and a
// region with nothing lit keeps these defaults.
struct Box {
    int Left = 1000, Top = 1000, Right = -1, Bottom = -1;
    bool operator==(const Box&) const = default;
    // Lets gtest print a box when an equality check fails.
    friend std::ostream& operator<<(std::ostream& out, const Box& b) {
        return out << "columns " << b.Left << ".." << b.Right << ", rows " << b.Top << ".." << b.Bottom;
    }
};

// The smallest box holding every lit pixel of rows fromRow to toRow, across all columns.
Box LitBox(const rawdib::Indexed4& cell, int fromRow, int toRow) {
    Box box;
    for (int y = fromRow; y <= toRow; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (Lit(cell, x, y)) {
                box.Left = std::min(box.Left, x);
                box.Right = std::max(box.Right, x);
                box.Top = std::min(box.Top, y);
                box.Bottom = std::max(box.Bottom, y);
            }
    return box;
}

// A filled disc: one run per row, widening to the middle and narrowing after it.
void ExpectDisc(const rawdib::Indexed4& cell, const Box& box) {
    int previousWidth = 0;
    bool narrowing = false;
    for (int y = box.Top; y <= box.Bottom; ++y) {
        const auto runs = Runs(cell, y);
        ASSERT_EQ(runs.size(), 1u) << "row " << y;
        const int width = runs[0].second - runs[0].first + 1;
        EXPECT_EQ(runs[0].first - box.Left, box.Right - runs[0].second) << "not centred, row " << y;
        if (width < previousWidth) narrowing = true;
        if (narrowing) {
            EXPECT_LE(width, previousWidth) << "row " << y;
        }
        previousWidth = width;
    }
    EXPECT_EQ(Runs(cell, (box.Top + box.Bottom) / 2)[0], std::make_pair(box.Left, box.Right));
}

TEST(DigitCells, PointAndColonAreDiscsInTheirPlaces) {
    // Boxes are Left, Top, Right, Bottom. The point's disc is columns 25 to 39 by rows 106 to 121
    // (15 x 16). The colon's upper disc sits one column further left.
    const Box lower{25, 106, 39, 121};
    const Box upper{24, 67, 38, 82};
    const rawdib::Indexed4 point = Cell(kPointId);
    EXPECT_EQ(LitBox(point, 0, kHeight - 1), lower);
    ExpectDisc(point, lower);

    const rawdib::Indexed4 colon = Cell(kColonId);
    // Row 94 splits the colon cell between its two discs.
    EXPECT_EQ(LitBox(colon, 0, 94), upper);
    EXPECT_EQ(LitBox(colon, 95, kHeight - 1), lower);
    ExpectDisc(colon, upper);
    ExpectDisc(colon, lower);
    // Both discs have the point's shape.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 15; ++x) {
            EXPECT_EQ(Lit(colon, 25 + x, 106 + y), Lit(point, 25 + x, 106 + y)) << Where(25 + x, 106 + y);
            EXPECT_EQ(Lit(colon, 24 + x, 67 + y), Lit(point, 25 + x, 106 + y)) << Where(24 + x, 67 + y);
        }
}

TEST(DigitCells, BlankIsAllBlack) {
    const rawdib::Indexed4 blank = Cell(kBlankId);
    int lit = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) lit += blank.Index(x, y) != 0;
    EXPECT_EQ(lit, 0);
    // Checks that the cell is still the full 63 x 126, so the all-black count covers every pixel.
    EXPECT_EQ(blank.Width() * blank.Height(), kWidth * kHeight);
}

TEST(DigitCells, DecodedCellsMatchTheStoredPixelsAndTileTheDisplay) {
    // Eight cells side by side, as the display lays out "12:34:56".
    const int text[8] = {101, 102, kColonId, 103, 104, kColonId, 105, 106};
    int rowWidth = 0;
    for (int id : text) {
        const ResourceBlob blob = rawdib::Need(FindBitmapResource(id));
        const std::optional<DibImage> image = DecodeDib(blob.Data, blob.Size);
        ASSERT_TRUE(image.has_value()) << "id " << id;
        ASSERT_EQ(image->Height, kHeight);
        rowWidth += image->Width;
    }
    // Six digits and two colons, each 63 wide: 8 * 63 = 504.
    EXPECT_EQ(rowWidth, 504);

    for (int id = 100; id <= 113; ++id) {
        const rawdib::Indexed4 cell = Cell(id);
        // Decodes the blob that the cell was read from, so both views describe the same bytes.
        const std::optional<DibImage> image = DecodeDib(cell.Blob.Data, cell.Blob.Size);
        ASSERT_TRUE(image.has_value());
        ASSERT_EQ(image->Width, kWidth);
        ASSERT_EQ(image->Pixels.size(), static_cast<std::size_t>(kWidth * kHeight));
        ASSERT_EQ(image->Indexes.size(), image->Pixels.size());
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // Decoded pixels are stored row by row from the top, 63 to a row.
                const std::size_t at = static_cast<std::size_t>(y * kWidth + x);
                ASSERT_EQ(image->Indexes[at], cell.Index(x, y)) << "id " << id << " " << Where(x, y);
                ASSERT_EQ(image->Pixels[at], Lit(cell, x, y) ? 0xFF00FF00u : 0xFF000000u);
            }
    }
}

}  // namespace
