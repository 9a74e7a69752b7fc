// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// Entry point of the widget tests: the framework on Qt's offscreen platform, under a
// title of the tests' own (a program's window tests set the program's), then the tests.
// Message boxes are recorded instead of shown, so no test waits on a dialog.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>

#include <cstdlib>

#include "framework/forms.h"
#include "framework/startup.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/skips_fail_in_ci.h"

std::vector<ReportedMessage> ReportedMessages;

void Drop(QLineEdit* field, const QString& text, QPoint at) {
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &drop);
}

namespace {

class RecordedMessageBoxes : public ScopedDesktop {
public:
    void ShowErrorBox(std::uintptr_t ownerWindow, const std::string& title, const std::string& text) override {
        ReportedMessages.push_back({title, text, ownerWindow});
    }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    if (!InitFramework(argc, argv, {kTestProgramTitle, "de", {}})) return 1;
    int rc = 0;
    {
        const RecordedMessageBoxes messageBoxes;
        rc = RunAllTests();
    }
    DoneFramework();
    return rc;
}
