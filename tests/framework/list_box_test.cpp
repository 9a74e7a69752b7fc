// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <memory>
#include <vector>
#include <ostream>
#include <string>

#include "framework/forms.h"
#include "framework/list_box.h"
#include "framework/menus.h"
#include "framework/qt/qt_text.h"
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

// --- lines longer than the list is wide ------------------------------------------

namespace {

// The image of one visible line, as wide as the viewport is now.
QImage RowImage(QAbstractScrollArea* view, int visibleRow, int rowHeight) {
    return view->viewport()->grab().toImage().copy(0, visibleRow * rowHeight, view->viewport()->width(), rowHeight);
}

// Runs of dark columns in the image between x0 and x1: the dots of an ellipsis.
int DarkRuns(const QImage& row, int x0, int x1) {
    int runs = 0;
    bool inRun = false;
    for (int x = std::max(0, x0); x < std::min(row.width(), x1); ++x) {
        bool dark = false;
        for (int y = 0; y < row.height() && !dark; ++y) dark = qGray(row.pixel(x, y)) < 160;
        if (dark && !inRun) ++runs;
        inRun = dark;
    }
    return runs;
}

// Shows the tooltip of the visible line as pointing at it would; the text shown, or an
// empty text when none is.
QString TooltipAt(QAbstractScrollArea* view, QPoint at) {
    // A tooltip shown before goes after a short delay.
    QToolTip::hideText();
    for (int i = 0; i < 100 && QToolTip::isVisible(); ++i) QTest::qWait(10);
    if (QToolTip::isVisible()) return QStringLiteral("(the tooltip before did not go)");
    QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// A line of digits just as wide as the list's text area (extra digits more).
std::string DigitsAsWideAsTheList(QAbstractScrollArea* view, int extra) {
    const QFontMetrics metrics(view->font());
    std::string digits;
    while (metrics.horizontalAdvance(ToQt(digits + "1")) <= view->viewport()->width() - 2) digits += "1";
    return digits + std::string(static_cast<size_t>(extra), '1');
}

}  // namespace

struct LongLineCase {
    const char* name;
    // The line, from the list as shown.
    std::string (*line)(QAbstractScrollArea* view);
    bool cut;
};

void PrintTo(const LongLineCase& c, std::ostream* os) { *os << c.name; }

class LongLines : public ListBoxFormTest, public ::testing::WithParamInterface<LongLineCase> {};

// A line that fits is drawn as it would be in a wider list; a longer one ends in an
// ellipsis at the right end of its row and shows its whole text when pointed at (TABs
// as blanks, as a reader hears it); a line that fits shows no tooltip.
TEST_P(LongLines, ALongerLineEndsInAnEllipsisAndShowsItsWholeTextWhenPointedAt) {
    const std::string line = GetParam().line(view);
    list->Items()->Add("1\t\t => 1");
    list->Items()->Add(line);
    const QImage narrow = RowImage(view, 1, RowHeight());
    const int width = narrow.width();
    const QString tip = TooltipAt(view, RowCentre(1));
    list->SetBounds(0, 0, 231 + 400, 54);
    const QImage wide = RowImage(view, 1, RowHeight()).copy(0, 0, width, RowHeight());
    list->SetBounds(0, 0, 231, 54);
    const int markWidth = QFontMetrics(view->font()).horizontalAdvance(QChar(0x2026));
    if (GetParam().cut) {
        EXPECT_NE(narrow, wide) << "the cut line is drawn as if it went on";
        EXPECT_GE(DarkRuns(narrow, width - markWidth - 2, width), 3) << "no ellipsis at the right end";
        QString whole = ToQt(line.substr(0, 2000));
        whole.replace(QChar('\t'), QChar(' '));
        QString shown = tip;
        shown.remove(QChar('\n'));
        if (line.size() > 2000) whole += QChar(0x2026);
        EXPECT_EQ(shown, whole);
    } else {
        EXPECT_EQ(narrow, wide) << "a line that fits is drawn differently";
        EXPECT_EQ(tip, QString());
    }
    // The line that fits above it is never marked.
    EXPECT_EQ(TooltipAt(view, RowCentre(0)), QString());
}

INSTANTIATE_TEST_SUITE_P(
    Table, LongLines,
    ::testing::Values(
        LongLineCase{"Short", [](QAbstractScrollArea*) { return std::string("+  5\t\t => 17"); }, false},
        LongLineCase{"JustFits", [](QAbstractScrollArea* v) { return DigitsAsWideAsTheList(v, 0); }, false},
        LongLineCase{"OneDigitMore", [](QAbstractScrollArea* v) { return DigitsAsWideAsTheList(v, 1); }, true},
        // Short text, but its TABs take it past the right end.
        LongLineCase{"PastTheEndByItsTabs", [](QAbstractScrollArea*) { return std::string("+ 5\t\t\t\t\t => 17"); },
                     true},
        LongLineCase{
            "ResultPastTheEnd",
            [](QAbstractScrollArea*) { return std::string("+  1234567890,12345\t\t => 1234567890123456789012345"); },
            true},
        // Far longer than a row can show, and than a tooltip should: its first part.
        LongLineCase{"VeryLong", [](QAbstractScrollArea*) { return "+ " + std::string(5000, '3'); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListBoxTest, AVeryLongLineInItsTooltipIsInRowsOfAReadableWidth) {
    list->Items()->Add(std::string(250, '7'));
    // Drawn before it is pointed at, as on the screen.
    view->viewport()->repaint();
    const QStringList rows = TooltipAt(view, RowCentre(0)).split(QChar('\n'));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], QString(100, QChar('7')));
    EXPECT_EQ(rows[2], QString(50, QChar('7')));
}
