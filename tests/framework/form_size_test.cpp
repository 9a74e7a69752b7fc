// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The form's size: any size the screens can show, as asked, and none larger, since a
// window is drawn and held in memory whole, 4 GB at 32767 x 32767 pixels.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QWidget>

#include "framework/forms.h"
#include "framework/qt/widget_handle.h"

namespace {

QSize ScreensExtent() {
    QRect all;
    for (const QScreen* screen : QGuiApplication::screens()) all |= screen->geometry();
    return all.size();
}

TEST(FormSize, TakesAnySizeTheScreensShowAndNoLarger) {
    TForm form(nullptr);
    form.SetClientSize(507, 185);
    form.Show();
    QWidget* window = NativeWidget(&form);
    const QSize screens = ScreensExtent();
    ASSERT_GT(screens.width(), 507);
    ASSERT_GT(screens.height(), 185);
    EXPECT_EQ(window->size(), QSize(507, 185));

    for (const QSize asked : {QSize(700, 300), screens, QSize(100, 50), QSize(1, 1)}) {
        window->resize(asked);
        QCoreApplication::processEvents();
        EXPECT_EQ(window->size(), asked);
    }
    for (const QSize asked : {QSize(32767, 32767), QSize(65535, 100), QSize(100, 65535)}) {
        window->resize(asked);
        QCoreApplication::processEvents();
        EXPECT_EQ(window->size(), asked.boundedTo(screens)) << asked.width() << " x " << asked.height();
    }
}

}  // namespace
