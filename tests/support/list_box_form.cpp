// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/list_box_form.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include "framework/qt/widget_handle.h"

void ListBoxFormTest::SetUp() {
    form = std::make_unique<TForm>(nullptr);
    form->SetClientSize(300, 200);
    list = new TListBox(form.get());
    list->SetParent(form.get());
    list->SetBounds(0, 0, 231, 54);
    list->SetTabWidth(50);
    if (!TabStop()) list->SetTabStop(false);
    view = static_cast<QAbstractScrollArea*>(NativeWidget(list));
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(NativeWidget(form.get())));
}

void ListBoxFormTest::TearDown() {
    if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
    form.reset();
    menu_.reset();
}

TMenuItem* ListBoxFormTest::GiveCopyMenu() {
    menu_ = std::make_unique<TPopupMenu>(nullptr);
    auto* item = new TMenuItem(menu_.get());
    item->SetCaption("&kopieren");
    menu_->Add(item);
    list->SetPopupMenu(menu_.get());
    return item;
}

int ListBoxFormTest::RowHeight() const { return view->fontMetrics().height(); }

QPoint ListBoxFormTest::RowCentre(int visibleRow) const {
    return QPoint(20, visibleRow * RowHeight() + RowHeight() / 2);
}
