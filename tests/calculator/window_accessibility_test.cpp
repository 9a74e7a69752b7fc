// What a screen reader is told of the real window: its name, the entry field, the
// display in both modes, and the tape's menu from the keyboard; taken in process
// through Qt's accessibility layer on the offscreen platform.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>

#include "calculator/form1.h"
#include "framework/qt/impl.h"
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
