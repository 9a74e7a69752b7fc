// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QDropEvent>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QStyleHints>
#include <QTest>

#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "framework/edit.h"
#include "framework/forms.h"
#include "framework/qt/qt_text.h"
#include "framework/qt/widget_handle.h"
#include "runtime/exceptions.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/test_names.h"
#include "tests/support/text_paths.h"

namespace {

class EditTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReportedMessages.clear();
        form = std::make_unique<TForm>(nullptr);
        form->SetClientSize(300, 100);
        edit = new TEdit(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(10, 10, 200, 21);
        edit->SetText("0");
        edit->SetOEMConvert(true);
        edit->OnChange = [this](TObject*) { changes.push_back(edit->Text()); };
        field = static_cast<QLineEdit*>(NativeWidget(edit));
    }

    void ShowAndFocus() {
        form->Show();
        QWidget* window = NativeWidget(form.get());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        edit->SetFocus();
    }

    std::unique_ptr<TForm> form;
    TEdit* edit = nullptr;
    QLineEdit* field = nullptr;
    std::vector<std::string> changes;
};

}  // namespace

TEST_F(EditTest, WritingTheSameTextRaisesNoChange) {
    edit->SetText("0");
    EXPECT_TRUE(changes.empty());
}

TEST_F(EditTest, WritingANewTextRaisesTheChangeBeforeReturning) {
    edit->SetText("12");
    ASSERT_EQ(changes, (std::vector<std::string>{"12"}));
    EXPECT_EQ(edit->Text(), "12");
}

TEST_F(EditTest, AWriteFromInsideTheChangeRunsTheChangeAgainNested) {
    std::vector<std::string> trace;
    edit->OnChange = [&](TObject*) {
        const std::string t = edit->Text();
        trace.push_back("enter " + t);
        if (t.size() < 3) edit->SetText(t + "x");
        trace.push_back("leave " + t);
    };
    edit->SetText("a");
    EXPECT_EQ(trace,
              (std::vector<std::string>{"enter a", "enter ax", "enter axx", "leave axx", "leave ax", "leave a"}));
    EXPECT_EQ(edit->Text(), "axx");
}

TEST_F(EditTest, TypingRaisesAChangePerCharacter) {
    field->selectAll();
    QTest::keyClicks(field, "12");
    EXPECT_EQ(changes, (std::vector<std::string>{"1", "12"}));
}

TEST_F(EditTest, KeyHandlerCanReplaceEachCharacter) {
    std::vector<int> seen;
    edit->OnKeyPress = [&](TObject* sender, char& key) {
        EXPECT_EQ(sender, edit);
        seen.push_back(static_cast<unsigned char>(key));
        if (key == '.') key = ',';
    };
    field->selectAll();
    QTest::keyClicks(field, "1.5");
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(seen, (std::vector<int>{'1', '.', '5', 13, 8}));
    EXPECT_EQ(edit->Text(), "1,");
}

TEST_F(EditTest, ReplacementTakesThePlaceOfTheSelection) {
    edit->OnKeyPress = [&](TObject*, char& key) {
        if (key == '+') key = ' ';
    };
    edit->SetText("123");
    field->selectAll();
    QTest::keyClick(field, '+');
    EXPECT_EQ(edit->Text(), " ");
}

TEST_F(EditTest, KeyWhoseHandlerFailsIsNotInserted) {
    edit->OnKeyPress = [&](TObject*, char& key) {
        if (key == '/') throw EZeroDivide();
    };
    edit->SetText("5");
    field->end(false);
    QTest::keyClick(field, '/');
    EXPECT_EQ(edit->Text(), "5");
    ASSERT_EQ(ReportedMessages.size(), 1u);
    EXPECT_EQ(ReportedMessages[0].Text, "Gleitkommadivision durch Null.");
    QTest::keyClick(field, '7');
    EXPECT_EQ(edit->Text(), "57");
}

TEST_F(EditTest, CharactersOutsideTheOemCodePageAreReplaced) {
    edit->SetText("");
    for (const QString& ch : {QStringLiteral("1"), QString::fromUtf8("\u20AC"), QString::fromUtf8("\u00E4")}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, ch);
        QApplication::sendEvent(field, &press);
    }
    EXPECT_EQ(edit->Text(), "1?\xE4");  // the euro sign is not in code page 850, a-umlaut is
    QApplication::clipboard()->setText(QString::fromUtf8("2\U0001F600\u4E2D"));
    field->paste();
    EXPECT_EQ(edit->Text(), "1?\xE4"
                            "2??");
    EXPECT_EQ(changes.back(), edit->Text());
}

TEST_F(EditTest, PastingAVeryLongTextKeepsAllOfIt) {
    edit->SetText("");
    const std::string big(200000, '7');
    QApplication::clipboard()->setText(QString::fromStdString(big));
    field->paste();
    EXPECT_EQ(edit->Text().size(), big.size());
}

TEST_F(EditTest, GettingTheFocusSelectsTheWholeText) {
    ShowAndFocus();
    EXPECT_EQ(edit->SelText(), "0");
    QTest::keyClick(field, '7');
    EXPECT_EQ(edit->Text(), "7");
}

TEST_F(EditTest, TabNeverLeavesTheOnlyTabStop) {
    auto* other = new TEdit(form.get());
    other->SetParent(form.get());
    other->SetBounds(10, 40, 100, 21);
    other->SetTabStop(false);
    ShowAndFocus();
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(edit->SelText(), "0");
}

TEST_F(EditTest, ClickIsReportedOnRelease) {
    int clicks = 0;
    edit->OnClick = [&](TObject*) { ++clicks; };
    ShowAndFocus();
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(field, Qt::RightButton, {}, QPoint(20, 10));
    EXPECT_EQ(clicks, 1);
}

// --- Every way the text changes ---------------------------------------------------

namespace {

// What each way of the shared table makes of the field reading "12": the text (in the
// program's code page; the framework converts nothing else) and how many changes of
// the text the action makes.
struct ChangeResult {
    const char* path;
    const char* after;
    int edits;
};

const ChangeResult kChangeResults[] = {
    {"typing", "123", 1},
    {"Backspace", "1", 1},
    {"Delete", "2", 1},
    {"Ctrl+V", "124.5", 1},
    {"Shift+Insert", "126", 1},
    {"Ctrl+Z", "12", 2},
    {"Ctrl+Shift+Z", "1", 3},
    {"menu Rueckgaengig", "12", 2},
    {"menu Wiederherstellen", "1", 3},
    {"menu Ausschneiden", "2", 1},
    {"menu Einfuegen", "127", 1},
    {"menu Loeschen", "1", 1},
    {"drop", "128", 1},
    {"input method", "129", 1},
    {"input method umlaut", "12\xE4", 1},
    {"dead key", "12\xE4", 1},
    {"accessible value", "3.25", 1},
    {"accessible insert", "-12", 1},
    {"accessible replace", "15", 1},
    {"accessible delete", "2", 1},
};

class EditChangePath : public EditTest, public ::testing::WithParamInterface<TextPath> {};

}  // namespace

// Whatever changes the text raises the change exactly once, with the new text already
// readable, before the action returns.
TEST_P(EditChangePath, RaisesOneChangeWithTheNewText) {
    const TextPath& p = GetParam();
    const ChangeResult* expected = ResultFor(kChangeResults, p.name);
    ASSERT_NE(expected, nullptr) << "no result for " << p.name;
    ShowAndFocus();
    edit->SetText("12");
    field->end(false);
    changes.clear();
    p.act(field);
    ASSERT_EQ(changes.size(), static_cast<std::size_t>(expected->edits));
    EXPECT_EQ(changes.back(), expected->after);
    EXPECT_EQ(edit->Text(), expected->after);
    EXPECT_EQ(FromQt(field->text()), expected->after);
}

INSTANTIATE_TEST_SUITE_P(Table, EditChangePath, ::testing::ValuesIn(TextPaths()), NamedCaseName());

TEST_F(EditTest, EachPathRaisesExactlyOneChangePerEdit) {
    ShowAndFocus();
    edit->SetText("12");
    field->end(false);
    changes.clear();
    QApplication::clipboard()->setText("3");
    Key(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(changes, (std::vector<std::string>{"123"}));
    ChooseFromContextMenu(field, "R\u00FCckg\u00E4ngig");
    EXPECT_EQ(changes, (std::vector<std::string>{"123", "12"}));
    EditableText(field)->insertText(0, "4");
    EXPECT_EQ(changes, (std::vector<std::string>{"123", "12", "412"}));
    ComposeAndCommit(field, "5");
    EXPECT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes.back(), edit->Text());
}

// The OEM round trip applies to text from any source, and only the new part is
// converted: the rest stays as it was.
TEST_F(EditTest, TextFromEverySourceGoesThroughTheOemCodePage) {
    ShowAndFocus();
    const QString euro = QString::fromUtf8("\u20AC");
    edit->SetText("12");
    field->end(false);
    Drop(field, euro, QPoint(field->width() - 4, field->height() / 2));
    EXPECT_EQ(edit->Text(), "12?");
    EXPECT_EQ(FromQt(field->text()), "12?");
    EditableText(field)->insertText(0, QString::fromUtf8("\U0001F600"));
    EXPECT_EQ(edit->Text(), "?12?");
    EXPECT_EQ(field->text().size(), 4);
    ComposeAndCommit(field, euro);
    EXPECT_EQ(edit->Text(), "?12??");
    QAccessible::queryAccessibleInterface(field)->setText(QAccessible::Value, QString::fromUtf8("\u00E4\u20AC7"));
    EXPECT_EQ(edit->Text(), "\xE4?7");
    EXPECT_EQ(changes.back(), "\xE4?7");
}

// A change in the middle of a long text keeps everything around it exactly.
TEST_F(EditTest, AChangeInsideALongTextKeepsBothSides) {
    std::string text(50000, '1');
    text += std::string(50000, '2');
    edit->SetText(text);
    field->setCursorPosition(50000);
    QTest::keyClick(field, '3');
    text.insert(50000, "3");
    EXPECT_EQ(edit->Text(), text);
    field->setSelection(10, 5);
    QApplication::clipboard()->setText(QString::fromUtf8("\u20AC\u00E4"));
    field->paste();
    text.replace(10, 5, "?\xE4");
    EXPECT_EQ(edit->Text(), text);
    EXPECT_EQ(FromQt(field->text()), text);
    EXPECT_EQ(field->cursorPosition(), 12);
}

// --- Reading direction -------------------------------------------------------------

namespace {

// The application's reading direction for the length of a test, put back afterwards
// whatever the test did.
class DesktopDirection {
public:
    explicit DesktopDirection(Qt::LayoutDirection d) : before_(QGuiApplication::layoutDirection()) {
        QGuiApplication::setLayoutDirection(d);
    }
    ~DesktopDirection() { QGuiApplication::setLayoutDirection(before_); }
    DesktopDirection(const DesktopDirection&) = delete;
    DesktopDirection& operator=(const DesktopDirection&) = delete;

private:
    Qt::LayoutDirection before_;
};

// The leftmost and rightmost column of the field's drawn text (dark pixels inside the
// frame), or -1 for both when nothing is drawn.
std::pair<int, int> TextColumns(QLineEdit* field) {
    const QImage image = field->grab().toImage();
    int first = -1;
    int last = -1;
    for (int x = 4; x < image.width() - 4; ++x)
        for (int y = 4; y < image.height() - 4; ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

struct BiDiCase {
    const char* name;
    Qt::LayoutDirection desktop;
    std::vector<TBiDiMode> modes;  // set one after the other
    Qt::LayoutDirection direction;
    Qt::Alignment alignment;
};

const BiDiCase kBiDiCases[] = {
    {"RightToLeftOnARightToLeftDesktop",
     Qt::RightToLeft,
     {TBiDiMode::bdRightToLeft},
     Qt::RightToLeft,
     Qt::AlignRight | Qt::AlignVCenter},
    {"RightToLeftOnALeftToRightDesktop",
     Qt::LeftToRight,
     {TBiDiMode::bdRightToLeft},
     Qt::LeftToRight,
     Qt::AlignLeft | Qt::AlignVCenter},
    {"LeftToRightOnARightToLeftDesktop",
     Qt::RightToLeft,
     {TBiDiMode::bdLeftToRight},
     Qt::LeftToRight,
     Qt::AlignLeft | Qt::AlignVCenter},
    {"LeftToRightOnALeftToRightDesktop",
     Qt::LeftToRight,
     {TBiDiMode::bdLeftToRight},
     Qt::LeftToRight,
     Qt::AlignLeft | Qt::AlignVCenter},
    {"BackToLeftToRightOnARightToLeftDesktop",
     Qt::RightToLeft,
     {TBiDiMode::bdRightToLeft, TBiDiMode::bdLeftToRight},
     Qt::LeftToRight,
     Qt::AlignLeft | Qt::AlignVCenter},
};

void PrintTo(const BiDiCase& c, std::ostream* os) { *os << c.name; }

class EditBiDi : public EditTest, public ::testing::WithParamInterface<BiDiCase> {};

}  // namespace

// Right to left takes effect only where the desktop reads right to left: there the
// field reads right to left and its number stands at the right edge (the direction
// alone would leave digits at the left); anywhere else it is an ordinary field.
TEST_P(EditBiDi, DirectionAndWhereTheTextStands) {
    const BiDiCase& c = GetParam();
    DesktopDirection desktop(c.desktop);
    edit->SetText("12345");
    for (TBiDiMode mode : c.modes) edit->SetBiDiMode(mode);
    form->Show();
    EXPECT_EQ(field->layoutDirection(), c.direction);
    EXPECT_EQ(static_cast<int>(field->alignment()), static_cast<int>(c.alignment));
    const auto [first, last] = TextColumns(field);
    ASSERT_GE(first, 0) << "no text drawn";
    if (c.alignment & Qt::AlignRight)
        EXPECT_GT(first, field->width() / 2) << "text at " << first << ".." << last;
    else
        EXPECT_LT(last, field->width() / 2) << "text at " << first << ".." << last;
}

INSTANTIATE_TEST_SUITE_P(Table, EditBiDi, ::testing::ValuesIn(kBiDiCases), NamedCaseName());

// --- The caret's blink ---------------------------------------------------------------

namespace {

// The field is made once the application's blink time is set, as the field takes the
// blink time it finds; the blink time is put back afterwards.
class EditCaretBlink : public EditTest {
protected:
    void SetUp() override { before = QGuiApplication::styleHints()->cursorFlashTime(); }
    void TearDown() override {
        form.reset();
        QGuiApplication::styleHints()->setCursorFlashTime(before);
    }

    void FocusedFieldWithBlinkTime(int ms) {
        QGuiApplication::styleHints()->setCursorFlashTime(ms);
        EditTest::SetUp();
        ShowAndFocus();
    }

    static int BlinkTime() { return QGuiApplication::styleHints()->cursorFlashTime(); }

    // The field left alone long enough for its caret to stop.
    static bool BlinkEnds() {
        return QTest::qWaitFor([] { return BlinkTime() == 0; }, 20000);
    }

    int before = 0;
};

}  // namespace

// Left alone, the caret stops blinking; a key or a click in the field starts it again
// with the blink time the application had, exactly.
TEST_F(EditCaretBlink, EndsWhenLeftAloneAndAKeyOrClickRestoresTheBlinkTime) {
    FocusedFieldWithBlinkTime(1234);
    EXPECT_EQ(BlinkTime(), 1234);
    ASSERT_TRUE(BlinkEnds());
    QTest::keyClick(field, '7');
    EXPECT_EQ(BlinkTime(), 1234);
    ASSERT_TRUE(BlinkEnds());
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(BlinkTime(), 1234);
}

// A caret the user has set not to blink never starts blinking from the field.
TEST_F(EditCaretBlink, ABlinkTimeOfNoneStaysNone) {
    FocusedFieldWithBlinkTime(0);
    QTest::keyClick(field, '7');
    EXPECT_EQ(BlinkTime(), 0);
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(BlinkTime(), 0);
    EXPECT_EQ(edit->Text(), "7");
}

// A blink time changed while the caret blinks is the one that holds: a key does not
// put back the time the field started with.
TEST_F(EditCaretBlink, AKeyKeepsABlinkTimeChangedMeanwhile) {
    FocusedFieldWithBlinkTime(1234);
    QGuiApplication::styleHints()->setCursorFlashTime(700);
    QTest::keyClick(field, '7');
    EXPECT_EQ(BlinkTime(), 700);
}
