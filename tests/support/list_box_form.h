// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A list box of the tape's size alone on a form of its own, shown and exposed, for the
// tests of the list box itself.

#include <gtest/gtest.h>

#include <QPoint>

#include <memory>

#include "framework/forms.h"
#include "framework/list_box.h"
#include "framework/menus.h"

class QAbstractScrollArea;

class ListBoxFormTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Whether the list box takes the focus by Tab; the window's tape does not.
    virtual bool TabStop() const { return true; }

    // Gives the list box the tape's context menu, one item "&kopieren", and returns
    // the item; the menu lives as long as the form.
    TMenuItem* GiveCopyMenu();

    int RowHeight() const;
    // A point in the middle of a visible line, counted from the top line in view.
    QPoint RowCentre(int visibleRow) const;

    std::unique_ptr<TForm> form;
    TListBox* list = nullptr;
    QAbstractScrollArea* view = nullptr;

private:
    std::unique_ptr<TPopupMenu> menu_;
};
