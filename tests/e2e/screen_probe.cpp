// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads back from the X screen what the calculator shows, for the end-to-end test:
//   screen_probe display <screenshot> <x> <y>
//       prints the characters in the eight display cells whose top-left corner lies
//       within a few pixels of x,y (a window frame or panel bevel may shift it), each
//       cell matched exactly against the program's own cell images; fails when a cell
//       matches none of them.
//   screen_probe icon <xprop output>
//       checks that the _NET_WM_ICON property printed by xprop holds the program icon
//       at 32 x 32, pixel for pixel.

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "resources/dib.h"
#include "resources/resources.h"

namespace {

constexpr int kCells = 8;
constexpr int kCellWidth = 63;
constexpr int kImageCount = 14;
constexpr int kSearch = 6;
const char kCharacters[kImageCount + 1] = "0123456789 ,-:";

std::optional<DibImage> Decode(std::optional<ResourceBlob> blob) {
    if (!blob) return std::nullopt;
    return DecodeDib(blob->Data, blob->Size);
}

bool CellMatches(const QImage& screen, int left, int top, const DibImage& cell) {
    if (left < 0 || top < 0 || left + cell.Width > screen.width() || top + cell.Height > screen.height()) return false;
    for (int y = 0; y < cell.Height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(screen.constScanLine(top + y)) + left;
        for (int x = 0; x < cell.Width; ++x)
            if ((line[x] | 0xFF000000u) != cell.Pixels[static_cast<std::size_t>(y * cell.Width + x)]) return false;
    }
    return true;
}

int Display(const char* screenshot, int x0, int y0) {
    std::vector<DibImage> cells;
    for (int i = 0; i < kImageCount; ++i) {
        std::optional<DibImage> cell = Decode(FindBitmapResource(100 + i));
        if (!cell) {
            std::fprintf(stderr, "screen_probe: cell image %d missing\n", i);
            return 2;
        }
        cells.push_back(std::move(*cell));
    }
    QImage screen(QString::fromLocal8Bit(screenshot));
    if (screen.isNull()) {
        std::fprintf(stderr, "screen_probe: cannot read %s\n", screenshot);
        return 2;
    }
    screen = screen.convertToFormat(QImage::Format_RGB32);
    for (int dy = -kSearch; dy <= kSearch; ++dy)
        for (int dx = -kSearch; dx <= kSearch; ++dx) {
            std::string text;
            for (int k = 0; k < kCells; ++k) {
                int found = -1;
                for (int i = 0; i < kImageCount && found < 0; ++i)
                    if (CellMatches(screen, x0 + dx + k * kCellWidth, y0 + dy, cells[static_cast<std::size_t>(i)]))
                        found = i;
                if (found < 0) break;
                text += kCharacters[found];
            }
            if (static_cast<int>(text.size()) == kCells) {
                std::printf("%s\n", text.c_str());
                return 0;
            }
        }
    std::fprintf(stderr, "screen_probe: no display of %d cells near %d,%d\n", kCells, x0, y0);
    return 1;
}

int Icon(const char* xpropOutput) {
    const std::optional<DibImage> icon = Decode(FindNamedResource("MAINICON"));
    if (!icon) {
        std::fprintf(stderr, "screen_probe: program icon missing\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(xpropOutput));
    if (!file.open(QIODevice::ReadOnly)) return 2;
    const QString text = QString::fromLatin1(file.readAll());
    const int equals = text.indexOf(QLatin1Char('='));
    if (!text.startsWith(QLatin1String("_NET_WM_ICON")) || equals < 0) {
        std::fprintf(stderr, "screen_probe: the window has no _NET_WM_ICON\n");
        return 1;
    }
    std::vector<unsigned long> values;
    for (const QString& item :
         text.mid(equals + 1).split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts))
        values.push_back(item.toULong());
    // The property is a list of width, height and width x height ARGB values.
    for (std::size_t at = 0; at + 2 <= values.size();) {
        const unsigned long width = values[at];
        const unsigned long height = values[at + 1];
        const std::size_t count = width * height;
        if (at + 2 + count > values.size()) break;
        if (width == 32 && height == 32) {
            int wrong = 0;
            for (std::size_t i = 0; i < count; ++i)
                if (values[at + 2 + i] != icon->Pixels[i]) ++wrong;
            if (wrong == 0) {
                std::printf("32x32 window icon is the program icon\n");
                return 0;
            }
            std::fprintf(stderr, "screen_probe: %d of 1024 pixels of the 32x32 window icon differ\n", wrong);
            return 1;
        }
        at += 2 + count;
    }
    std::fprintf(stderr, "screen_probe: _NET_WM_ICON holds no 32x32 image\n");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "display" && argc == 5) return Display(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    if (command == "icon" && argc == 3) return Icon(argv[2]);
    std::fprintf(stderr, "usage: screen_probe display <screenshot> <x> <y> | icon <xprop output>\n");
    return 2;
}
