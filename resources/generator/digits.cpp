// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The display cells: seven-segment digits, blank, decimal point, minus and colon.
//
// Every segment is the set of pixels between straight edges: rows or columns for its
// long sides and 45-degree lines (constant x + y or x - y) for its cut ends. Two
// segments that meet use neighbouring diagonals, leaving the diagonal between them
// black; that is the one-pixel seam, and it stays black whether or not both are lit.

#include <cstdlib>
#include <string_view>

#include "picture.h"

namespace resgen {
namespace {

constexpr int kCellWidth = 63;
constexpr int kCellHeight = 126;

// How the end of a vertical segment next to the middle row 62 is shaped.
enum class MiddleEnd {
    Point,      // 45-degree point fitting the pointed end of g (and the vertical below/above)
    RunOn,      // runs on to a slanted end of g, like a corner of the frame
    LongPoint,  // steeper, longer point; used where g is dark and all four verticals are lit
};

// How one end of g is shaped.
enum class GEnd {
    Point,       // hexagon point between two verticals
    MeetsUpper,  // 45-degree slant meeting the vertical above it (f or b)
    MeetsLower,  // 45-degree slant meeting the vertical below it (e or c)
};

struct Shape {
    bool A = false, B = false, C = false, D = false, E = false, F = false, G = false;
    MiddleEnd FEnd = MiddleEnd::Point, EEnd = MiddleEnd::Point;
    MiddleEnd BEnd = MiddleEnd::Point, CEnd = MiddleEnd::Point;
    GEnd GLeft = GEnd::Point, GRight = GEnd::Point;
};

Shape ShapeOf(std::string_view litSegments) {
    Shape s;
    for (char segment : litSegments) {
        switch (segment) {
            case 'a': s.A = true; break;
            case 'b': s.B = true; break;
            case 'c': s.C = true; break;
            case 'd': s.D = true; break;
            case 'e': s.E = true; break;
            case 'f': s.F = true; break;
            case 'g': s.G = true; break;
            default: std::abort();
        }
    }
    if (s.G) {
        // A side with exactly one lit vertical bends g towards it, so the lit strokes
        // read as one continuous corner instead of a point aimed at nothing.
        if (s.F != s.E) {
            s.GLeft = s.F ? GEnd::MeetsUpper : GEnd::MeetsLower;
            (s.F ? s.FEnd : s.EEnd) = MiddleEnd::RunOn;
        }
        if (s.B != s.C) {
            s.GRight = s.B ? GEnd::MeetsUpper : GEnd::MeetsLower;
            (s.B ? s.BEnd : s.CEnd) = MiddleEnd::RunOn;
        }
    } else if (s.B && s.C && s.E && s.F) {
        // Without g the middle would gape; longer points close the gap to the seam row.
        s.FEnd = s.EEnd = s.BEnd = s.CEnd = MiddleEnd::LongPoint;
    }
    return s;
}

// Longer point with its tip on the column `tip`: one row shorter every two columns.
int LongPointReach(int x, int tip) { return (std::abs(x - tip) + 1) / 2; }

bool InA(int x, int y) { return y >= 6 && y <= 14 && x - y >= 2 && x + y <= 60; }
bool InD(int x, int y) { return y >= 109 && y <= 117 && x + y >= 125 && x - y <= -63; }

bool InF(int x, int y, MiddleEnd end) {
    if (x < 7 || x > 15 || x - y > 0) return false;
    switch (end) {
        case MiddleEnd::Point: return x + y <= 72 && y - x <= 50;
        case MiddleEnd::RunOn: return x + y <= 72;
        case MiddleEnd::LongPoint: return y <= 61 - LongPointReach(x, 11);
    }
    return false;
}

bool InE(int x, int y, MiddleEnd end) {
    if (x < 7 || x > 15 || x + y > 123) return false;
    switch (end) {
        case MiddleEnd::Point: return x - y <= -52 && x + y >= 74;
        case MiddleEnd::RunOn: return x - y <= -52;
        case MiddleEnd::LongPoint: return y >= 63 + LongPointReach(x, 11);
    }
    return false;
}

bool InB(int x, int y, MiddleEnd end) {
    if (x < 47 || x > 55 || x + y < 62) return false;
    switch (end) {
        case MiddleEnd::Point: return x - y >= -10 && x + y <= 112;
        case MiddleEnd::RunOn: return x - y >= -10;
        case MiddleEnd::LongPoint: return y <= 61 - LongPointReach(x, 51);
    }
    return false;
}

bool InC(int x, int y, MiddleEnd end) {
    if (x < 47 || x > 55 || x - y < -61) return false;
    switch (end) {
        case MiddleEnd::Point: return x + y >= 114 && y - x >= 12;
        case MiddleEnd::RunOn: return x + y >= 114;
        case MiddleEnd::LongPoint: return y >= 63 + LongPointReach(x, 51);
    }
    return false;
}

bool InG(int x, int y, GEnd left, GEnd right) {
    if (y < 58 || y > 66) return false;
    // Left end: upper edge x + y >= 74 faces f, lower edge x - y >= -50 faces e.
    const bool upperLeft = x + y >= 74;
    const bool lowerLeft = x - y >= -50;
    // Right end: upper edge x - y <= -12 faces b, lower edge x + y <= 112 faces c.
    const bool upperRight = x - y <= -12;
    const bool lowerRight = x + y <= 112;
    const bool leftOk = left == GEnd::Point ? upperLeft && lowerLeft : left == GEnd::MeetsUpper ? upperLeft : lowerLeft;
    const bool rightOk = right == GEnd::Point        ? upperRight && lowerRight
                         : right == GEnd::MeetsUpper ? upperRight
                                                     : lowerRight;
    return leftOk && rightOk && x >= 8 && x <= 54;
}

bool Lit(const Shape& s, int x, int y) {
    return (s.A && InA(x, y)) || (s.D && InD(x, y)) || (s.F && InF(x, y, s.FEnd)) || (s.E && InE(x, y, s.EEnd)) ||
           (s.B && InB(x, y, s.BEnd)) || (s.C && InC(x, y, s.CEnd)) || (s.G && InG(x, y, s.GLeft, s.GRight));
}

IndexedPicture DrawSegments(std::string_view litSegments) {
    const Shape shape = ShapeOf(litSegments);
    IndexedPicture cell(kCellWidth, kCellHeight, kBlack);
    for (int y = 0; y < kCellHeight; ++y)
        for (int x = 0; x < kCellWidth; ++x)
            if (Lit(shape, x, y)) cell.At(x, y) = kLime;
    return cell;
}

// A filled disc 15 x 16 pixels with its top-left corner at (left, top): the ellipse
// through the outer edges of that box, taken at pixel centres.
void DrawDisc(IndexedPicture& cell, int left, int top) {
    constexpr double kRadiusX = 7.5;
    constexpr double kRadiusY = 8.0;
    for (int dy = 0; dy < 16; ++dy) {
        for (int dx = 0; dx < 15; ++dx) {
            const double u = (dx + 0.5 - kRadiusX) / kRadiusX;
            const double v = (dy + 0.5 - kRadiusY) / kRadiusY;
            if (u * u + v * v <= 1.0) cell.At(left + dx, top + dy) = kLime;
        }
    }
}

}  // namespace

std::vector<IndexedPicture> DrawDigitCells() {
    constexpr std::string_view kDigitSegments[10] = {
        "abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg",
    };
    std::vector<IndexedPicture> cells;
    for (std::string_view segments : kDigitSegments) cells.push_back(DrawSegments(segments));

    cells.emplace_back(kCellWidth, kCellHeight, kBlack);  // blank

    IndexedPicture point(kCellWidth, kCellHeight, kBlack);
    DrawDisc(point, 25, 106);
    cells.push_back(point);

    cells.push_back(DrawSegments("g"));  // minus: g alone, pointed at both ends as in the 8

    IndexedPicture colon(kCellWidth, kCellHeight, kBlack);
    DrawDisc(colon, 24, 67);
    DrawDisc(colon, 25, 106);
    cells.push_back(colon);
    return cells;
}

}  // namespace resgen
