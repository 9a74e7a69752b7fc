// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include <memory>
#include <vector>

#include "framework/forms.h"
#include "framework/list_box.h"
#include "framework/menus.h"
#include "framework/qt/impl.h"
#include "runtime/exceptions.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/list_box_form.h"

namespace {

using ListBoxTest = ListBoxFormTest;

}  // namespace

TEST_F(ListBoxTest, LinesStayInTheOrderAdded) {
    EXPECT_EQ(list->Items()->Add("b"), 0);
    EXPECT_EQ(list->Items()->Add("a"), 1);
    EXPECT_EQ(list->Items()->Add(""), 2);
    EXPECT_EQ(list->Items()->Add("x\t\ty"), 3);
    ASSERT_EQ(list->Items()->Count(), 4);
    EXPECT_EQ(list->Items()->Strings(0), "b");
    EXPECT_EQ(list->Items()->Strings(1), "a");
    EXPECT_EQ(list->Items()->Strings(2), "");
    EXPECT_EQ(list->Items()->Strings(3), "x\t\ty");
}

TEST_F(ListBoxTest, AnIndexOutsideTheListIsTheListIndexError) {
    list->Items()->Add("one");
    for (int index : {-1, 1, 100}) {
        SCOPED_TRACE(index);
        try {
            list->Items()->Strings(index);
            ADD_FAILURE() << "no error";
        } catch (const EStringListError& e) {
            EXPECT_EQ(e.Message(), "Der Index der Liste \xFC"
                                   "berschreitet das Maximum (" +
                                       std::to_string(index) + ")");
        }
    }
}

TEST_F(ListBoxTest, ClearingRemovesLinesAndSelection) {
    list->Items()->Add("a");
    list->SetItemIndex(0);
    list->Items()->Clear();
    EXPECT_EQ(list->Items()->Count(), 0);
    EXPECT_EQ(list->ItemIndex(), -1);
}

TEST_F(ListBoxTest, TopIndexOnTheLastLineScrollsAsFarDownAsPossible) {
    for (int i = 0; i < 1000; ++i) list->Items()->Add("line " + std::to_string(i));
    list->SetTopIndex(999);
    const int visible = view->viewport()->height() / RowHeight();
    ASSERT_GT(visible, 0);
    EXPECT_EQ(list->TopIndex(), 1000 - visible);
    list->SetTopIndex(0);
    EXPECT_EQ(list->TopIndex(), 0);
}

TEST_F(ListBoxTest, ClickSelectsTheLineUnderThePointer) {
    list->Items()->Add("a");
    list->Items()->Add("b");
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, RowCentre(1));
    EXPECT_EQ(list->ItemIndex(), 1);
}

TEST_F(ListBoxTest, RightClickOpensTheMenuAndKeepsTheSelection) {
    GiveCopyMenu();
    list->Items()->Add("a");
    list->Items()->Add("b");
    list->SetItemIndex(0);
    QContextMenuEvent event(QContextMenuEvent::Mouse, RowCentre(1), view->viewport()->mapToGlobal(RowCentre(1)));
    QApplication::sendEvent(view->viewport(), &event);
    QTest::mousePress(view->viewport(), Qt::RightButton, {}, RowCentre(1));
    EXPECT_EQ(list->ItemIndex(), 0);
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->actions().size(), 1);
    EXPECT_EQ(popup->actions()[0]->text(), "&kopieren");
    popup->close();
}

TEST_F(ListBoxTest, DoubleClickAnywhereInTheListIsReported) {
    int dbl = 0;
    list->OnDblClick = [&](TObject* sender) {
        EXPECT_EQ(sender, list);
        ++dbl;
    };
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, RowCentre(2));  // below every line
    EXPECT_EQ(dbl, 1);
    list->Items()->Add("a");
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, RowCentre(0));
    EXPECT_EQ(dbl, 2);
    EXPECT_EQ(list->ItemIndex(), 0);
}

TEST_F(ListBoxTest, TabsJumpToStopsEveryTabWidthDialogUnits) {
    // Two lines whose text before the TAB differs in length: their second column starts
    // at the same place, the first stop that the longer one has not passed.
    list->Items()->Add("1\t\tX");
    list->Items()->Add("1234567\t\tX");
    const QImage shot = view->viewport()->grab().toImage();
    auto firstDarkColumnAfter = [&](int row, int from) {
        const int y0 = row * RowHeight(), y1 = y0 + RowHeight();
        for (int x = from; x < shot.width(); ++x)
            for (int y = y0; y < y1; ++y)
                if (qGray(shot.pixel(x, y)) < 128) return x;
        return -1;
    };
    const int stop = static_cast<int>(2 * 50 * view->fontMetrics().averageCharWidth() / 4.0);
    const int x0 = firstDarkColumnAfter(0, stop - 4);
    const int x1 = firstDarkColumnAfter(1, stop - 4);
    ASSERT_GT(x0, 0);
    EXPECT_EQ(x0, x1);
    EXPECT_LE(std::abs(x0 - stop), 6);
}

TEST_F(ListBoxTest, AMenuItemsKeyChoosesTheItemInTheFocusedListBeforeOnKeyDown) {
    TMenuItem* item = GiveCopyMenu();
    item->SetShortCut(ShortCut('C', ssCtrl));
    int clicks = 0;
    item->OnClick = [&](TObject*) { ++clicks; };
    std::vector<WORD> seen;
    list->OnKeyDown = [&](TObject*, WORD& key, TShiftState) { seen.push_back(key); };
    list->Items()->Add("a");
    list->SetFocus();

    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(seen.empty()) << "the item's key went on to OnKeyDown";

    // Another key, or the same letter with other modifiers, is the list's.
    QTest::keyClick(view, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_C, Qt::NoModifier);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(seen, (std::vector<WORD>{'X', 'C', 'C'}));
}

TEST_F(ListBoxTest, AnErrorOfAMenuItemChosenByItsKeyIsReportedOnce) {
    TMenuItem* item = GiveCopyMenu();
    item->SetShortCut(ShortCut(VK_F1 + 4));
    item->OnClick = [](TObject*) { throw Exception("Kaputt"); };
    list->SetFocus();
    ReportedMessages.clear();
    QTest::keyClick(view, Qt::Key_F5);
    ASSERT_EQ(ReportedMessages.size(), 1u);
    EXPECT_EQ(ReportedMessages[0].Text, "Kaputt.");
}

TEST_F(ListBoxTest, AnItemWithoutAKeyIsChosenByNoKey) {
    TMenuItem* item = GiveCopyMenu();
    int clicks = 0;
    item->OnClick = [&](TObject*) { ++clicks; };
    list->SetFocus();
    for (int key : {Qt::Key_C, Qt::Key_0, Qt::Key_F5})
        for (Qt::KeyboardModifier modifier : {Qt::NoModifier, Qt::ControlModifier})
            QTest::keyClick(view, Qt::Key(key), modifier);
    EXPECT_EQ(clicks, 0);
}
