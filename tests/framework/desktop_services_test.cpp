// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The toolkit's desktop on its own: what it hands to the desktop's programs for a
// request, and the shell's answers to it. The shell answers with its error number up
// to 32 (2: the file was not found, 31: nothing is associated with the request) and
// with a value above 32 when the desktop took the request.

#include <gtest/gtest.h>

#include <QDir>
#include <QString>

#include <string>

#include "framework/qt/desktop_services.h"
#include "framework/shell.h"
#include "tests/support/desktop_programs.h"
#include "tests/support/scratch_files.h"

namespace {

class ToolkitDesktopOpen : public ScratchFileTest {
protected:
    void SetUp() override {
        ScratchFileTest::SetUp();
        if (HasFatalFailure()) return;
        WriteFile(file, "= 17\r\n");
    }
    // Opens the name from within the scratch directory, as the program opens the tape
    // file from its current directory.
    int OpenHere(const std::string& name) {
        const QString previous = QDir::currentPath();
        EXPECT_TRUE(QDir::setCurrent(QString::fromStdString(dir)));
        const int result = ToolkitDesktop().OpenWithDesktop({0, "open", name, "", "", SW_SHOWNORMAL});
        QDir::setCurrent(previous);
        return result;
    }
    std::string Opened(std::size_t i) const { return programs.opened.at(i).toString().toStdString(); }
    DesktopPrograms programs;
};

TEST_F(ToolkitDesktopOpen, ARelativePathIsOpenedAsTheFileUrlOfItsAbsolutePath) {
    EXPECT_GT(OpenHere("Pultino.txt"), 32);
    ASSERT_EQ(programs.opened.size(), 1u);
    EXPECT_EQ(Opened(0), "file://" + file);
}

TEST_F(ToolkitDesktopOpen, ANameWhosePrefixIsOneLetterIsAFileNotAnAddress) {
    // Read as an address, "a:b.txt" would have the scheme "a", which nothing handles.
    WriteFile(dir + "/a:b.txt", "= 17\r\n");
    EXPECT_GT(OpenHere("a:b.txt"), 32);
    ASSERT_EQ(programs.opened.size(), 1u);
    EXPECT_EQ(programs.opened[0].scheme().toStdString(), "file");
    EXPECT_EQ(programs.opened[0].toLocalFile().toStdString(), dir + "/a:b.txt");
    // A missing one is a missing file, not an address nobody takes.
    EXPECT_EQ(OpenHere("c:Fehlt.txt"), 2);
    EXPECT_EQ(programs.opened.size(), 1u);
}

TEST_F(ToolkitDesktopOpen, RefusalsAreTheShellsErrorNumbersAndReachNothing) {
    struct Case {
        const char* name;
        ShellRequest request;
        int result;
    } cases[] = {
        {"a missing file", {0, "open", dir + "/Fehlt.txt", "", "", SW_SHOWNORMAL}, 2},
        {"a missing file by a relative name", {0, "open", "Fehlt.txt", "", "", SW_SHOWNORMAL}, 2},
        {"another verb", {0, "print", file, "", "", SW_SHOWNORMAL}, 31},
        {"no verb", {0, "", file, "", "", SW_SHOWNORMAL}, 31},
        {"nothing to open", {0, "open", "", "", "", SW_SHOWNORMAL}, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToolkitDesktop().OpenWithDesktop(c.request), c.result);
    }
    EXPECT_TRUE(programs.opened.empty());
}

TEST_F(ToolkitDesktopOpen, AnAbsolutePathAndAnAddressAreHandedOverAsTheyAre) {
    EXPECT_GT(ToolkitDesktop().OpenWithDesktop({0, "open", file, "", "", SW_SHOWNORMAL}), 32);
    EXPECT_GT(ToolkitDesktop().OpenWithDesktop({0, "open", "https://www.velmora.example/", "", "", 1}), 32);
    ASSERT_EQ(programs.opened.size(), 2u);
    EXPECT_EQ(Opened(0), "file://" + file);
    EXPECT_EQ(Opened(1), "https://www.velmora.example/");
}

}  // namespace
