// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The window icon offers the program icon at every size the icon theme has, so the
// title bar, the task bar and the window switcher each get a picture made for them.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QIcon>
#include <QImage>

#include "framework/forms.h"

namespace {

TEST(WindowIcon, OffersEveryThemeSizeOfTheProgramIcon) {
    Application->SetDesktopIdentity(PULTINO_DESKTOP_ID, "MAINICON");
    const QIcon icon = QGuiApplication::windowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << "no " << size << " x " << size << " icon";
        const QImage image = icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(size, size));
        // The green tile reaches every edge: no transparent border at any size.
        for (const QPoint& p : {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1)}) {
            const QRgb pixel = image.pixel(p);
            EXPECT_EQ(qAlpha(pixel), 0xFF) << size << " at " << p.x() << "," << p.y();
            EXPECT_GT(qGreen(pixel), qRed(pixel)) << size << " at " << p.x() << "," << p.y();
        }
    }
    // Whole enlargements stay pixel for pixel: the 64 icon repeats each 32 pixel twice.
    const QImage small = icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage large = icon.pixmap(QSize(64, 64)).toImage().convertToFormat(QImage::Format_ARGB32);
    int wrong = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) wrong += large.pixel(x, y) != small.pixel(x / 2, y / 2);
    EXPECT_EQ(wrong, 0);
}

}  // namespace
