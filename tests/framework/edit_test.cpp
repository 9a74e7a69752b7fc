#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "framework/edit.h"
#include "framework/forms.h"
#include "framework/qt/impl.h"
#include "runtime/exceptions.h"
#include "tests/support/gui_test_support.h"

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
        QApplication::setActiveWindow(window);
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
    EXPECT_EQ(trace, (std::vector<std::string>{"enter a", "enter ax", "enter axx", "leave axx", "leave ax",
                                               "leave a"}));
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
    EXPECT_EQ(edit->Text(), "1?\xE4" "2??");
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
