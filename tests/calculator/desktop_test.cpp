// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// What reaches the desktop itself from the window, past every replacement: the desktop's
// programs are replaced by a recorder, so the address the desktop is asked to open is
// seen as the desktop sees it.

#include <gtest/gtest.h>

#include <QTest>
#include <QUrl>

#include <string>

#include "framework/qt/widget_handle.h"
#include "tests/support/desktop_programs.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/main_window_test.h"

namespace {

class DesktopReach : public MainWindowTest {
protected:
    DesktopPrograms programs;
};

TEST_F(DesktopReach, TheTapeFileReachesTheDesktopAsTheFileInTheCurrentDirectory) {
    Type("5+");
    DoubleClickTape();
    ASSERT_EQ(programs.opened.size(), 1u);
    const QUrl& url = programs.opened[0];
    EXPECT_EQ(url.scheme().toStdString(), "file");
    EXPECT_EQ(url.toLocalFile().toStdString(), (dir / "Pultino.txt").string());
    EXPECT_TRUE(ReportedMessages.empty());
}

TEST_F(DesktopReach, TheGlobeOpensTheMakersPageAndTheLinkTheSiteItShows) {
    Click(Globe());
    QTest::mouseClick(NativeWidget(f->Label1), Qt::LeftButton);
    ASSERT_EQ(programs.opened.size(), 2u);
    EXPECT_EQ(programs.opened[0].toString().toStdString(), "http://www.quarnholt.example/index.htm");
    // The link's address is the http address of the host name it shows, with no path.
    const QUrl& site = programs.opened[1];
    EXPECT_EQ(f->Label1->Caption(), "www.velmora.example");
    EXPECT_EQ(site.toString().toStdString(), "http://" + f->Label1->Caption());
    EXPECT_EQ(site.host().toStdString(), f->Label1->Caption());
    EXPECT_TRUE(site.path().isEmpty());
    EXPECT_TRUE(ReportedMessages.empty());
}

}  // namespace
