// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/main_window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include "calculator/start.h"
#include "framework/qt/widget_handle.h"

TForm1* OpenMainWindow(bool focusEntryField) {
    CreateProgramWindow();
    TForm1* form = Form1;
    if (Application->MainForm() != form) ADD_FAILURE() << "the window is not the application's main form";
    form->Show();
    QWidget* window = NativeWidget(form)->window();
    const bool exposed = QTest::qWaitForWindowExposed(window);
    window->activateWindow();
    if (!exposed || !QTest::qWaitForWindowActive(window)) {
        ADD_FAILURE() << "the main window did not become active";
        delete form;
        Form1 = nullptr;
        return nullptr;
    }
    if (focusEntryField) form->Edit1->SetFocus();
    QCoreApplication::processEvents();
    return form;
}

void CloseMainWindow(TForm1*& form) {
    delete form;
    form = nullptr;
    Form1 = nullptr;
    QCoreApplication::processEvents();
}
