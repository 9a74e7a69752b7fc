// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader is told of the framework's controls: the interfaces it reads
// (roles, names, lines, states) and the events it hears, taken in process through Qt's
// accessibility layer on the offscreen platform. The real window: tests/calculator.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <climits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/forms.h"
#include "framework/list_box.h"
#include "framework/edit.h"
#include "framework/menus.h"
#include "framework/speed_button.h"
#include "framework/qt/accessibility/readers.h"
#include "framework/qt/widget_handle.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/list_box_form.h"
#include "tests/support/listening_reader.h"

namespace {

// The tape's list box on a form of its own: no tab stop, as in the window.
class TapeForReader : public ListBoxFormTest {
protected:
    bool TabStop() const override { return false; }
    void SetUp() override {
        ListBoxFormTest::SetUp();
        if (HasFatalFailure()) return;
        tape = QAccessible::queryAccessibleInterface(view);
        ASSERT_NE(tape, nullptr);
    }

    const ListeningReader reader;
    QAccessibleInterface* tape = nullptr;
};

}  // namespace

// --- The tape ----------------------------------------------------------------------

TEST_F(TapeForReader, IsATableOfOneColumnWithACellPerLineNamedWithTabsReadAsBlanks) {
    struct Case {
        const char* line;
        const char* name;
    };
    const Case cases[] = {
        {"  12\t\t => 12", "  12   => 12"},
        {"= 17", "= 17"},
        {"", ""},
        {"\t", " "},
        {"/ 3\t\t => 0,333333333333333", "/ 3   => 0,333333333333333"},
        {"\xE4\t\x96", "\u00E4 \u2013"},  // the program's own characters, read as Unicode
    };
    EXPECT_EQ(tape->role(), QAccessible::Table);
    QAccessibleTableInterface* table = tape->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(tape->childCount(), 0);
    EXPECT_EQ(table->rowCount(), 0);
    for (const Case& c : cases) list->Items()->Add(c.line);
    ASSERT_EQ(tape->childCount(), static_cast<int>(std::size(cases)));
    EXPECT_EQ(table->rowCount(), tape->childCount());
    EXPECT_EQ(table->columnCount(), 1);
    for (int i = 0; i < tape->childCount(); ++i) {
        SCOPED_TRACE(i);
        QAccessibleInterface* item = tape->child(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->role(), QAccessible::Cell);
        EXPECT_EQ(item->text(QAccessible::Name), QString::fromUtf8(cases[i].name));
        EXPECT_EQ(item->parent(), tape);
        EXPECT_EQ(tape->indexOfChild(item), i);
        // Asked again, or as the table's cell in row i, the reader gets the same item.
        EXPECT_EQ(tape->child(i), item);
        EXPECT_EQ(table->cellAt(i, 0), item);
        QAccessibleTableCellInterface* cell = item->tableCellInterface();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->rowIndex(), i);
        EXPECT_EQ(cell->columnIndex(), 0);
        EXPECT_EQ(cell->rowExtent(), 1);
        EXPECT_EQ(cell->columnExtent(), 1);
        EXPECT_EQ(cell->table(), tape);
    }
    EXPECT_EQ(tape->child(-1), nullptr);
    EXPECT_EQ(tape->child(tape->childCount()), nullptr);
}

TEST_F(TapeForReader, ACellOutsideTheTableIsAnEmptyInvalidCellOfNoLine) {
    // A reader may ask for any row and column; the toolkit's bridge goes on to ask the
    // cell it gets for its extent, so a missing cell would end the program.
    for (const char* line : {"a", "b", "c"}) list->Items()->Add(line);
    list->SetItemIndex(0);
    QAccessibleTableInterface* table = tape->tableInterface();
    ASSERT_NE(table, nullptr);
    struct Case {
        int row, column;
    };
    for (Case c : {Case{3, 0}, Case{-1, 0}, Case{0, 1}, Case{0, -1}, Case{1 << 30, 0}, Case{INT_MIN, INT_MIN}}) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        QAccessibleInterface* none = table->cellAt(c.row, c.column);
        ASSERT_NE(none, nullptr);
        EXPECT_TRUE(none->state().invalid);
        EXPECT_EQ(none->text(QAccessible::Name), QString());
        EXPECT_EQ(tape->indexOfChild(none), -1);
        QAccessibleTableCellInterface* cell = none->tableCellInterface();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->rowIndex(), -1);
        EXPECT_EQ(cell->rowExtent(), 0);
        EXPECT_EQ(cell->columnExtent(), 0);
        EXPECT_FALSE(cell->isSelected());
    }
    EXPECT_EQ(tape->childCount(), 3);
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
TEST_F(TapeForReader, TellsItsSelectedLineAsTheSelectionOfItsChildrenAndLetsAReaderChooseNone) {
    for (const char* line : {"a", "b", "c"}) list->Items()->Add(line);
    QAccessibleSelectionInterface* selection = tape->selectionInterface();
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->selectedItemCount(), 0);
    EXPECT_EQ(selection->selectedItem(0), nullptr);
    list->SetItemIndex(2);
    EXPECT_EQ(selection->selectedItemCount(), 1);
    EXPECT_EQ(selection->selectedItems(), QList<QAccessibleInterface*>{tape->child(2)});
    EXPECT_EQ(selection->selectedItem(0), tape->child(2));
    EXPECT_EQ(selection->selectedItem(1), nullptr);
    EXPECT_TRUE(selection->isSelected(tape->child(2)));
    EXPECT_FALSE(selection->isSelected(tape->child(0)));
    // The keys choose the line, not a reader.
    EXPECT_FALSE(selection->select(tape->child(0)));
    EXPECT_FALSE(selection->unselect(tape->child(2)));
    EXPECT_FALSE(selection->selectAll());
    EXPECT_FALSE(selection->clear());
    EXPECT_EQ(list->ItemIndex(), 2);
}
#endif

TEST_F(TapeForReader, ItemsLieWhereTheLinesAreDrawnAndAPointFindsItsLine) {
    for (int i = 0; i < 3; ++i) list->Items()->Add("line " + std::to_string(i));
    const QPoint origin = view->viewport()->mapToGlobal(QPoint(0, 0));
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const QRect r = tape->child(row)->rect();
        EXPECT_EQ(r.top(), origin.y() + row * RowHeight());
        EXPECT_EQ(r.height(), RowHeight());
        EXPECT_EQ(tape->childAt(r.center().x(), r.center().y()), tape->child(row));
    }
    EXPECT_FALSE(tape->child(0)->state().invisible);
    // The corners of the list, on its frame, and its empty part below the lines are at
    // the nearest line; outside the list is no line.
    const QRect whole(view->mapToGlobal(QPoint(0, 0)), view->size());
    EXPECT_EQ(tape->childAt(whole.left(), whole.top()), tape->child(0));
    EXPECT_EQ(tape->childAt(whole.right(), whole.bottom()), tape->child(2));
    EXPECT_EQ(tape->childAt(whole.center().x(), origin.y() + 3 * RowHeight() + 1), tape->child(2));
    EXPECT_EQ(tape->childAt(whole.right() + 1, whole.top()), nullptr);
    EXPECT_EQ(tape->childAt(whole.left(), whole.top() - 1), nullptr);
}

TEST_F(TapeForReader, AnEmptyListHasNoLineAtAnyPoint) {
    const QRect whole(view->mapToGlobal(QPoint(0, 0)), view->size());
    EXPECT_EQ(tape->childAt(whole.center().x(), whole.center().y()), nullptr);
    EXPECT_EQ(tape->childAt(whole.left(), whole.top()), nullptr);
}

TEST_F(TapeForReader, OnlyTheSelectedLineIsSelectedAndItIsTheFocusOnceTheTapeHasIt) {
    for (const char* line : {"a", "b", "c"}) list->Items()->Add(line);
    QAccessibleTableInterface* table = tape->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->selectedRows().isEmpty());
    EXPECT_EQ(table->selectedCellCount(), 0);
    list->SetItemIndex(1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(tape->child(i)->state().selectable);
        EXPECT_EQ(tape->child(i)->state().selected, i == 1);
        EXPECT_EQ(tape->child(i)->tableCellInterface()->isSelected(), i == 1);
        EXPECT_EQ(table->isRowSelected(i), i == 1);
        EXPECT_FALSE(tape->child(i)->state().focused);
    }
    EXPECT_EQ(table->selectedRows(), QList<int>{1});
    EXPECT_EQ(table->selectedCells(), QList<QAccessibleInterface*>{tape->child(1)});
    EXPECT_EQ(tape->focusChild(), nullptr);

    // A click gives the tape the focus and selects the line under the pointer.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, 2 * RowHeight() + RowHeight() / 2));
    ASSERT_TRUE(view->hasFocus());
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_TRUE(tape->child(2)->state().selected);
    EXPECT_TRUE(tape->child(2)->state().focused);
    EXPECT_FALSE(tape->child(1)->state().selected);
    EXPECT_EQ(tape->focusChild(), tape->child(2));
    // The reader was told where the selection and the focus went.
    const auto focus = HeardFor(QAccessible::Cell, QAccessible::Focus);
    ASSERT_FALSE(focus.empty());
    EXPECT_EQ(focus.back().Name, QString("c"));
}

TEST_F(TapeForReader, EachNewLineIsAnnouncedAsANewItemWithItsText) {
    list->Items()->Add("  12\t\t => 12");
    list->Items()->Add("= 12");
    const auto created = HeardFor(QAccessible::Cell, QAccessible::ObjectCreated);
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[0].Name, QString("  12   => 12"));
    EXPECT_EQ(created[1].Name, QString("= 12"));
    // The announced item is the one the reader finds at that place in the list.
    EXPECT_EQ(created[1].Interface, tape->child(1));
}

TEST_F(TapeForReader, ClearingAnnouncesThatEveryKnownLineIsGone) {
    for (int i = 0; i < 5; ++i) list->Items()->Add("line " + std::to_string(i));
    std::set<QAccessibleInterface*> items;
    std::vector<QAccessible::Id> ids;
    for (int i = 0; i < 5; ++i) {
        items.insert(tape->child(i));
        ids.push_back(QAccessible::uniqueId(tape->child(i)));
    }
    heard.clear();
    list->Items()->Clear();

    // Each line is told gone once: by the framework before Qt 6.11, from then on by the
    // toolkit as the line's interface goes (to the bridge alone, which the test on the
    // accessibility bus counts).
    std::multiset<QAccessibleInterface*> gone;
    for (const HeardEvent& e : HeardFor(QAccessible::Cell, QAccessible::ObjectDestroyed)) gone.insert(e.Interface);
#if QT_VERSION < QT_VERSION_CHECK(6, 11, 0)
    EXPECT_EQ(gone, std::multiset<QAccessibleInterface*>(items.begin(), items.end()));
#else
    EXPECT_TRUE(gone.empty());
#endif
    EXPECT_EQ(tape->childCount(), 0);
    // The lines' interfaces are let go with them.
    for (QAccessible::Id id : ids) EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);

    // A new tape starts afresh.
    list->Items()->Add("neu");
    ASSERT_EQ(tape->childCount(), 1);
    EXPECT_EQ(tape->child(0)->text(QAccessible::Name), QString("neu"));
    EXPECT_EQ(tape->indexOfChild(tape->child(0)), 0);
}

TEST_F(TapeForReader, EveryLineOfALongTapeAReaderWasHandedGoesOnAnsweringUntilCleared) {
    // A reader walking a tape of 100,000 lines, child by child or all at once, is
    // handed a reference per line; each must still answer when it is read, and walking
    // again hands out the same ones, not more.
    constexpr int kLines = 100000;
    for (int i = 0; i < kLines; ++i) list->Items()->Add(std::to_string(i));
    ASSERT_EQ(tape->childCount(), kLines);
    std::vector<QAccessible::Id> ids;
    ids.reserve(kLines);
    for (int i = 0; i < kLines; ++i) ids.push_back(QAccessible::uniqueId(tape->child(i)));
    for (int i = 0; i < kLines; i += 997) {
        QAccessibleInterface* line = QAccessible::accessibleInterface(ids[static_cast<std::size_t>(i)]);
        ASSERT_NE(line, nullptr) << i;
        EXPECT_TRUE(line->isValid());
        EXPECT_EQ(line->text(QAccessible::Name), QString::number(i));
        EXPECT_EQ(tape->indexOfChild(line), i);
    }
    ASSERT_NE(QAccessible::accessibleInterface(ids.front()), nullptr);
    ASSERT_NE(QAccessible::accessibleInterface(ids.back()), nullptr);
    for (int i = 0; i < kLines; ++i)
        ASSERT_EQ(QAccessible::uniqueId(tape->child(i)), ids[static_cast<std::size_t>(i)]) << i;
    // Cleared, the lines are gone, and so are their interfaces.
    list->Items()->Clear();
    EXPECT_EQ(QAccessible::accessibleInterface(ids.front()), nullptr);
    EXPECT_EQ(QAccessible::accessibleInterface(ids.back()), nullptr);
}

TEST_F(TapeForReader, NothingIsAnnouncedWhileNoReaderListens) {
    // Announcements on: a new line is heard. Then off, as without a screen reader.
    list->Items()->Add("a");
    ASSERT_EQ(HeardFor(QAccessible::Cell, QAccessible::ObjectCreated).size(), 1u);
    SetAnnouncementListenerForTests(nullptr);
    ASSERT_FALSE(ScreenReaderListens());
    void (*previous)(QAccessibleEvent*) = QAccessible::installUpdateHandler(&Listen);
    heard.clear();
    list->Items()->Add("b");
    list->SetItemIndex(1);
    list->Items()->Clear();
    QAccessible::installUpdateHandler(previous);
    EXPECT_TRUE(heard.empty());
}

// --- The tape's menu from the keyboard ---------------------------------------------

TEST_F(TapeForReader, MenuKeyAndShiftF10OpenTheMenuAtTheSelectedLine) {
    TMenuItem* item = GiveCopyMenu();
    int clicks = 0;
    item->OnClick = [&](TObject*) { ++clicks; };
    for (int i = 0; i < 3; ++i) list->Items()->Add("line " + std::to_string(i));
    list->SetItemIndex(2);
    view->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->hasFocus(); }));

    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    for (Key k : {Key{Qt::Key_Menu, Qt::NoModifier}, Key{Qt::Key_F10, Qt::ShiftModifier}}) {
        SCOPED_TRACE(k.key);
        QTest::keyClick(view, k.key, k.modifiers);
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        // At the selected line (the third), not at the pointer.
        const QRect line = tape->child(2)->rect();
        EXPECT_GE(popup->pos().y(), line.top());
        EXPECT_LE(popup->pos().y(), line.bottom());
        EXPECT_EQ(list->ItemIndex(), 2);
        // A second menu key while it is open opens no second menu.
        QTest::keyClick(view, k.key, k.modifiers);
        EXPECT_EQ(QApplication::activePopupWidget(), popup);
        // k, its access key, chooses the item.
        QTest::keyClick(popup, Qt::Key_K);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); }));
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(clicks, 2);
}

TEST_F(TapeForReader, AKeyboardMenuRequestOpensAtTheSelectionAndPlainF10DoesNothing) {
    GiveCopyMenu();
    for (int i = 0; i < 3; ++i) list->Items()->Add("line " + std::to_string(i));
    list->SetItemIndex(1);
    view->setFocus();

    QTest::keyClick(view, Qt::Key_F10);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // As the desktop sends the menu key: a request from the keyboard, at the pointer.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5), view->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(view, &request);
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    const QRect line = tape->child(1)->rect();
    EXPECT_GE(popup->pos().y(), line.top());
    EXPECT_LE(popup->pos().y(), line.bottom());
    popup->close();
}

// A reader that finds the menu it is in among the program's windows presents it as a
// menu; one without a place there it takes for a dead object.
TEST_F(TapeForReader, AnOpenMenuIsAmongTheProgramsWindowsNamedForWhatItWasOpenedFor) {
    GiveCopyMenu();
    list->SetAccessibleName("Streifen");
    list->Items()->Add("line 0");
    list->SetItemIndex(0);
    view->setFocus();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5), view->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(view, &request);
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(popup);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->text(QAccessible::Name), QStringLiteral("Streifen"));
    QAccessibleInterface* program = menu->parent();
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->role(), QAccessible::Application);
    const int index = program->indexOfChild(menu);
    ASSERT_GE(index, 0);
    EXPECT_EQ(program->child(index), menu);
    // The form's window is there too, and stays when the menu has gone.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(view->window());
    EXPECT_GE(program->indexOfChild(window), 0);
    popup->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); }));
    EXPECT_EQ(program->indexOfChild(menu), -1);
    EXPECT_EQ(program->childCount(), index);
    EXPECT_GE(program->indexOfChild(window), 0);
}

// --- What a list announces, and what a reader may do behind a modal box ------------

namespace {

// The tape's list beside an entry field that has the focus, and a button.
class ListBesideAField : public TapeForReader {
protected:
    void SetUp() override {
        TapeForReader::SetUp();
        if (HasFatalFailure()) return;
        edit = new TEdit(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(10, 120, 200, 21);
        button = new TSpeedButton(form.get());
        button->SetParent(form.get());
        button->SetBounds(220, 120, 40, 30);
        button->OnClick = [this](TObject*) { ++clicks; };
        list->OnDblClick = [this](TObject*) { ++doubleClicks; };
        QWidget* window = NativeWidget(form.get());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        edit->SetFocus();
        ASSERT_TRUE(edit->Focused());
    }

    std::vector<QString> Notices() const {
        std::vector<QString> notices;
        for (const HeardEvent& e : HeardFor(QAccessible::Notification, QAccessible::ObjectShow))
            notices.push_back(e.Name.isEmpty() && e.ChildNames.size() == 1 ? e.ChildNames[0]
                                                                           : QStringLiteral("named ") + e.Name);
        return notices;
    }

    TEdit* edit = nullptr;
    TSpeedButton* button = nullptr;
    int clicks = 0;
    int doubleClicks = 0;
};

}  // namespace

TEST_F(ListBesideAField, OnlyAListSetToAnnounceItsNewLinesHasThemSaidThroughTheFocusedField) {
    EXPECT_FALSE(list->AnnouncesNewLines());
    list->Items()->Add("= 12");
    QCoreApplication::processEvents();
    EXPECT_TRUE(Notices().empty());
    // The new line is still a new child of the list, whatever the setting.
    EXPECT_EQ(HeardFor(QAccessible::Cell, QAccessible::ObjectCreated).size(), 1u);

    list->SetAnnouncesNewLines(true);
    list->Items()->Add("+  5\t => 17");
    QCoreApplication::processEvents();
    EXPECT_EQ(Notices(), std::vector<QString>{QString("+ 5 => 17")});
}

// A reader keeps what it read of an object: each notice is a new one, and the label a
// reader reads it by is there, in it, while the notice is shown.
TEST_F(ListBesideAField, EachNoticeIsANewNotificationWhoseLabelHoldsItsText) {
    list->SetAnnouncesNewLines(true);
    list->Items()->Add("= 12");
    QCoreApplication::processEvents();
    list->Items()->Add("+ 5 => 17");
    QCoreApplication::processEvents();
    const std::vector<HeardEvent> shown = HeardFor(QAccessible::Notification, QAccessible::ObjectShow);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].Interface, shown[1].Interface);
    EXPECT_NE(QAccessible::uniqueId(shown[0].Interface), QAccessible::uniqueId(shown[1].Interface));
    QAccessibleInterface* notice = shown[1].Interface;
    ASSERT_EQ(notice->childCount(), 1);
    QAccessibleInterface* label = notice->child(0);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->role(), QAccessible::StaticText);
    EXPECT_EQ(label->text(QAccessible::Name), QStringLiteral("+ 5 => 17"));
    EXPECT_EQ(label->parent(), notice);
    EXPECT_EQ(notice->indexOfChild(label), 0);
    EXPECT_FALSE(label->state().invisible);
    EXPECT_EQ(notice->parent(), QAccessible::queryAccessibleInterface(NativeWidget(edit)));
    // The notice before stays readable while the next is read.
    EXPECT_EQ(shown[0].Interface->child(0)->text(QAccessible::Name), QStringLiteral("= 12"));
}

TEST_F(ListBesideAField, BehindAModalBoxAReaderCanPressEditAndChooseNothing) {
    list->Items()->Add("= 12");
    edit->SetText("7");
    QAccessibleInterface* pressable = QAccessible::queryAccessibleInterface(NativeWidget(button));
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(NativeWidget(edit));
    ASSERT_NE(pressable, nullptr);
    ASSERT_NE(field, nullptr);
    ASSERT_NE(pressable->actionInterface(), nullptr);
    ASSERT_NE(field->editableTextInterface(), nullptr);
    QAccessibleInterface* line = tape->child(0);
    ASSERT_NE(line, nullptr);
    const auto tryEverything = [&] {
        pressable->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        line->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        field->editableTextInterface()->insertText(1, QStringLiteral("8"));
        field->setText(QAccessible::Value, field->text(QAccessible::Value) + QStringLiteral("9"));
    };

    {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Fehler"), QStringLiteral("kaputt"), QMessageBox::Ok,
                        NativeWidget(form.get()));
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == &box; }));
        tryEverything();
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(doubleClicks, 0);
        EXPECT_EQ(edit->Text(), "7");
        // The box itself and what is in it are not blocked; the window behind it is.
        EXPECT_TRUE(AssistiveActionAllowed(box.button(QMessageBox::Ok)));
        EXPECT_TRUE(AssistiveActionAllowed(&box));
        EXPECT_FALSE(AssistiveActionAllowed(NativeWidget(button)));
        EXPECT_FALSE(AssistiveActionAllowed(view->viewport()));
    }
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    tryEverything();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(edit->Text(), "789");
}

// An error box reaches a reader with its text as its name: read at once, in speech and
// in braille, and its label not said a second time.
TEST_F(ListBesideAField, AMessageBoxIsAnAlertNamedByItsText) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Quarnholts Pultino"),
                    QStringLiteral("Gleitkommadivision durch Null"), QMessageBox::Ok, NativeWidget(form.get()));
    QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(&box);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->role(), QAccessible::AlertMessage);
    EXPECT_EQ(alert->text(QAccessible::Name), QStringLiteral("Gleitkommadivision durch Null"));
    // The label that shows the text is in the box, its text the name.
    bool labelFound = false;
    for (int i = 0; i < alert->childCount(); ++i) {
        QAccessibleInterface* child = alert->child(i);
        if (child && child->role() == QAccessible::StaticText &&
            child->text(QAccessible::Name) == QStringLiteral("Gleitkommadivision durch Null"))
            labelFound = true;
    }
    EXPECT_TRUE(labelFound);
    box.setText(QString());
    EXPECT_EQ(alert->text(QAccessible::Name), QStringLiteral("Quarnholts Pultino"));
}
