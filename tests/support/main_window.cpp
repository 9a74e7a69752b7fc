// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/main_window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include "calculator/program_identity.h"
#include "framework/qt/impl.h"

TForm1* OpenMainWindow(bool focusEntryField) {
    Application->SetTitle(kProgramTitle);  // as the program does at its start
    auto* form = new TForm1(Application);
    form->AfterConstruction();
    form->Show();
    QWidget* window = NativeWidget(form)->window();
    const bool exposed = QTest::qWaitForWindowExposed(window);
    window->activateWindow();
    if (!exposed || !QTest::qWaitForWindowActive(window)) {
        ADD_FAILURE() << "the main window did not become active";
        delete form;
        return nullptr;
    }
    if (focusEntryField) form->Edit1->SetFocus();
    QCoreApplication::processEvents();
    return form;
}

void CloseMainWindow(TForm1*& form) {
    delete form;
    form = nullptr;
    QCoreApplication::processEvents();
}
