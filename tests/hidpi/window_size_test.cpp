// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's size at the scale factor the test is started with (QT_SCALE_FACTOR
// or QT_SCREEN_SCALE_FACTORS): it opens at its place with its whole designed client
// area in device pixels, and without scroll bars.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/qt/widget_handle.h"
#include "tests/support/main_window_test.h"

namespace {

// The designed client area and the window's place on the screen, in logical pixels.
constexpr int kDesignedWidth = 507;
constexpr int kDesignedHeight = 185;
constexpr QPoint kDesignedPlace{266, 216};

// The ratio the test was started with: the product of the two variables, each 1 when
// unset (the per-screen one as a single factor, for the one screen).
double RatioAskedFor() {
    double ratio = 1.0;
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"}) {
        const char* value = std::getenv(name);
        if (value && *value) ratio *= std::atof(value);
    }
    return ratio;
}

bool WholeInDevicePixels(int logical, double ratio) {
    const double device = logical * ratio;
    return std::abs(device - std::round(device)) < 1e-6;
}

class WindowAtRatio : public MainWindowTest {
protected:
    QWidget* Window() const { return NativeWidget(f)->window(); }
};

TEST_F(WindowAtRatio, OpensWithItsWholeDesignedAreaAtItsPlace) {
    QWidget* window = Window();
    ASSERT_NE(window->windowHandle(), nullptr);
    const double ratio = window->windowHandle()->screen()->devicePixelRatio();
    ASSERT_DOUBLE_EQ(ratio, RatioAskedFor());

    // The size in device pixels, as the toolkit maps a logical size onto the screen.
    const QSize device = window->size() * ratio;
    EXPECT_GE(device.width(), kDesignedWidth * ratio - 1e-6) << "logical width " << window->width();
    EXPECT_GE(device.height(), kDesignedHeight * ratio - 1e-6) << "logical height " << window->height();
    // Never more than the one logical pixel that covers a last, partly used device pixel,
    // and nothing more where the designed area ends on a whole device pixel.
    EXPECT_LE(window->width(), kDesignedWidth + 1);
    EXPECT_LE(window->height(), kDesignedHeight + 1);
    if (WholeInDevicePixels(kDesignedWidth, ratio)) {
        EXPECT_EQ(window->width(), kDesignedWidth);
    }
    if (WholeInDevicePixels(kDesignedHeight, ratio)) {
        EXPECT_EQ(window->height(), kDesignedHeight);
    }
    // At its place where it fits there on its screen; else moved in just far enough, and
    // where it cannot fit at all, its top-left corner on the screen.
    const QRect screenArea = window->windowHandle()->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    const auto placed = [](int designed, int first, int last, int length) {
        return std::max(first, std::min(designed, last + 1 - length));
    };
    EXPECT_EQ(frame.topLeft(),
              QPoint(placed(kDesignedPlace.x(), screenArea.left(), screenArea.right(), frame.width()),
                     placed(kDesignedPlace.y(), screenArea.top(), screenArea.bottom(), frame.height())))
        << "on a screen of " << screenArea.width() << "x" << screenArea.height();
    if (screenArea.contains(QRect(kDesignedPlace, frame.size()))) {
        EXPECT_EQ(window->pos(), kDesignedPlace);
    }

    // The client area is laid out whole, so nothing scrolls.
    EXPECT_GE(f->ClientWidth(), kDesignedWidth);
    EXPECT_GE(f->ClientHeight(), kDesignedHeight);
    auto* area = qobject_cast<QAbstractScrollArea*>(window);
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
}

// A window manager that resizes in steps moves the first size onto the nearest step
// below; the steps must count from the size the window opens at, and a base size without
// a minimum would be taken for the smallest size the user may choose.
TEST_F(WindowAtRatio, TheWindowManagersResizeStepsCountFromTheOpeningSize) {
    const QWindow* native = Window()->windowHandle();
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->baseSize(), Window()->size());
    EXPECT_EQ(native->minimumSize(), QSize(1, 1));
}

// The window has no maximise button; where a window manager maximises it all the same
// (from its title bar), it gets its size and place back at once.
TEST_F(WindowAtRatio, AWindowManagersMaximisingIsUndone) {
    QWidget* window = Window();
    const QRect before = window->geometry();
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !(window->windowState() & Qt::WindowMaximized); }, 2000))
        << "still maximised";
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->geometry() == before; }, 2000))
        << "at " << window->geometry().x() << "," << window->geometry().y() << " " << window->width() << "x"
        << window->height();
}

}  // namespace
