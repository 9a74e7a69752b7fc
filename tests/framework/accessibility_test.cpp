// What a screen reader is told of the window: the interfaces it reads (roles, names,
// lines, states) and the events it hears, taken in process through Qt's accessibility
// layer on the offscreen platform.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "calculator/form1.h"
#include "framework/forms.h"
#include "framework/list_box.h"
#include "framework/menus.h"
#include "framework/qt/impl.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/list_box_form.h"
#include "tests/support/main_window_test.h"

namespace {

struct HeardEvent {
    QAccessible::Event Type;
    QAccessibleInterface* Interface;  // compared only; it may be gone after the event
    QAccessible::Role Role;
    QString Name;
    // Of a change of a text: where, what went and what came.
    int Position = -1;
    QString Removed;
    QString Inserted;
};

std::vector<HeardEvent> heard;

void Listen(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    HeardEvent e{event->type(), iface, iface ? iface->role() : QAccessible::NoRole,
                 iface ? iface->text(QAccessible::Name) : QString()};
    if (event->type() == QAccessible::TextInserted) {
        const auto* t = static_cast<const QAccessibleTextInsertEvent*>(event);
        e.Position = t->changePosition();
        e.Inserted = t->textInserted();
    } else if (event->type() == QAccessible::TextRemoved) {
        const auto* t = static_cast<const QAccessibleTextRemoveEvent*>(event);
        e.Position = t->changePosition();
        e.Removed = t->textRemoved();
    } else if (event->type() == QAccessible::TextUpdated) {
        const auto* t = static_cast<const QAccessibleTextUpdateEvent*>(event);
        e.Position = t->changePosition();
        e.Removed = t->textRemoved();
        e.Inserted = t->textInserted();
    }
    heard.push_back(e);
}

std::vector<HeardEvent> HeardFor(QAccessible::Role role, QAccessible::Event type) {
    std::vector<HeardEvent> out;
    for (const HeardEvent& e : heard)
        if (e.Role == role && e.Type == type) out.push_back(e);
    return out;
}

// While it lives a screen reader listens: the framework announces changes, and they
// come to Listen.
class ListeningReader {
public:
    ListeningReader() {
        heard.clear();
        SetAnnouncementListenerForTests(&Listen);
    }
    ~ListeningReader() {
        SetAnnouncementListenerForTests(nullptr);
        heard.clear();
    }
    ListeningReader(const ListeningReader&) = delete;
    ListeningReader& operator=(const ListeningReader&) = delete;
};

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

TEST_F(TapeForReader, IsAListWithOneItemPerLineNamedWithTabsReadAsBlanks) {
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
    EXPECT_EQ(tape->role(), QAccessible::List);
    EXPECT_EQ(tape->childCount(), 0);
    for (const Case& c : cases) list->Items()->Add(c.line);
    ASSERT_EQ(tape->childCount(), static_cast<int>(std::size(cases)));
    for (int i = 0; i < tape->childCount(); ++i) {
        SCOPED_TRACE(i);
        QAccessibleInterface* item = tape->child(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->role(), QAccessible::ListItem);
        EXPECT_EQ(item->text(QAccessible::Name), QString::fromUtf8(cases[i].name));
        EXPECT_EQ(item->parent(), tape);
        EXPECT_EQ(tape->indexOfChild(item), i);
        // Asked again, the reader gets the same item.
        EXPECT_EQ(tape->child(i), item);
    }
    EXPECT_EQ(tape->child(-1), nullptr);
    EXPECT_EQ(tape->child(tape->childCount()), nullptr);
}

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
}

TEST_F(TapeForReader, OnlyTheSelectedLineIsSelectedAndItIsTheFocusOnceTheTapeHasIt) {
    for (const char* line : {"a", "b", "c"}) list->Items()->Add(line);
    list->SetItemIndex(1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(tape->child(i)->state().selectable);
        EXPECT_EQ(tape->child(i)->state().selected, i == 1);
        EXPECT_FALSE(tape->child(i)->state().focused);
    }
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
    const auto focus = HeardFor(QAccessible::ListItem, QAccessible::Focus);
    ASSERT_FALSE(focus.empty());
    EXPECT_EQ(focus.back().Name, QString("c"));
}

TEST_F(TapeForReader, EachNewLineIsAnnouncedAsANewItemWithItsText) {
    list->Items()->Add("  12\t\t => 12");
    list->Items()->Add("= 12");
    const auto created = HeardFor(QAccessible::ListItem, QAccessible::ObjectCreated);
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

    std::set<QAccessibleInterface*> gone;
    for (const HeardEvent& e : HeardFor(QAccessible::ListItem, QAccessible::ObjectDestroyed)) gone.insert(e.Interface);
    EXPECT_EQ(gone, items);
    EXPECT_EQ(tape->childCount(), 0);
    // The lines' interfaces are let go with them.
    for (QAccessible::Id id : ids) EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);

    // A new tape starts afresh.
    list->Items()->Add("neu");
    ASSERT_EQ(tape->childCount(), 1);
    EXPECT_EQ(tape->child(0)->text(QAccessible::Name), QString("neu"));
    EXPECT_EQ(tape->indexOfChild(tape->child(0)), 0);
}

TEST_F(TapeForReader, ALongTapeKeepsOnlyABoundedNumberOfLineInterfaces) {
    // A reader walking every line of a long tape must not leave one interface per line.
    for (int i = 0; i < 6000; ++i) list->Items()->Add(std::to_string(i));
    QAccessibleInterface* first = tape->child(0);
    const QAccessible::Id firstId = QAccessible::uniqueId(first);
    for (int i = 0; i < tape->childCount(); ++i) ASSERT_EQ(tape->child(i)->text(QAccessible::Name), QString::number(i));
    // The oldest were let go; asked for again, a line is read as before.
    EXPECT_EQ(QAccessible::accessibleInterface(firstId), nullptr);
    EXPECT_EQ(tape->child(0)->text(QAccessible::Name), QString("0"));
    EXPECT_EQ(tape->indexOfChild(tape->child(0)), 0);
}

TEST_F(TapeForReader, NothingIsAnnouncedWhileNoReaderListens) {
    // Announcements on: a new line is heard. Then off, as without a screen reader.
    list->Items()->Add("a");
    ASSERT_EQ(HeardFor(QAccessible::ListItem, QAccessible::ObjectCreated).size(), 1u);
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
    TPopupMenu menu(nullptr);
    auto* item = new TMenuItem(&menu);
    item->SetCaption("&kopieren");
    int clicks = 0;
    item->OnClick = [&](TObject*) { ++clicks; };
    menu.Add(item);
    list->SetPopupMenu(&menu);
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
    TPopupMenu menu(nullptr);
    auto* item = new TMenuItem(&menu);
    item->SetCaption("&kopieren");
    menu.Add(item);
    list->SetPopupMenu(&menu);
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

// --- The main window ---------------------------------------------------------------

class MainWindowForReader : public MainWindowTest {
protected:
    void TearDown() override {
        if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
        MainWindowTest::TearDown();
    }
    static QAccessibleInterface* Of(TControl* c) { return QAccessible::queryAccessibleInterface(NativeWidget(c)); }

    const ListeningReader reader;
};

TEST_F(MainWindowForReader, TheWindowIsAFrameNamedByItsCaption) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(NativeWidget(f)->window());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QString::fromUtf8("lernivo | velmora \u2013 Ondrix Pultino"));
    // The application's window is this one, and the field lies within it.
    QAccessibleInterface* up = Of(f->Edit1);
    while (up && up != window) up = up->parent();
    EXPECT_EQ(up, window);
}

TEST_F(MainWindowForReader, TheEntryFieldIsAnEditableTextNamedEingabeWithItsText) {
    QAccessibleInterface* field = Of(f->Edit1);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->role(), QAccessible::EditableText);
    EXPECT_EQ(field->text(QAccessible::Name), QString("Eingabe"));
    ASSERT_NE(field->textInterface(), nullptr);
    EXPECT_EQ(field->textInterface()->text(0, field->textInterface()->characterCount()), QString("0"));
    f->Edit1->SetText("12,5");
    EXPECT_EQ(field->textInterface()->text(0, field->textInterface()->characterCount()), QString("12,5"));
}

TEST_F(MainWindowForReader, TheDisplayReadsItsNumberWithoutTheAligningBlanks) {
    QAccessibleInterface* display = Of(f->Digit1);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->role(), QAccessible::StaticText);
    ClickEntryField();
    Type("12");
    ASSERT_EQ(f->Digit1->VisibleText(), "   12,00");
    EXPECT_EQ(display->text(QAccessible::Name), QString("12,00"));
    // Each change is announced.
    const auto changes = HeardFor(QAccessible::StaticText, QAccessible::NameChanged);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().Name, QString("12,00"));

    Type("345678");
    ASSERT_EQ(f->Digit1->VisibleText(), "12345678");
    EXPECT_EQ(display->text(QAccessible::Name), QString("12345678"));
    f->Edit1->SetText("-0,5");  // typed, the minus would be the operator
    ASSERT_EQ(f->Digit1->VisibleText(), "   -0,50");
    EXPECT_EQ(display->text(QAccessible::Name), QString("-0,50"));
}

TEST_F(MainWindowForReader, InClockModeTheDisplayReadsTheTime) {
    StoppedClock clock(TimeOfDay{9, 5, 7});
    QAccessibleInterface* display = Of(f->Digit1);
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->Digit1->VisibleText() == "09:05:07"; }, 3000));
    EXPECT_EQ(display->text(QAccessible::Name), QString("09:05:07"));

    // To number mode and back with the clock button.
    Clock()->Click();
    EXPECT_EQ(display->text(QAccessible::Name), QString("0,00"));
    clock.time = TimeOfDay{23, 59, 58};
    Clock()->Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return display->text(QAccessible::Name) == "23:59:58"; }, 3000));
}

TEST_F(MainWindowForReader, KopierenFromTheKeyboardCopiesTheSelectedStep) {
    ClickEntryField();
    Type("12+5");
    TypeKey(Qt::Key_Return);
    ASSERT_EQ(f->ListBox1->Items()->Count(), 3);
    QGuiApplication::clipboard()->setText("vorher");

    // The tape is no tab stop: a click gives it the focus and selects the line.
    QAbstractScrollArea* tapeView = TapeWidget();
    f->ListBox1->SetTopIndex(0);
    const int h = tapeView->fontMetrics().height();
    QTest::mouseClick(tapeView->viewport(), Qt::LeftButton, {}, QPoint(10, h / 2));
    ASSERT_TRUE(tapeView->hasFocus());
    QTest::keyClick(tapeView, Qt::Key_Down);
    ASSERT_EQ(f->ListBox1->ItemIndex(), 1);

    QTest::keyClick(tapeView, Qt::Key_F10, Qt::ShiftModifier);
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, Qt::Key_K);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::clipboard()->text() == " 5"; }, 2000))
        << QGuiApplication::clipboard()->text().toStdString();
    // The tape and the calculation are left as they were.
    EXPECT_EQ(f->ListBox1->Items()->Count(), 3);
    EXPECT_EQ(f->ListBox1->ItemIndex(), 1);
    EXPECT_EQ(f->Accumulator, 17.0);
}

// --- The calculation heard from the entry field -------------------------------------

namespace {

// The changes of the entry's text a reader has heard, as "position: removed -> inserted".
std::vector<std::string> HeardTextChanges() {
    std::vector<std::string> out;
    for (const HeardEvent& e : heard)
        if (e.Role == QAccessible::EditableText &&
            (e.Type == QAccessible::TextInserted || e.Type == QAccessible::TextRemoved ||
             e.Type == QAccessible::TextUpdated))
            out.push_back(std::to_string(e.Position) + ": \"" + e.Removed.toStdString() + "\" -> \"" +
                          e.Inserted.toStdString() + "\"");
    return out;
}

std::vector<std::string> HeardNotices() {
    std::vector<std::string> out;
    for (const HeardEvent& e : HeardFor(QAccessible::Notification, QAccessible::ObjectShow))
        out.push_back(e.Name.toStdString());
    return out;
}

// What is held until the action is over is told once the event loop runs again.
void FinishAction() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

}  // namespace

TEST_F(MainWindowForReader, EachActionReachesTheReaderAsOneChangeOfTheEntryWithItsNetEffect) {
    ClickEntryField();  // "0" goes
    Type("12");
    FinishAction();
    struct Case {
        const char* action;
        std::function<void(MainWindowForReader*)> act;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        // The step empties the field, the key then leaves a blank.
        {"+ typed", [](MainWindowForReader* t) { t->Type("+"); }, {"0: \"12\" -> \" \""}},
        {"5 typed", [](MainWindowForReader* t) { t->Type("5"); }, {"1: \"\" -> \"5\""}},
        // Emptied, the result written, the blank left after it: one change.
        {"Enter", [](MainWindowForReader* t) { t->TypeKey(Qt::Key_Return); }, {"0: \" 5\" -> \"17 \""}},
        {"the = button", [](MainWindowForReader* t) { t->Click(t->Equals()); }, {"2: \" \" -> \"\""}},
        {"a paste over all", [](MainWindowForReader* t) { t->PasteOverAll("3.5"); }, {"0: \"17\" -> \"3,5\""}},
        {"C typed", [](MainWindowForReader* t) { t->Type("c"); }, {"0: \"3,5\" -> \" \""}},
    };
    for (const Case& c : cases) {
        heard.clear();
        c.act(this);
        // Nothing is told while the action runs...
        EXPECT_TRUE(HeardTextChanges().empty()) << c.action;
        FinishAction();
        // ...and then once, with what the action did.
        EXPECT_EQ(HeardTextChanges(), c.heard) << c.action;
    }
}

TEST_F(MainWindowForReader, EachNewTapeLineIsSaidOnceAsANoticeWhileTheEntryHasTheFocus) {
    ClickEntryField();
    Type("12");
    FinishAction();
    struct Case {
        const char* keys;
        std::vector<std::string> notices;
    };
    const Case cases[] = {
        {"+", {"12 => 12"}},
        {"5*", {"+ 5 => 17"}},
        {"2=", {"* 2 => 34, = 34"}},
        {"7", {}},  // no new line
    };
    for (const Case& c : cases) {
        heard.clear();
        Type(c.keys);
        FinishAction();
        EXPECT_EQ(HeardNotices(), c.notices) << c.keys;
    }
    // The notice speaks after the change of the field it came with.
    heard.clear();
    Type("+");
    FinishAction();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back().Role, QAccessible::Notification);
    EXPECT_EQ(HeardTextChanges().size(), 1u);

    // In the tape, the list's own events tell of its lines; no notice.
    heard.clear();
    QTest::keyClick(EditWidget(), Qt::Key_F6);
    ASSERT_TRUE(TapeWidget()->hasFocus());
    f->ListBox1->Items()->Add("von hier");
    FinishAction();
    EXPECT_TRUE(HeardNotices().empty());
}

TEST_F(MainWindowForReader, TheEntryReportsItsTextAsOneRunOfPlainText) {
    QAccessibleTextInterface* text = Of(f->Edit1)->textInterface();
    ASSERT_NE(text, nullptr);
    for (const char* entry : {"0", "12,5", ""}) {
        f->Edit1->SetText(entry);
        const int count = static_cast<int>(std::string(entry).size());
        int start = -2, end = -2;
        EXPECT_EQ(text->attributes(0, &start, &end), QString()) << entry;
        EXPECT_EQ(start, 0) << entry;
        EXPECT_EQ(end, count) << entry;
        EXPECT_EQ(text->characterCount(), count) << entry;
    }
}

TEST_F(MainWindowForReader, TheTapeIsNamedRechenstreifenAndThePanelsArePanels) {
    EXPECT_EQ(Of(f->ListBox1)->role(), QAccessible::List);
    EXPECT_EQ(Of(f->ListBox1)->text(QAccessible::Name), QString("Rechenstreifen"));
    for (TControl* panel : {static_cast<TControl*>(f->Panel1), static_cast<TControl*>(f->Panel2)})
        EXPECT_EQ(Of(panel)->role(), QAccessible::Pane);
}

// --- F6 and the tape by keyboard ---------------------------------------------------

TEST_F(MainWindowForReader, F6GoesToTheTapesSelectedLineElseTheNewestAndF6ShiftF6OrEscapeBack) {
    ClickEntryField();
    Type("12+5");
    TypeKey(Qt::Key_Return);
    ASSERT_EQ(f->ListBox1->Items()->Count(), 3);
    ASSERT_EQ(f->ListBox1->ItemIndex(), -1);
    struct Case {
        const char* key;
        Qt::Key qtKey;
        Qt::KeyboardModifiers mods;
    };
    const Case there[] = {{"F6", Qt::Key_F6, {}}, {"Shift+F6", Qt::Key_F6, Qt::ShiftModifier}};
    const Case back[] = {{"F6", Qt::Key_F6, {}}, {"Shift+F6", Qt::Key_F6, Qt::ShiftModifier},
                         {"Escape", Qt::Key_Escape, {}}};
    for (const Case& to : there) {
        for (const Case& from : back) {
            QTest::keyClick(EditWidget(), to.qtKey, to.mods);
            ASSERT_TRUE(TapeWidget()->hasFocus()) << to.key;
            EXPECT_EQ(f->ListBox1->ItemIndex(), 2) << "the newest line, then the one selected";
            QTest::keyClick(TapeWidget(), from.qtKey, from.mods);
            EXPECT_TRUE(EditWidget()->hasFocus()) << from.key;
        }
    }
    // A line chosen in the tape stays chosen for the next visit; the text is as it was.
    QTest::keyClick(EditWidget(), Qt::Key_F6);
    QTest::keyClick(TapeWidget(), Qt::Key_Home);
    QTest::keyClick(TapeWidget(), Qt::Key_F6);
    QTest::keyClick(EditWidget(), Qt::Key_F6);
    EXPECT_EQ(f->ListBox1->ItemIndex(), 0);
    QTest::keyClick(TapeWidget(), Qt::Key_Escape);
    EXPECT_EQ(f->Edit1->Text(), "17 ");
    EXPECT_EQ(f->ListBox1->Items()->Count(), 3);
    // Tab keeps its rule: it never leaves the entry.
    QTest::keyClick(EditWidget(), Qt::Key_Tab);
    QTest::keyClick(EditWidget(), Qt::Key_Backtab);
    EXPECT_TRUE(EditWidget()->hasFocus());
}

TEST_F(MainWindowForReader, F6OnAnEmptyTapeFocusesTheListAndSelectsNothing) {
    QTest::keyClick(EditWidget(), Qt::Key_F6);
    EXPECT_TRUE(TapeWidget()->hasFocus());
    EXPECT_EQ(f->ListBox1->ItemIndex(), -1);
    QTest::keyClick(TapeWidget(), Qt::Key_Return);  // an empty tape is exported too
    QTest::keyClick(TapeWidget(), Qt::Key_Escape);
    EXPECT_TRUE(EditWidget()->hasFocus());
    EXPECT_EQ(f->Edit1->Text(), "0");
}

TEST_F(MainWindowForReader, EnterInTheTapeAndTheLinesDefaultActionExportAsADoubleClickDoes) {
    RecordedShell shell;
    ClickEntryField();
    Type("12+5");
    TypeKey(Qt::Key_Return);
    QTest::keyClick(EditWidget(), Qt::Key_F6);
    QTest::keyClick(TapeWidget(), Qt::Key_Return);
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].File, "Pultino.txt");
    EXPECT_EQ(ReadFile("Pultino.txt"), "  12\t\t => 12\r\n+  5\t\t => 17\r\n= 17\r\n");
    EXPECT_TRUE(TapeWidget()->hasFocus());

    f->ListBox1->Items()->Add("4");
    QAccessibleInterface* line = Of(f->ListBox1)->child(1);
    ASSERT_NE(line, nullptr);
    QAccessibleActionInterface* actions = line->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_FALSE(actions->actionNames().isEmpty());
    EXPECT_EQ(actions->actionNames().first(), QAccessibleActionInterface::pressAction());
    actions->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(shell.requests.size(), 2u);
    EXPECT_EQ(ReadFile("Pultino.txt"), "  12\t\t => 12\r\n+  5\t\t => 17\r\n= 17\r\n4\r\n");
    EXPECT_EQ(f->ListBox1->ItemIndex(), 1);
}

TEST_F(MainWindowForReader, TheKeyboardMenuOpensWithKopierenActiveAndEscapeReturnsToTheLine) {
    ClickEntryField();
    Type("12+5");
    TypeKey(Qt::Key_Return);
    QTest::keyClick(EditWidget(), Qt::Key_F6);
    for (const auto& [key, mods] : {std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)},
                                    std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()}}) {
        QTest::keyClick(TapeWidget(), key, mods);
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->activeAction(), nullptr);
        EXPECT_EQ(popup->activeAction()->text(), QString("&kopieren"));
        QTest::keyClick(popup, Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(TapeWidget()->hasFocus());
        EXPECT_EQ(f->ListBox1->ItemIndex(), 2);
    }
    // A right click opens it at the pointer with nothing active, as before.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), TapeViewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(TapeViewport(), &click);
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->activeAction(), nullptr);
}

// --- Every button from the keyboard ------------------------------------------------

TEST_F(MainWindowForReader, EachButtonReportsItsKeyAndTheCtrlKeysWorkWithoutMovingTheFocus) {
    struct Case {
        TSpeedButton* (*button)(const MainWindowForReader*);
        const char* key;         // reported to the reader and named in the hint
        Qt::Key qtKey;           // Qt::Key_unknown: a character the entry already gives its meaning
        const char* formatstring;  // after the key, for the decimal places
    };
    const Case cases[] = {
        {[](const MainWindowForReader* t) { return t->Decimals(0); }, "Strg+0", Qt::Key_0, "8.0F"},
        {[](const MainWindowForReader* t) { return t->Decimals(1); }, "Strg+1", Qt::Key_1, "8.1F"},
        {[](const MainWindowForReader* t) { return t->Decimals(2); }, "Strg+2", Qt::Key_2, "8.2F"},
        {[](const MainWindowForReader* t) { return t->Decimals(3); }, "Strg+3", Qt::Key_3, "8.3F"},
        {[](const MainWindowForReader* t) { return t->Decimals(4); }, "Strg+4", Qt::Key_4, "8.4F"},
        {[](const MainWindowForReader* t) { return t->Plus(); }, "+", Qt::Key_unknown, nullptr},
        {[](const MainWindowForReader* t) { return t->Minus(); }, "-", Qt::Key_unknown, nullptr},
        {[](const MainWindowForReader* t) { return t->Times(); }, "*", Qt::Key_unknown, nullptr},
        {[](const MainWindowForReader* t) { return t->DividedBy(); }, "/", Qt::Key_unknown, nullptr},
        {[](const MainWindowForReader* t) { return t->Equals(); }, "=", Qt::Key_unknown, nullptr},
        {[](const MainWindowForReader* t) { return t->Clear(); }, "C", Qt::Key_unknown, nullptr},
        {[](const MainWindowForReader* t) { return t->Comma(); }, ",", Qt::Key_unknown, nullptr},
        {[](const MainWindowForReader* t) { return t->Clock(); }, "Strg+T", Qt::Key_T, nullptr},
    };
    ClickEntryField();
    Type("2,5");
    for (const Case& c : cases) {
        TSpeedButton* button = c.button(this);
        QAccessibleInterface* iface = Of(button);
        ASSERT_NE(iface, nullptr) << c.key;
        EXPECT_EQ(iface->role(), QAccessible::Button) << c.key;
        QAccessibleActionInterface* actions = iface->actionInterface();
        ASSERT_NE(actions, nullptr) << c.key;
        EXPECT_EQ(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()), QStringList{c.key});
        EXPECT_NE(ToQt(button->Hint()).indexOf(QString(c.key)), -1) << button->Hint();
        EXPECT_NE(iface->text(QAccessible::Description).indexOf(QString(c.key)), -1) << c.key;
        // The hint is reported, and still shown only over the globe.
        EXPECT_TRUE(NativeWidget(button)->toolTip().isEmpty()) << c.key;
        if (c.qtKey == Qt::Key_unknown) continue;
        const bool displayOn = f->Digit1->DisplayOn();
        QTest::keyClick(EditWidget(), c.qtKey, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return c.formatstring ? f->Digit1->Formatstring() == c.formatstring : f->Digit1->DisplayOn() != displayOn;
        }, 2000)) << c.key;
        EXPECT_TRUE(EditWidget()->hasFocus()) << c.key;
        EXPECT_EQ(f->Edit1->Text(), "2,5") << c.key;
    }
    EXPECT_FALSE(NativeWidget(Globe())->toolTip().isEmpty());
}

// --- The clock ----------------------------------------------------------------------

TEST_F(MainWindowForReader, TheRunningClockGivesAReaderNothingToSpeak) {
    StoppedClock clock(TimeOfDay{9, 5, 7});
    ASSERT_FALSE(f->Digit1->DisplayOn());
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->Digit1->VisibleText() == "09:05:07"; }, 3000));
    heard.clear();
    clock.time = TimeOfDay{9, 5, 8};
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->Digit1->VisibleText() == "09:05:08"; }, 3000));
    clock.time = TimeOfDay{9, 5, 9};
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->Digit1->VisibleText() == "09:05:09"; }, 3000));
    FinishAction();
    // Only the display's new name, which a reader reads when asked: the display never
    // has the focus, and a reader speaks a new name only of what has it.
    ASSERT_FALSE(heard.empty());
    for (const HeardEvent& e : heard) {
        EXPECT_EQ(e.Type, QAccessible::NameChanged);
        EXPECT_EQ(e.Role, QAccessible::StaticText);
    }
    EXPECT_FALSE(Of(f->Digit1)->state().focusable);
    EXPECT_FALSE(Of(f->Digit1)->state().focused);
}
