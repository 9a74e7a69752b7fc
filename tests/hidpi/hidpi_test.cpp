// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The real main window at the device pixel ratio the test is started with
// (QT_SCALE_FACTOR): the window is drawn at the ratio, and the display's cells stay
// pixel art, without blended colours.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "calculator/form1.h"
#include "framework/qt/widget_handle.h"
#include "resources/dib.h"
#include "resources/resources.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/main_window_test.h"

namespace {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kLime = 0xFF00FF00;

// The ratio the test was started with; 1 without QT_SCALE_FACTOR.
double ExpectedRatio() {
    const char* factor = std::getenv("QT_SCALE_FACTOR");
    return factor && *factor ? std::atof(factor) : 1.0;
}

// The picture of the whole row of cells as the display should show `text`, one logical
// pixel per entry, taken from the embedded cell images.
struct LogicalRow {
    int Width = 0;
    int Height = TDigit::CellHeight;
    std::vector<QRgb> Pixels;
    QRgb At(int x, int y) const { return Pixels[static_cast<std::size_t>(y * Width + x)]; }
};

std::optional<LogicalRow> RowFor(const std::string& text) {
    LogicalRow row;
    row.Width = TDigit::CellWidth * static_cast<int>(text.size());
    row.Pixels.resize(static_cast<std::size_t>(row.Width * row.Height));
    for (std::size_t cell = 0; cell < text.size(); ++cell) {
        const std::optional<ResourceBlob> blob = FindBitmapResource(100 + TDigit::ImageIndexOf(text[cell]));
        if (!blob) return std::nullopt;
        const std::optional<DibImage> image = DecodeDib(blob->Data, blob->Size);
        if (!image || image->Width != TDigit::CellWidth || image->Height != TDigit::CellHeight) return std::nullopt;
        for (int y = 0; y < row.Height; ++y)
            for (int x = 0; x < TDigit::CellWidth; ++x)
                row.Pixels[static_cast<std::size_t>(y * row.Width + static_cast<int>(cell) * TDigit::CellWidth + x)] =
                    image->Pixels[static_cast<std::size_t>(y * TDigit::CellWidth + x)];
    }
    return row;
}

std::string Hex(QRgb c) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", c);
    return text;
}

class MainWindowAtRatio : public MainWindowTest {
protected:
    QWidget* DisplayWidget() const { return NativeWidget(f->Digit1); }
    QLineEdit* EntryField() const { return qobject_cast<QLineEdit*>(NativeWidget(f->Edit1)); }

    // The display in device pixels.
    QImage GrabDisplay() const {
        const QPixmap pixmap = DisplayWidget()->grab();
        EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), ExpectedRatio());
        return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    }

    void ShowNumber(const char* format, double value) {
        f->Digit1->SetFormatstring(format);
        f->Digit1->SetDisplayOn(true);
        f->Digit1->SetValue(value);
        QCoreApplication::processEvents();
    }

    const StoppedClock clock{{12, 34, 56}};
};

struct Shown {
    const char* Format;
    double Value;
    const char* Cells;
};

// Between them every cell image: the ten digits, blank, comma and minus.
const Shown kShownNumbers[] = {
    {"8.2F", -1234.56, "-1234,56"},
    {"8.1F", 67890.5, " 67890,5"},
    {"8.0F", 0, "       0"},
};

TEST_F(MainWindowAtRatio, TheWholeWindowIsDrawnAtTheRatio) {
    const double ratio = ExpectedRatio();
    QWidget* window = NativeWidget(f)->window();
    EXPECT_DOUBLE_EQ(window->devicePixelRatioF(), ratio);
    const QPixmap pixmap = window->grab();
    EXPECT_EQ(pixmap.width(), static_cast<int>(std::ceil(window->width() * ratio)));
    EXPECT_EQ(pixmap.height(), static_cast<int>(std::ceil(window->height() * ratio)));
    EXPECT_EQ(f->Digit1->Width(), 8 * TDigit::CellWidth);
}

// At a whole ratio every pixel of a cell image becomes a ratio x ratio block of its own
// colour; at any other ratio each device pixel still takes the colour of one image
// pixel close by, never a mixture of two.
TEST_F(MainWindowAtRatio, DisplayCellsShowOnlyTheirImagesPixels) {
    const double ratio = ExpectedRatio();
    const bool whole = ratio == std::floor(ratio);
    for (const Shown& shown : kShownNumbers) {
        SCOPED_TRACE(shown.Cells);
        ShowNumber(shown.Format, shown.Value);
        ASSERT_EQ(f->Digit1->VisibleText(), shown.Cells);
        const std::optional<LogicalRow> row = RowFor(shown.Cells);
        ASSERT_TRUE(row);
        const QImage image = GrabDisplay();
        ASSERT_EQ(image.width(), static_cast<int>(std::ceil(row->Width * ratio)));
        ASSERT_EQ(image.height(), static_cast<int>(std::ceil(row->Height * ratio)));

        int wrong = 0;
        long lime = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb actual = image.pixel(x, y);
                if (actual == kLime) ++lime;
                bool right = false;
                if (whole) {
                    right = actual == row->At(x / static_cast<int>(ratio), y / static_cast<int>(ratio));
                } else {
                    const int sx = static_cast<int>(x / ratio);
                    const int sy = static_cast<int>(y / ratio);
                    for (int dy = -1; dy <= 1 && !right; ++dy)
                        for (int dx = -1; dx <= 1 && !right; ++dx) {
                            const int nx = sx + dx;
                            const int ny = sy + dy;
                            right =
                                nx >= 0 && ny >= 0 && nx < row->Width && ny < row->Height && actual == row->At(nx, ny);
                        }
                }
                if (!right && ++wrong <= 5) ADD_FAILURE() << "device pixel " << x << "," << y << " is " << Hex(actual);
            }
        EXPECT_EQ(wrong, 0);

        long imageLime = 0;
        for (QRgb p : row->Pixels) imageLime += p == kLime;
        ASSERT_GT(imageLime, 0);
        // At a whole ratio each lime image pixel is exactly ratio^2 device pixels. At 1.5
        // an image pixel gets one or two device pixels a side, depending on where it
        // falls, so the lime area only averages ratio^2: within a few per cent.
        if (whole)
            EXPECT_EQ(static_cast<double>(lime), imageLime * ratio * ratio);
        else
            EXPECT_NEAR(static_cast<double>(lime), imageLime * ratio * ratio, imageLime * ratio * ratio * 0.05);
    }
}

TEST_F(MainWindowAtRatio, TheClockShowsOnlyBlackAndLime) {
    f->Digit1->SetInterval(1);
    f->SpeedButton8Click(Clock());  // to number mode
    f->SpeedButton8Click(Clock());  // and back to the clock, with its first tick due at once
    ASSERT_FALSE(f->Digit1->DisplayOn());
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->Digit1->VisibleText() == "12:34:56"; }, 5000));
    const QImage image = GrabDisplay();
    int other = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (p != kBlack && p != kLime && ++other <= 5) ADD_FAILURE() << x << "," << y << " is " << Hex(p);
        }
    EXPECT_EQ(other, 0);
}

// The clock and globe pictures are pixel pictures like the display: drawn at the ratio
// by repeating their pixels, they add no colour to the button that neither the picture
// nor the button without it has; smoothed, they would add dozens of blends.
TEST_F(MainWindowAtRatio, TheButtonPicturesAddNoColourOfTheirOwn) {
    for (TSpeedButton* speedButton : {f->SpeedButton8, f->SpeedButton14}) {
        auto* button = qobject_cast<QToolButton*>(NativeWidget(speedButton));
        ASSERT_NE(button, nullptr);
        SCOPED_TRACE(button->objectName().toStdString());
        const QIcon icon = button->icon();
        std::set<QRgb> pictureColours;
        const QImage picture = icon.pixmap(button->iconSize(), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(picture.size(), button->iconSize());
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qAlpha(picture.pixel(x, y)) == 255) pictureColours.insert(picture.pixel(x, y));
        ASSERT_GT(pictureColours.size(), 2u);

        const QPixmap drawn = button->grab();
        EXPECT_DOUBLE_EQ(drawn.devicePixelRatio(), ExpectedRatio());
        button->setIcon(QIcon());
        const QImage without = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        button->setIcon(icon);
        std::set<QRgb> allowed(pictureColours);
        for (int y = 0; y < without.height(); ++y)
            for (int x = 0; x < without.width(); ++x) allowed.insert(without.pixel(x, y) | 0xFF000000);

        const QImage with = drawn.toImage().convertToFormat(QImage::Format_RGB32);
        std::set<QRgb> added;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                if (!allowed.count(with.pixel(x, y) | 0xFF000000)) added.insert(with.pixel(x, y));
        EXPECT_TRUE(added.empty()) << added.size() << " colours of neither, such as " << Hex(*added.begin());
        // And the picture is there, larger by the ratio.
        std::set<QRgb> shown;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                if (pictureColours.count(with.pixel(x, y) | 0xFF000000)) shown.insert(with.pixel(x, y) | 0xFF000000);
        EXPECT_GE(shown.size(), pictureColours.size() - 1);
    }
}

}  // namespace
