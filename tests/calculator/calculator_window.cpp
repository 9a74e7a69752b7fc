#include "tests/calculator/calculator_window.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "framework/qt/impl.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/main_window.h"

void CalculatorWindowTest::SetUp() {
    ReportedMessages.clear();
    f = OpenMainWindow(FocusEntryField());
    ASSERT_NE(f, nullptr);
}

void CalculatorWindowTest::TearDown() {
    CloseMainWindow(f);
}

QWidget* CalculatorWindowTest::EditWidget() const { return NativeWidget(f->Edit1); }

QAbstractScrollArea* CalculatorWindowTest::TapeWidget() const {
    return qobject_cast<QAbstractScrollArea*>(NativeWidget(f->ListBox1));
}

QWidget* CalculatorWindowTest::TapeViewport() const { return TapeWidget()->viewport(); }

void CalculatorWindowTest::Type(const QString& keys) { QTest::keyClicks(EditWidget(), keys); }

void CalculatorWindowTest::TypeKey(int qtKey) { QTest::keyClick(EditWidget(), static_cast<Qt::Key>(qtKey)); }

void CalculatorWindowTest::Paste(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(EditWidget(), Qt::Key_V, Qt::ControlModifier);
}

void CalculatorWindowTest::PasteOverAll(const QString& text) {
    f->Edit1->SelectAll();
    Paste(text);
}

void CalculatorWindowTest::ClickEntryField() { QTest::mouseClick(EditWidget(), Qt::LeftButton); }

void CalculatorWindowTest::Click(TSpeedButton* button) {
    QTest::mouseClick(NativeWidget(button), Qt::LeftButton);
}

std::vector<std::string> CalculatorWindowTest::TapeLines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < f->ListBox1->Items()->Count(); ++i) lines.push_back(f->ListBox1->Items()->Strings(i));
    return lines;
}

std::string CalculatorWindowTest::Display() const { return f->Digit1->VisibleText(); }

std::string Cells(const std::string& text) {
    return text.size() >= 8 ? text : std::string(8 - text.size(), ' ') + text;
}
