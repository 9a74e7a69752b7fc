// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader is told of the real window: its name, the entry field, the
// display in both modes, and the tape's menu from the keyboard; taken in process
// through Qt's accessibility layer on the offscreen platform.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "calculator/form1.h"
#include "calculator/window_keys.h"
#include "framework/qt/qt_text.h"
#include "framework/qt/widget_handle.h"
#include "framework/shell.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/listening_reader.h"
#include "tests/support/main_window_test.h"

namespace {

class MainWindowForReader : public MainWindowTest {
protected:
    void TearDown() override {
        if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
        MainWindowTest::TearDown();
    }
    static QAccessibleInterface* Of(TControl* c) { return QAccessible::queryAccessibleInterface(NativeWidget(c)); }

    const ListeningReader reader;
};

}  // namespace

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
    // As a reader reads one: no name, the text in its one child label.
    for (const HeardEvent& e : HeardFor(QAccessible::Notification, QAccessible::ObjectShow))
        out.push_back(e.Name.isEmpty() && e.ChildNames.size() == 1 ? e.ChildNames[0].toStdString()
                                                                   : "named \"" + e.Name.toStdString() + "\"");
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
        {"+", {"12 => 12"}}, {"5*", {"+ 5 => 17"}}, {"2=", {"* 2 => 34, = 34"}}, {"7", {}},  // no new line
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

// The display never has the focus: its key says what it shows now, the number or the
// clock, as a notice through the focused entry.
TEST_F(MainWindowForReader, TheClockKeySaysWhatTheDisplayNowShows) {
    StoppedClock clock(TimeOfDay{9, 5, 7});
    ClickEntryField();
    Type("12");
    FinishAction();
    ASSERT_TRUE(f->Digit1->DisplayOn());  // the number, since the first key
    const std::pair<const char*, std::vector<std::string>> presses[] = {{"to the clock", {"Uhr"}},
                                                                        {"to the number", {"12,00"}}};
    for (const auto& [what, notices] : presses) {
        heard.clear();
        const bool displayOn = f->Digit1->DisplayOn();
        QTest::keyClick(EditWidget(), Qt::Key_T, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->Digit1->DisplayOn() != displayOn; }, 2000)) << what;
        FinishAction();
        EXPECT_EQ(HeardNotices(), notices) << what;
    }
    // The entry keeps its text and the focus.
    EXPECT_EQ(f->Edit1->Text(), "12");
    EXPECT_TRUE(f->Edit1->Focused());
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
    EXPECT_EQ(Of(f->ListBox1)->role(), QAccessible::Table);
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
    const Case back[] = {
        {"F6", Qt::Key_F6, {}}, {"Shift+F6", Qt::Key_F6, Qt::ShiftModifier}, {"Escape", Qt::Key_Escape, {}}};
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
        const char* key;           // reported to the reader and named in the hint
        Qt::Key qtKey;             // Qt::Key_unknown: a character the entry already gives its meaning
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
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return c.formatstring ? f->Digit1->Formatstring() == c.formatstring
                                      : f->Digit1->DisplayOn() != displayOn;
            },
            2000))
            << c.key;
        EXPECT_TRUE(EditWidget()->hasFocus()) << c.key;
        EXPECT_EQ(f->Edit1->Text(), "2,5") << c.key;
    }
    EXPECT_FALSE(NativeWidget(Globe())->toolTip().isEmpty());
}

// The window's keys are the table's: each component the table names has that key and
// reports it by its name, and no component has a key the table does not name.
TEST_F(MainWindowForReader, EveryComponentHasTheKeyOfTheTableOfKeysAndNoOther) {
    std::set<std::string> named;
    for (const WindowKeyRow& row : WindowKeys())
        for (const WindowKey& key : row.Keys)
            if (key.Component) named.insert(key.Component);
    ASSERT_FALSE(named.empty());
    std::set<std::string> withKey;
    for (int i = 0; i < f->ComponentCount(); ++i) {
        TComponent* c = f->Components(i);
        TShortCut key;
        TControl* control = nullptr;
        if (auto* b = dynamic_cast<TSpeedButton*>(c)) {
            key = b->ShortCut();
            control = b;
        } else if (auto* l = dynamic_cast<TLabel*>(c)) {
            key = l->ShortCut();
            control = l;
        } else if (auto* m = dynamic_cast<TMenuItem*>(c)) {
            key = m->ShortCut();
        }
        if (key.IsEmpty()) continue;
        withKey.insert(c->Name());
        EXPECT_EQ(key, KeyOfComponent(c->Name())) << c->Name();
        if (!control) continue;
        QAccessibleInterface* iface = Of(control);
        ASSERT_NE(iface, nullptr) << c->Name();
        ASSERT_NE(iface->actionInterface(), nullptr) << c->Name();
        EXPECT_EQ(iface->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                  QStringList{ToQt(ShortCutToText(key, "de"))})
            << c->Name();
        // The description a reader hears names the same key.
        EXPECT_NE(iface->text(QAccessible::Description).indexOf(ToQt(ShortCutToText(key, "de"))), -1) << c->Name();
    }
    EXPECT_EQ(withKey, named);
}

TEST_F(MainWindowForReader, EachWebLinkHasAKeyThatOpensItsPageWithoutMovingTheFocus) {
    struct Case {
        TControl* control;
        const char* key;  // reported to the reader and in the description
        Qt::Key qtKey;    // with Ctrl
        std::string address;
    };
    const Case cases[] = {
        {Globe(), "Strg+I", Qt::Key_I, MakerPageAddress},
        {f->Label1, "Strg+L", Qt::Key_L, PublisherSiteAddress},
    };
    RecordedShell shell;
    ClickEntryField();
    Type("12+5");
    const std::string typed = f->Edit1->Text();
    for (const Case& c : cases) {
        QAccessibleInterface* iface = Of(c.control);
        ASSERT_NE(iface, nullptr) << c.key;
        QAccessibleActionInterface* actions = iface->actionInterface();
        ASSERT_NE(actions, nullptr) << c.key;
        EXPECT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()}) << c.key;
        EXPECT_EQ(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()), QStringList{c.key});
        EXPECT_NE(iface->text(QAccessible::Description).indexOf(QString(c.key)), -1)
            << c.key << ": " << iface->text(QAccessible::Description).toStdString();

        shell.requests.clear();
        QTest::keyClick(EditWidget(), c.qtKey, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shell.requests.empty(); }, 2000)) << c.key;
        ASSERT_EQ(shell.requests.size(), 1u) << c.key;
        EXPECT_EQ(shell.requests[0].Verb, "open");
        EXPECT_EQ(shell.requests[0].File, c.address);
        EXPECT_EQ(shell.requests[0].ShowCommand, SW_SHOWNORMAL);
        EXPECT_EQ(shell.requests[0].OwnerWindow, f->Handle());
        // The focus and what was typed stay, and the key typed no character.
        EXPECT_TRUE(EditWidget()->hasFocus()) << c.key;
        EXPECT_EQ(f->Edit1->Text(), typed) << c.key;
        EXPECT_EQ(TapeLines().size(), 1u) << c.key;

        // The reader's press does what the key does.
        shell.requests.clear();
        actions->doAction(QAccessibleActionInterface::pressAction());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shell.requests.empty(); }, 2000)) << c.key;
        EXPECT_EQ(shell.requests[0].File, c.address);
    }
    // The globe's hint on show is the one it always had, the key told to readers only.
    EXPECT_EQ(NativeWidget(Globe())->toolTip(), QString("Internet-Seite von Quarnholt Software"));
    EXPECT_TRUE(NativeWidget(f->Label1)->toolTip().isEmpty());
    // The link is still read as its text.
    EXPECT_EQ(Of(f->Label1)->text(QAccessible::Name), QString("www.velmora.example"));
    EXPECT_EQ(Of(f->Label1)->role(), QAccessible::StaticText);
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

namespace {
QString AccessibleName(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QString();
}
}  // namespace

TEST_F(MainWindowForReader, EveryButtonHasItsAccessibleName) {
    const struct {
        TSpeedButton* Button;
        const char* Name;
    } cases[] = {
        {f->SpeedButton1, "+"},      {f->SpeedButton2, "-"},
        {f->SpeedButton3, "*"},      {f->SpeedButton4, "/"},
        {f->SpeedButton5, "C"},      {f->SpeedButton7, "="},
        {f->SpeedButton9, ","},      {f->SpeedButton13, "0"},
        {f->SpeedButton6, "0,0"},    {f->SpeedButton10, "0,00"},
        {f->SpeedButton11, "0,000"}, {f->SpeedButton12, "0,0000"},
        {f->SpeedButton8, "Uhr"},    {f->SpeedButton14, "Internet-Seite von Quarnholt Software"},
    };
    for (const auto& c : cases) {
        QAccessibleInterface* iface = Of(c.Button);
        ASSERT_NE(iface, nullptr) << c.Name;
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(c.Name));
        EXPECT_EQ(iface->role(), QAccessible::Button) << c.Name;
    }
}

TEST_F(MainWindowForReader, TheDisplaysAccessibleNameFollowsTheShownCharacters) {
    ClickEntryField();  // empties the start "0"
    // A screen reader reads the number without the blanks that right-align it.
    const struct {
        const char* Typed;
        const char* Shown;
        const char* Read;
    } steps[] = {
        {"12", "   12,00", "12,00"},
        {",5", "   12,50", "12,50"},
        {"+", "    0,00", "0,00"},
        {"7=", "   19,50", "19,50"},
    };
    for (const auto& step : steps) {
        Type(QString::fromLatin1(step.Typed));
        QCoreApplication::processEvents();
        EXPECT_EQ(f->Digit1->VisibleText(), step.Shown) << "after typing " << step.Typed;
        EXPECT_EQ(AccessibleName(NativeWidget(f->Digit1)), QString::fromLatin1(step.Read))
            << "after typing " << step.Typed;
    }
}

// The toolkit's own texts in the window are German like the rest of it.

TEST_F(MainWindowForReader, TheEntryFieldsContextMenuIsGerman) {
    std::unique_ptr<QMenu> menu(qobject_cast<QLineEdit*>(NativeWidget(f->Edit1))->createStandardContextMenu());
    ASSERT_TRUE(menu);
    QStringList texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) texts << action->text();
    // Each item with its shortcut, as Qt's German translation words them.
    const QStringList expected = {
        QStringLiteral("&Rückgängig\tStrg+Z"),     QStringLiteral("Wieder&herstellen\tStrg+Y"),
        QStringLiteral("&Ausschneiden\tStrg+X"),   QStringLiteral("&Kopieren\tStrg+C"),
        QStringLiteral("Einf&ügen\tStrg+V"),       QStringLiteral("Löschen"),
        QStringLiteral("Alles auswählen\tStrg+A"),
    };
    EXPECT_EQ(texts, expected) << texts.join(QStringLiteral(" | ")).toStdString();
}
