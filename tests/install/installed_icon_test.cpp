// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The installed hicolor icons are the program icon: enlarged by whole factors pixel for
// pixel, each icon pixel a solid square; at the other sizes a faithful blend that still
// fills the canvas. The PNG files are read by Qt's decoder (libpng), which rejects a file whose
// chunk or zlib checksums are wrong.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "resources/dib.h"
#include "resources/resources.h"

namespace {

const DibImage& ProgramIcon() {
    static const DibImage icon = [] {
        const std::optional<ResourceBlob> blob = FindNamedResource("MAINICON");
        if (!blob) return DibImage{};
        return DecodeDib(blob->Data, blob->Size).value_or(DibImage{});
    }();
    return icon;
}

std::uint32_t IconPixel(int x, int y) {
    const DibImage& icon = ProgramIcon();
    return icon.Pixels[static_cast<std::size_t>(y * icon.Width + x)];
}

QImage InstalledIcon(int size) {
    const QString path = QStringLiteral(PULTINO_INSTALL_PREFIX "/" PULTINO_INSTALL_DATADIR
                                                               "/icons/hicolor/%1x%1/apps/" PULTINO_DESKTOP_ID ".png")
                             .arg(size);
    QImage image(path);
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}

std::string Hex(std::uint32_t argb) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", argb);
    return text;
}

TEST(InstalledIcon, TheEmbeddedIconIsThirtyTwoSquareAndOpaque) {
    const DibImage& icon = ProgramIcon();
    ASSERT_EQ(icon.Width, 32);
    ASSERT_EQ(icon.Height, 32);
    for (std::uint32_t p : icon.Pixels) ASSERT_EQ(p >> 24, 0xFFu);
}

struct WholeFactor {
    int Size;
    int Factor;
};

class WholeFactorIcon : public ::testing::TestWithParam<WholeFactor> {};

TEST_P(WholeFactorIcon, EveryIconPixelIsASolidSquareOfItsColour) {
    const auto [size, factor] = GetParam();
    ASSERT_EQ(ProgramIcon().Width, 32);
    const QImage image = InstalledIcon(size);
    ASSERT_FALSE(image.isNull()) << "cannot read the " << size << " icon";
    ASSERT_EQ(image.width(), size);
    ASSERT_EQ(image.height(), size);
    int wrong = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const std::uint32_t expected = IconPixel(x / factor, y / factor);
            const std::uint32_t actual = image.pixel(x, y);
            if (actual != expected && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << Hex(actual) << ", icon pixel " << x / factor
                              << "," << y / factor << " is " << Hex(expected);
        }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WholeFactorIcon,
                         ::testing::Values(WholeFactor{32, 1}, WholeFactor{64, 2}, WholeFactor{128, 4},
                                           WholeFactor{256, 8}),
                         [](const auto& info) { return "Size" + std::to_string(info.param.Size); });

// The other sizes fill their whole canvas too: no transparent border. Each pixel is
// a blend of the icon pixels it covers: exactly one of them where it lies inside one,
// else between the darkest and the brightest of them, channel by channel.
class BlendedIcon : public ::testing::TestWithParam<int> {};

TEST_P(BlendedIcon, EveryPixelBlendsTheIconPixelsItCovers) {
    const int size = GetParam();
    ASSERT_EQ(ProgramIcon().Width, 32);
    const QImage image = InstalledIcon(size);
    ASSERT_FALSE(image.isNull()) << "cannot read the " << size << " icon";
    ASSERT_EQ(image.size(), QSize(size, size));
    int wrong = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The icon pixels under this one: from floor(x * 32 / size) up to, not
            // including, ceil((x + 1) * 32 / size).
            const int left = x * 32 / size, right = ((x + 1) * 32 + size - 1) / size;
            const int top = y * 32 / size, bottom = ((y + 1) * 32 + size - 1) / size;
            const std::uint32_t actual = image.pixel(x, y);
            bool right_blend = qAlpha(actual) == 0xFF;
            for (int shift : {0, 8, 16}) {
                int low = 255, high = 0;
                for (int sy = top; sy < bottom; ++sy)
                    for (int sx = left; sx < right; ++sx) {
                        const int c = static_cast<int>((IconPixel(sx, sy) >> shift) & 0xFF);
                        low = std::min(low, c);
                        high = std::max(high, c);
                    }
                const int c = static_cast<int>((actual >> shift) & 0xFF);
                right_blend = right_blend && c >= low && c <= high;
            }
            if (!right_blend && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << Hex(actual) << ", no blend of icon pixels "
                              << left << ".." << right - 1 << "," << top << ".." << bottom - 1;
        }
    EXPECT_EQ(wrong, 0);
}

// Scaling keeps the picture's balance: the mean colour of the whole icon stays that of
// the original, so no part is lost or blown up.
TEST_P(BlendedIcon, KeepsTheMeanColourOfTheIcon) {
    const int size = GetParam();
    ASSERT_EQ(ProgramIcon().Width, 32);
    const QImage image = InstalledIcon(size);
    ASSERT_FALSE(image.isNull());
    for (int shift : {0, 8, 16}) {
        double original = 0, scaled = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) original += (IconPixel(x, y) >> shift) & 0xFF;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) scaled += (image.pixel(x, y) >> shift) & 0xFF;
        EXPECT_NEAR(scaled / (size * size), original / (32 * 32), 1.5) << "channel at bit " << shift;
    }
}

// What makes the icon recognisable survives at the smallest sizes: the dark edge of the
// green tile, the light corner behind the curl, and the white top edge of the
// calculator's display standing out from the green.
TEST_P(BlendedIcon, TheTileTheCurlAndTheCalculatorRemainVisible) {
    const int size = GetParam();
    const QImage image = InstalledIcon(size);
    ASSERT_FALSE(image.isNull());
    const QRgb topLeft = image.pixel(0, 0);
    EXPECT_LT(qRed(topLeft), 0x40);
    EXPECT_GT(qGreen(topLeft), qRed(topLeft) + 0x20) << Hex(topLeft);
    const QRgb corner = image.pixel(size - 1, size - 1);
    EXPECT_GT(qRed(corner), 0xC0) << Hex(corner);
    EXPECT_GT(qBlue(corner), 0xC0) << Hex(corner);
    // The row holding most of the display's top edge (icon row 5), in the middle of the
    // calculator, against the plain tile left of the calculator (icon pixel 3,16).
    const QRgb edge = image.pixel(size / 2, 11 * size / 64);
    const QRgb tile = image.pixel(3 * size / 32, size / 2);
    EXPECT_GE(qRed(edge), 0x60) << "display edge " << Hex(edge);
    EXPECT_GT(qRed(edge), qRed(tile) + 0x40) << "display edge " << Hex(edge) << " against " << Hex(tile);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BlendedIcon, ::testing::Values(16, 22, 24, 48),
                         [](const auto& info) { return "Size" + std::to_string(info.param); });

}  // namespace
