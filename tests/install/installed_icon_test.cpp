// The installed hicolor icons are the program icon, pixel for pixel: enlarged only by
// whole factors, each icon pixel a solid square, so a desktop shows it sharp at every
// size. The PNG files are read by Qt's decoder (libpng), which rejects a file whose
// chunk or zlib checksums are wrong.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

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
                                        "/icons/hicolor/%1x%1/apps/example.quarnholt.Pultino.png")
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
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << Hex(actual) << ", icon pixel "
                              << x / factor << "," << y / factor << " is " << Hex(expected);
        }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WholeFactorIcon,
                         ::testing::Values(WholeFactor{32, 1}, WholeFactor{64, 2}, WholeFactor{128, 4},
                                           WholeFactor{256, 8}),
                         [](const auto& info) { return "Size" + std::to_string(info.param.Size); });

// 48 is one and a half times 32: rather than blur the icon, it sits unscaled in the
// middle of a transparent 48 x 48 canvas.
TEST(InstalledIcon, FortyEightHoldsTheIconUnscaledInATransparentBorder) {
    ASSERT_EQ(ProgramIcon().Width, 32);
    const QImage image = InstalledIcon(48);
    ASSERT_FALSE(image.isNull()) << "cannot read the 48 icon";
    ASSERT_EQ(image.size(), QSize(48, 48));
    int wrong = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            const bool inside = x >= 8 && x < 40 && y >= 8 && y < 40;
            const std::uint32_t actual = image.pixel(x, y);
            const bool right = inside ? actual == IconPixel(x - 8, y - 8) : qAlpha(actual) == 0;
            if (!right && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << Hex(actual)
                              << (inside ? ", not the icon's" : ", not transparent");
        }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
