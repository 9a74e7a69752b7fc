// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "digit/digit.h"
#include "framework/forms.h"
#include "framework/qt/widget_handle.h"
#include "tests/support/gui_test_support.h"

namespace {

// Counts the paints, so a test can tell whether a write redrew the display.
class CountingDigit : public TDigit {
public:
    using TDigit::TDigit;
    int paints = 0;

protected:
    void Paint() override {
        ++paints;
        TDigit::Paint();
    }
};

// Fixture holding a 640 x 130 form with one counting display on it. SetUp ends the test if the
// window is never exposed, so grabs, screen reads and paint counts all run against a shown window.
class DigitTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetClientSize(640, 130);
        digit = new CountingDigit(form.get());
        digit->SetParent(form.get());
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(NativeWidget(form.get())));
    }
    // The widget is rendered afresh and converted to RGB32, so pixel() returns the same 0xAARRGGBB
    // layout that kLime and kBlack use.
    QImage Grab() { return NativeWidget(digit)->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // The clock tests wait for the display to read 12:34:56, and they move time on only by writing
    // clock.time.
    StoppedClock clock{{12, 34, 56}};
    std::unique_ptr<TForm> form;
    CountingDigit* digit = nullptr;
};

// Lime and black are the only two colours any cell may hold; the full scan in
// CellsAreDrawnFromTheImagesOfTheirCharacters checks this.
constexpr QRgb kLime = 0xFF00FF00;
constexpr QRgb kBlack = 0xFF000000;

// Every pixel of one cell must be black. Cell k starts at x = k * CellWidth, so with 63-pixel
// cells, cell 3 covers x 189 to 251.
bool CellIsBlack(const QImage& img, int cell) {
    for (int y = 0; y < TDigit::CellHeight; ++y)
        for (int x = 0; x < TDigit::CellWidth; ++x)
            if (img.pixel(cell * TDigit::CellWidth + x, y) != kBlack) return false;
    return true;
}

}  // namespace

// Digits map to images 0 to 9, comma and point share image 11, '-' is 12 and ':' is 13. Every
// other character, including bytes with the high bit set, falls to 10, the blank image.
TEST(DigitImageIndex, EachCharacterHasItsImage) {
    const std::string digits = "0123456789";
    for (int i = 0; i < 10; ++i) EXPECT_EQ(TDigit::ImageIndexOf(digits[i]), i);
    EXPECT_EQ(TDigit::ImageIndexOf(','), 11);
    EXPECT_EQ(TDigit::ImageIndexOf('.'), 11);
    EXPECT_EQ(TDigit::ImageIndexOf('-'), 12);
    EXPECT_EQ(TDigit::ImageIndexOf(':'), 13);
    // Streaming the character as an int names the failing byte, since tab and high bytes would
    // print unreadably.
    for (char c : std::string(" EAMPx+\t\x96\xFF")) EXPECT_EQ(TDigit::ImageIndexOf(c), 10) << static_cast<int>(c);
}

// Width is eight cells of 63, so 504. The value is 0 and the format "10.2F", yet ShownText is ten
// spaces, so construction does not format the value.
TEST_F(DigitTest, AfterConstructionEightBlankCellsInNumberMode) {
    EXPECT_EQ(digit->Width(), 504);
    EXPECT_EQ(digit->Height(), 126);
    EXPECT_EQ(digit->Digits(), 8);
    EXPECT_EQ(digit->Formatstring(), "10.2F");
    EXPECT_EQ(digit->Value(), 0);
    EXPECT_TRUE(digit->DisplayOn());
    EXPECT_EQ(digit->Interval(), 1000);
    EXPECT_EQ(digit->ShownText(), std::string(10, ' '));
    EXPECT_EQ(digit->ClockTimer()->Name(), "TimerFuerDigit");
    const QImage img = Grab();
    ASSERT_EQ(img.size(), QSize(504, 126));
    for (int cell = 0; cell < 8; ++cell) EXPECT_TRUE(CellIsBlack(img, cell)) << cell;
}

TEST_F(DigitTest, DigitsOutsideOneToTenAreIgnored) {
    struct Case {
        int digits;
        int expectedDigits;
        int expectedWidth;
    } cases[] = {{0, 8, 504}, {-1, 8, 504}, {11, 8, 504}, {10, 10, 630}, {1, 1, 63}, {8, 8, 504}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digits);
        // Resetting to 8 before each case makes an ignored count show as 8, not as the previous
        // case's count.
        digit->SetDigits(8);
        digit->SetDigits(c.digits);
        EXPECT_EQ(digit->Digits(), c.expectedDigits);
        EXPECT_EQ(digit->Width(), c.expectedWidth);
        EXPECT_EQ(digit->Height(), 126);
    }
}

// VisibleText is the first Digits characters of ShownText, which holds ten. For example, 123456789
// formats as "123456789," in ShownText, and only "12345678" shows. The decimal separator is a
// comma, and 0.125 shows as "0,13".
TEST_F(DigitTest, NumberTextsInCells) {
    digit->SetFormatstring("8.2F");
    struct Case {
        double value;
        const char* visible;
    } cases[] = {
        {0, "    0,00"},         {-0.5, "   -0,50"}, {1234.5, " 1234,50"},
        {123456789, "12345678"}, {1e20, "    1E20"}, {0.125, "    0,13"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        digit->SetValue(c.value);
        EXPECT_EQ(digit->VisibleText(), c.visible);
    }
    digit->SetValue(123456789);
    EXPECT_EQ(digit->ShownText(), "123456789,");
}

// The default "10.2F" fills all ten characters of ShownText, so eight cells cut off the last two
// decimals.
TEST_F(DigitTest, TheInitialTenWideFormatShowsItsFirstEightCharacters) {
    digit->SetValue(0);
    EXPECT_EQ(digit->ShownText(), "      0,00");
    EXPECT_EQ(digit->VisibleText(), "      0,");
}

TEST_F(DigitTest, CellsAreDrawnFromTheImagesOfTheirCharacters) {
    digit->SetFormatstring("8.2F");
    digit->SetValue(-0.5);  // "   -0,50"
    const QImage img = Grab();
    for (int cell = 0; cell < 3; ++cell) EXPECT_TRUE(CellIsBlack(img, cell)) << cell;
    // Cell 3 holds the minus, 4 the zero, 5 the decimal point, and 6 the five. Each probe checks
    // one lit and one unlit segment of its image.
    auto at = [&](int cell, int x, int y) { return img.pixel(cell * 63 + x, y); };
    EXPECT_EQ(at(3, 31, 62), kLime);  // minus: the middle bar
    EXPECT_EQ(at(3, 31, 10), kBlack);
    EXPECT_EQ(at(4, 31, 10), kLime);  // 0: top bar lit, middle unlit
    EXPECT_EQ(at(4, 31, 62), kBlack);
    EXPECT_EQ(at(5, 32, 113), kLime);  // the decimal point in a cell of its own
    EXPECT_EQ(at(5, 31, 10), kBlack);
    EXPECT_EQ(at(6, 31, 62), kLime);  // 5: middle bar lit, upper right unlit
    EXPECT_EQ(at(6, 51, 34), kBlack);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            ASSERT_TRUE(p == kLime || p == kBlack) << x << "," << y;
        }
}

// grabWindow reads the window's backing store, so a cell that a partial redraw left stale would
// differ from the fresh Grab. Going 88888888 to 1 to -40 first lights every segment, then blanks
// most cells, then changes some again.
TEST_F(DigitTest, RedrawingOnlyChangedCellsKeepsTheScreenRight) {
    // Read what the window really holds (its backing store), not a fresh rendering.
    auto screenCells = [&] {
        QWidget* window = NativeWidget(form.get());
        return window->screen()
            ->grabWindow(window->winId(), 0, 0, 504, 126)
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    digit->SetFormatstring("8.0F");
    digit->SetValue(88888888);
    digit->SetValue(1);
    digit->SetValue(-40);
    EXPECT_EQ(digit->VisibleText(), "     -40");
    const QImage shown = screenCells();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown, Grab());
}

// Records the region of each paint the display gets.
class PaintRegions : public QObject {
public:
    std::vector<QRegion> regions;
    // Records the region of each paint event the display receives.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) regions.push_back(static_cast<QPaintEvent*>(event)->region());
        // Returning false lets the widget still handle each event; the filter only watches.
        return false;
    }
};

// A change of text repaints the cells from the first to the last that changed, in one
// paint, and no others (a clock tick usually changes one cell of the eight); a cell left
// unchanged between two changed ones is drawn again with its own picture, which costs
// less than a paint of two separate rectangles.
TEST_F(DigitTest, OnlyTheSpanOfChangedCellsIsRepainted) {
    struct Case {
        double From, To;
        std::vector<int> Cells;  // the cells repainted
    };
    // From 10101010 to 11111111, cells 1, 3, 5 and 7 change, so the span 1 to 7 is repainted,
    // including unchanged cells 2, 4 and 6. Writing 5 over 5 changes no cell and must not paint.
    const Case cases[] = {
        {12345678, 12345679, {7}},
        {12340000, 12349999, {4, 5, 6, 7}},
        {10101010, 11111111, {1, 2, 3, 4, 5, 6, 7}},
        {5, 5, {}},
    };
    auto screenCells = [&] {
        QWidget* window = NativeWidget(form.get());
        return window->screen()
            ->grabWindow(window->winId(), 0, 0, 504, 126)
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    digit->SetFormatstring("8.0F");
    PaintRegions paints;
    NativeWidget(digit)->installEventFilter(&paints);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.From) + " to " + std::to_string(c.To));
        digit->SetValue(c.From);
        // Clearing after the first write leaves only the paints caused by the second write.
        paints.regions.clear();
        digit->SetValue(c.To);
        QRegion expected;
        // The expected region is the union of the repainted cells' rectangles across the full cell
        // height.
        for (int cell : c.Cells) expected += QRect(TDigit::CellWidth * cell, 0, TDigit::CellWidth, TDigit::CellHeight);
        if (c.Cells.empty()) {
            EXPECT_TRUE(paints.regions.empty());
        } else {
            ASSERT_EQ(paints.regions.size(), 1u);
            EXPECT_EQ(paints.regions[0], expected);
        }
        EXPECT_EQ(screenCells(), Grab());
    }
    NativeWidget(digit)->removeEventFilter(&paints);
}

// With the display off, a written value is stored and readable through Value(), but it neither
// changes ShownText nor paints. Turning the display back on formats and paints it.
TEST_F(DigitTest, ValueWrittenInClockModeWaitsForTheNumberMode) {
    digit->SetFormatstring("8.2F");
    digit->SetValue(1);
    digit->SetDisplayOn(false);
    const std::string before = digit->ShownText();
    const int paints = digit->paints;
    digit->SetValue(42);
    EXPECT_EQ(digit->Value(), 42);
    EXPECT_EQ(digit->ShownText(), before);
    EXPECT_EQ(digit->paints, paints);
    digit->SetDisplayOn(true);
    EXPECT_EQ(digit->VisibleText(), "   42,00");
    EXPECT_GT(digit->paints, paints);
}

// Switching the display off starts the clock timer, and switching it on stops the timer. Repeating
// either write causes no paint and leaves the timer's state as it was.
TEST_F(DigitTest, WritingTheSameModeAgainDoesNothing) {
    digit->SetDisplayOn(false);
    ASSERT_TRUE(digit->ClockTimer()->Running());
    const int paints = digit->paints;
    digit->SetDisplayOn(false);
    EXPECT_EQ(digit->paints, paints);
    EXPECT_TRUE(digit->ClockTimer()->Running());
    digit->SetDisplayOn(true);
    EXPECT_FALSE(digit->ClockTimer()->Running());
    const int paintsOn = digit->paints;
    digit->SetDisplayOn(true);
    EXPECT_EQ(digit->paints, paintsOn);
}

// A new format is only stored; it applies at the next SetValue, even when that value is unchanged.
TEST_F(DigitTest, FormatstringAloneChangesNothingOnScreen) {
    digit->SetFormatstring("8.2F");
    digit->SetValue(2);
    const int paints = digit->paints;
    digit->SetFormatstring("8.3F");
    EXPECT_EQ(digit->VisibleText(), "    2,00");
    EXPECT_EQ(digit->paints, paints);
    digit->SetValue(2);
    EXPECT_EQ(digit->VisibleText(), "   2,000");
}

// Until the first tick the last number stays on screen. After that tick the interval reads 1000
// instead of 250, and each later tick shows the clock's current time.
TEST_F(DigitTest, ClockShowsTheLastNumberUntilTheFirstTickThenTheTime) {
    digit->SetFormatstring("8.2F");
    digit->SetValue(7);
    digit->SetInterval(250);
    digit->SetDisplayOn(false);
    EXPECT_EQ(digit->VisibleText(), "    7,00");
    EXPECT_EQ(digit->Interval(), 250);
    ASSERT_TRUE(QTest::qWaitFor([&] { return digit->VisibleText() == "12:34:56"; }, 3000));
    EXPECT_EQ(digit->Interval(), 1000);
    clock.time = {12, 34, 57};
    ASSERT_TRUE(QTest::qWaitFor([&] { return digit->VisibleText() == "12:34:57"; }, 3000));
}

// An interval of 0 keeps the timer from starting at all, so after 100 ms the number is still
// shown.
TEST_F(DigitTest, IntervalZeroNeverTicks) {
    digit->SetFormatstring("8.2F");
    digit->SetValue(3);
    digit->SetInterval(0);
    digit->SetDisplayOn(false);
    EXPECT_FALSE(digit->ClockTimer()->Running());
    QTest::qWait(100);
    EXPECT_EQ(digit->VisibleText(), "    3,00");
}

// The running timer keeps its 1000 ms interval; 50 is not applied to it.
TEST_F(DigitTest, IntervalWrittenInClockModeLeavesTheRunningTimerAlone) {
    digit->SetDisplayOn(false);
    digit->SetInterval(50);
    EXPECT_EQ(digit->ClockTimer()->Interval(), 1000);
}

// ShownText holds the whole "12:34:56", while five cells show only its first five characters.
TEST_F(DigitTest, FiveCellsShowHoursAndMinutes) {
    digit->SetDigits(5);
    digit->SetInterval(10);
    digit->SetDisplayOn(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return digit->ShownText().substr(0, 8) == "12:34:56"; }, 3000));
    EXPECT_EQ(digit->VisibleText(), "12:34");
}

// Paint restores the size, so a forced repaint after setting 100 x 50 brings the display back to
// 504 x 126.
TEST_F(DigitTest, AnyOtherSizeIsUndoneAtTheNextPaint) {
    digit->SetBounds(0, 0, 100, 50);
    NativeWidget(digit)->repaint();
    EXPECT_EQ(digit->Width(), 504);
    EXPECT_EQ(digit->Height(), 126);
}
