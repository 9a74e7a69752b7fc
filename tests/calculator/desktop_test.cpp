// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// What reaches the desktop itself, past every replacement: the toolkit's URL handlers
// take the place of the browser and the editor, so the address the desktop is asked to
// open is seen as the desktop sees it.

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QObject>
#include <QTest>
#include <QUrl>

#include <string>
#include <vector>

#include "framework/qt/desktop_services.h"
#include "framework/qt/impl.h"
#include "framework/shell.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/main_window_test.h"
#include "tests/support/scratch_files.h"

namespace {

// Stands in for the desktop's programs: every address of its schemes is kept, none opened.
class DesktopPrograms : public QObject {
    Q_OBJECT

public:
    DesktopPrograms() {
        for (const char* scheme : {"file", "http", "https"}) QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    ~DesktopPrograms() override {
        for (const char* scheme : {"file", "http", "https"}) QDesktopServices::unsetUrlHandler(scheme);
    }
    std::vector<QUrl> opened;

public slots:
    void Open(const QUrl& url) { opened.push_back(url); }
};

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

TEST_F(DesktopReach, BothWebPagesReachTheDesktopAsTheirAddresses) {
    Click(Globe());
    QTest::mouseClick(NativeWidget(f->Label1), Qt::LeftButton);
    ASSERT_EQ(programs.opened.size(), 2u);
    EXPECT_EQ(programs.opened[0].toString().toStdString(), MakerPageAddress);
    EXPECT_EQ(programs.opened[0].toString().toStdString(), "http://www.quarnholt.example/index.htm");
    EXPECT_EQ(programs.opened[1].toString().toStdString(), PublisherSiteAddress);
    EXPECT_EQ(programs.opened[1].host().toStdString(), PublisherHostName);
    EXPECT_TRUE(ReportedMessages.empty());
}

// The toolkit's desktop on its own, for what the window never asks.
class ToolkitDesktopOpen : public ScratchFileTest {
protected:
    DesktopPrograms programs;
};

TEST_F(ToolkitDesktopOpen, ARelativePathIsOpenedAsTheFileUrlOfItsAbsolutePath) {
    WriteFile(file, "= 17\r\n");
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(dir)));
    const int result = ToolkitDesktop().OpenWithDesktop({0, "open", "Pultino.txt", "", "", SW_SHOWNORMAL});
    QDir::setCurrent(previous);
    EXPECT_GT(result, 32);
    ASSERT_EQ(programs.opened.size(), 1u);
    EXPECT_EQ(programs.opened[0].toString().toStdString(), "file://" + file);
}

TEST_F(ToolkitDesktopOpen, RefusalsAreTheShellsErrorNumbersAndReachNothing) {
    WriteFile(file, "= 17\r\n");
    struct Case {
        const char* name;
        ShellRequest request;
        int result;
    } cases[] = {
        {"a missing file", {0, "open", dir + "/Fehlt.txt", "", "", SW_SHOWNORMAL}, kShellFileNotFound},
        {"another verb", {0, "print", file, "", "", SW_SHOWNORMAL}, kShellNoAssociation},
        {"no verb", {0, "", file, "", "", SW_SHOWNORMAL}, kShellNoAssociation},
        {"nothing to open", {0, "open", "", "", "", SW_SHOWNORMAL}, kShellNoAssociation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToolkitDesktop().OpenWithDesktop(c.request), c.result);
    }
    EXPECT_TRUE(programs.opened.empty());
    EXPECT_EQ(kShellFileNotFound, 2);
    EXPECT_EQ(kShellNoAssociation, 31);
}

TEST_F(ToolkitDesktopOpen, AnAbsolutePathAndAnAddressAreHandedOverAsTheyAre) {
    WriteFile(file, "= 17\r\n");
    EXPECT_GT(ToolkitDesktop().OpenWithDesktop({0, "open", file, "", "", SW_SHOWNORMAL}), 32);
    EXPECT_GT(ToolkitDesktop().OpenWithDesktop({0, "open", "https://www.velmora.example/", "", "", 1}), 32);
    ASSERT_EQ(programs.opened.size(), 2u);
    EXPECT_EQ(programs.opened[0].toString().toStdString(), "file://" + file);
    EXPECT_EQ(programs.opened[1].toString().toStdString(), "https://www.velmora.example/");
}

}  // namespace

#include "desktop_test.moc"
