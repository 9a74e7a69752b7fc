// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The chain calculation from left to right, the operator keys of the entry field, the
// "C" button, the tape lines, and the arithmetic errors.

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "framework/qt/widget_handle.h"
#include "tests/support/main_window_test.h"
#include "tests/support/gui_test_support.h"

namespace {

using Lines = std::vector<std::string>;

using ChainCalculation = MainWindowTest;

class WorkedExample;

// The state after each action, with the lines it added to the tape.
struct WorkedStep {
    const char* action;
    std::function<void(WorkedExample&)> run;
    const char* entry;
    const char* display;  // nullptr: the clock
    double accumulator;
    char pendingOp;
    Lines added;
};

class WorkedExample : public ChainCalculation {
protected:
    void Check(const std::vector<WorkedStep>& steps) {
        for (const WorkedStep& s : steps) {
            SCOPED_TRACE(s.action);
            const int before = f->ListBox1->Items()->Count();
            s.run(*this);
            EXPECT_EQ(f->Edit1->Text(), s.entry);
            if (s.display) {
                EXPECT_TRUE(f->Digit1->DisplayOn());
                EXPECT_EQ(Display(), Cells(s.display));
            } else {
                EXPECT_FALSE(f->Digit1->DisplayOn());
            }
            EXPECT_EQ(f->Accumulator, s.accumulator);
            EXPECT_EQ(f->PendingOp, s.pendingOp);
            const Lines all = TapeLines();
            ASSERT_GE(static_cast<int>(all.size()), before);
            EXPECT_EQ(Lines(all.begin() + before, all.end()), s.added);
        }
        EXPECT_TRUE(ReportedMessages.empty());
    }
};

TEST_F(WorkedExample, TwelvePlusFiveTimesTwo) {
    using W = WorkedExample;
    Check({
        {"program started", [](W&) {}, "0", nullptr, 0, ' ', {}},
        {"click into the field", [](W& t) { t.ClickEntryField(); }, "", "0,00", 0, ' ', {}},
        {"type 1 and 2", [](W& t) { t.Type("12"); }, "12", "12,00", 0, ' ', {}},
        {"type +", [](W& t) { t.Type("+"); }, " ", "0,00", 12, '+', {"  12\t\t => 12"}},
        {"type 5", [](W& t) { t.Type("5"); }, " 5", "5,00", 12, '+', {}},
        {"type *", [](W& t) { t.Type("*"); }, " ", "0,00", 17, '*', {"+  5\t\t => 17"}},
        {"type 2", [](W& t) { t.Type("2"); }, " 2", "2,00", 17, '*', {}},
        {"click =", [](W& t) { t.Click(t.Equals()); }, "34", "34,00", 34, ' ', {"*  2\t\t => 34", "= 34"}},
    });
}

TEST_F(WorkedExample, EnterEndsTheChainAndItsBlankJoinsTheResult) {
    using W = WorkedExample;
    Check({
        {"type 12", [](W& t) { t.Type("12"); }, "12", "12,00", 0, ' ', {}},
        {"type -", [](W& t) { t.Type("-"); }, " ", "0,00", 12, '-', {"  12\t\t => 12"}},
        {"type 5", [](W& t) { t.Type("5"); }, " 5", "5,00", 12, '-', {}},
        {"type /", [](W& t) { t.Type("/"); }, " ", "0,00", 7, '/', {"-  5\t\t => 7"}},
        {"type 2", [](W& t) { t.Type("2"); }, " 2", "2,00", 7, '/', {}},
    });
    TypeKey(Qt::Key_Return);
    const std::string entry = f->Edit1->Text();
    EXPECT_TRUE(entry == "3,5 " || entry == " 3,5") << entry;
    EXPECT_EQ(Display(), Cells("3,50"));
    EXPECT_EQ(f->Digit1->Value(), 3.5);
    EXPECT_EQ(f->PendingOp, ' ');
    EXPECT_EQ(TapeLines(), (Lines{"  12\t\t => 12", "-  5\t\t => 7", "/  2\t\t => 3,5", "= 3,5"}));
}

TEST_F(WorkedExample, EqualsKeyWorksLikeTheButton) {
    Type("6*7=");
    EXPECT_EQ(f->Accumulator, 42.0);
    EXPECT_EQ(TapeLines(), (Lines{"  6\t\t => 6", "*  7\t\t => 42", "= 42"}));
    EXPECT_EQ(f->Digit1->Value(), 42.0);
}

// After "=" the chain goes on from the result as converted back from its 15 digits;
// without "=" the accumulator keeps its full precision.
TEST_F(ChainCalculation, AResultIsTakenBackWithItsFifteenDigits) {
    Type("1");
    Click(DividedBy());
    Type("3");
    Click(Equals());
    Click(Times());
    Type("3");
    Click(Equals());
    EXPECT_EQ(TapeLines(), (Lines{"  1\t\t => 1", "/ 3\t\t => 0,333333333333333", "= 0,333333333333333",
                                  "  0,333333333333333\t\t => 0,333333333333333", "* 3\t\t => 0,999999999999999",
                                  "= 0,999999999999999"}));
    EXPECT_EQ(f->Edit1->Text(), "0,999999999999999");
}

TEST_F(ChainCalculation, WithoutEqualsTheAccumulatorKeepsFullPrecision) {
    Type("1");
    Click(DividedBy());
    Type("3");
    Click(Times());
    Type("3");
    Click(Equals());
    EXPECT_EQ(TapeLines(), (Lines{"  1\t\t => 1", "/ 3\t\t => 0,333333333333333", "* 3\t\t => 1", "= 1"}));
    EXPECT_EQ(f->Accumulator, 1.0);
}

TEST_F(ChainCalculation, NoPrecedenceStrictlyLeftToRight) {
    Type("2");
    Click(Plus());
    Type("3");
    Click(Times());
    Type("4");
    Click(Minus());
    Type("1");
    Click(Equals());
    EXPECT_EQ(f->Edit1->Text(), "19");
    EXPECT_EQ(TapeLines().back(), "= 19");
}

TEST_F(ChainCalculation, EqualsRightAfterStartTakesTheZero) {
    ASSERT_FALSE(f->Digit1->DisplayOn());
    Click(Equals());
    EXPECT_EQ(TapeLines(), (Lines{"  0\t\t => 0", "= 0"}));
    EXPECT_EQ(f->Edit1->Text(), "0");
    EXPECT_TRUE(f->Digit1->DisplayOn());
    EXPECT_EQ(Display(), Cells("0,00"));
    EXPECT_EQ(f->PendingOp, ' ');
    EXPECT_EQ(f->NextOp, '=');
}

TEST_F(ChainCalculation, ASecondOperatorTakesZeroAndDoesNotReplaceTheFirst) {
    Type("5");
    Click(Times());
    Click(Times());
    Type("3");
    Click(Equals());
    EXPECT_EQ(TapeLines(), (Lines{"  5\t\t => 5", "* \t\t => 0", "* 3\t\t => 0", "= 0"}));
    EXPECT_EQ(f->Edit1->Text(), "0");
}

TEST_F(ChainCalculation, EqualsNeverRepeatsTheLastOperation) {
    Type("2");
    Click(Plus());
    Type("3");
    Click(Equals());
    Click(Equals());
    EXPECT_EQ(TapeLines(), (Lines{"  2\t\t => 2", "+ 3\t\t => 5", "= 5", "  5\t\t => 5", "= 5"}));
    EXPECT_EQ(f->Accumulator, 5.0);
}

TEST_F(ChainCalculation, AnUnconvertibleEntryTakesTheLastNumber) {
    Type("12a");
    Click(Plus());
    EXPECT_EQ(TapeLines(), (Lines{"  12a\t\t => 12"}));
    EXPECT_EQ(f->Accumulator, 12.0);
    EXPECT_EQ(f->Edit1->Text(), "");
    EXPECT_EQ(f->Digit1->Value(), 0.0);
}

TEST_F(ChainCalculation, TheMinusKeyAlwaysRunsTheMinusStep) {
    ClickEntryField();
    Type("-5");
    EXPECT_EQ(f->Edit1->Text(), " 5");
    EXPECT_EQ(TapeLines(), (Lines{"  \t\t => 0"}));
    EXPECT_EQ(f->PendingOp, '-');
    Type("-");
    EXPECT_EQ(f->Edit1->Text(), " ");
    EXPECT_EQ(f->Accumulator, -5.0);
    EXPECT_EQ(TapeLines().back(), "-  5\t\t => -5");
    // A negative operand comes from a paste.
    PasteOverAll("-2");
    EXPECT_EQ(f->Digit1->Value(), -2.0);
    Click(Equals());
    EXPECT_EQ(f->Edit1->Text(), "-3");
}

TEST_F(ChainCalculation, EachOperatorKeyRunsItsStepAndLeavesABlank) {
    struct KeyCase {
        const char* key;
        char op;
    };
    for (const KeyCase& k : {KeyCase{"+", '+'}, KeyCase{"-", '-'}, KeyCase{"*", '*'}, KeyCase{"/", '/'}}) {
        SCOPED_TRACE(k.key);
        Click(Clear());
        PasteOverAll("8");
        Type(k.key);
        EXPECT_EQ(f->Edit1->Text(), " ");
        EXPECT_EQ(f->PendingOp, k.op);
        EXPECT_EQ(f->NextOp, k.op);
        EXPECT_EQ(TapeLines(), (Lines{"  8\t\t => 8"}));
    }
}

TEST_F(ChainCalculation, KeypadKeysWorkLikeTheMainKeys) {
    Type("9");
    QTest::keyClick(EditWidget(), Qt::Key_Asterisk, Qt::KeypadModifier);
    EXPECT_EQ(f->PendingOp, '*');
    QTest::keyClick(EditWidget(), Qt::Key_4, Qt::KeypadModifier);
    QTest::keyClick(EditWidget(), Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(EditWidget(), Qt::Key_5, Qt::KeypadModifier);
    EXPECT_EQ(f->Edit1->Text(), " 4,5");
    QTest::keyClick(EditWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(TapeLines(), (Lines{"  9\t\t => 9", "*  4,5\t\t => 40,5", "= 40,5"}));
    EXPECT_EQ(f->Digit1->Value(), 40.5);
}

TEST_F(ChainCalculation, CKeyClearsInEitherCase) {
    for (const char* key : {"C", "c"}) {
        SCOPED_TRACE(key);
        PasteOverAll("9");
        Click(Plus());
        ASSERT_EQ(f->ListBox1->Items()->Count(), 1);
        Type("4");
        Type(key);
        EXPECT_EQ(f->ListBox1->Items()->Count(), 0);
        EXPECT_EQ(f->Accumulator, 0.0);
        EXPECT_EQ(f->PendingOp, ' ');
        EXPECT_EQ(f->Edit1->Text(), " ");
    }
}

// --- "C" ------------------------------------------------------------------------

TEST_F(ChainCalculation, ClearEmptiesTapeFieldAndAccumulatorButKeepsNextOp) {
    Type("5");
    Click(Times());
    Type("4");
    ASSERT_EQ(f->NextOp, '*');
    Click(Clear());
    EXPECT_EQ(f->ListBox1->Items()->Count(), 0);
    EXPECT_EQ(f->Edit1->Text(), "");
    EXPECT_EQ(Display(), Cells("0,00"));
    EXPECT_EQ(f->Accumulator, 0.0);
    EXPECT_EQ(f->PendingOp, ' ');
    EXPECT_EQ(f->NextOp, '*');
    // A new chain starts.
    Type("3");
    Click(Plus());
    EXPECT_EQ(TapeLines(), (Lines{"  3\t\t => 3"}));
}

TEST_F(ChainCalculation, ClearWithAnEmptyFieldStillClearsTheTape) {
    Type("5");
    Click(Plus());
    ASSERT_EQ(f->Edit1->Text(), "");
    Click(Clear());
    EXPECT_EQ(f->ListBox1->Items()->Count(), 0);
    EXPECT_EQ(f->Accumulator, 0.0);
    EXPECT_EQ(f->PendingOp, ' ');
}

// --- Clock mode -----------------------------------------------------------------

class ClockModeChain : public ChainCalculation {
protected:
    // 7 + with the field emptied by the step, then the clock.
    void SetUp() override {
        ChainCalculation::SetUp();
        Type("7");
        Click(Plus());
        Click(Clock());
        ASSERT_FALSE(f->Digit1->DisplayOn());
        ASSERT_EQ(f->Edit1->Text(), "");
    }
};

TEST_F(ClockModeChain, AnOperatorButtonWithAnEmptyFieldKeepsTheClockRunning) {
    Click(Times());
    EXPECT_FALSE(f->Digit1->DisplayOn());
    EXPECT_TRUE(f->Digit1->ClockTimer()->Running());
    EXPECT_FALSE(Clock()->Flat());
    EXPECT_EQ(f->Accumulator, 7.0);
    EXPECT_EQ(TapeLines().back(), "+ \t\t => 7");
}

TEST_F(ClockModeChain, ClearWithAnEmptyFieldKeepsTheClockRunning) {
    Click(Clear());
    EXPECT_FALSE(f->Digit1->DisplayOn());
    EXPECT_TRUE(f->Digit1->ClockTimer()->Running());
    EXPECT_EQ(f->ListBox1->Items()->Count(), 0);
}

TEST_F(ClockModeChain, EqualsShowsTheNumberAgain) {
    Click(Equals());
    EXPECT_TRUE(f->Digit1->DisplayOn());
    EXPECT_TRUE(Clock()->Flat());
    EXPECT_EQ(Display(), Cells("7,00"));
}

TEST_F(ClockModeChain, ATypedOperatorShowsTheNumberAgain) {
    Type("*");
    EXPECT_TRUE(f->Digit1->DisplayOn());
    EXPECT_EQ(f->Edit1->Text(), " ");
    EXPECT_EQ(Display(), Cells("0,00"));
}

TEST_F(ChainCalculation, InClockModeAnOperatorTakesTheLastOperand) {
    Type("7");
    Click(Clock());
    ASSERT_FALSE(f->Digit1->DisplayOn());
    Click(Plus());
    EXPECT_EQ(f->Accumulator, 7.0);
    // The field was not empty: emptying it brings the number back.
    EXPECT_TRUE(f->Digit1->DisplayOn());
    EXPECT_EQ(Display(), Cells("0,00"));
}

// --- The tape in view -------------------------------------------------------------

TEST_F(ChainCalculation, TheNewestLineIsInViewAfterEveryStep) {
    const int rowHeight = QFontMetrics(TapeWidget()->font()).height();
    const int visibleRows = TapeViewport()->height() / rowHeight;
    ASSERT_GT(visibleRows, 0);
    for (int i = 1; i <= 30; ++i) {
        Type(QString::number(i));
        Click(i % 5 == 0 ? Equals() : Plus());
        const int count = f->ListBox1->Items()->Count();
        SCOPED_TRACE(count);
        const int top = f->ListBox1->TopIndex();
        EXPECT_EQ(top, std::max(0, count - visibleRows));
        EXPECT_LE(top, count - 1);
        EXPECT_GE(top + visibleRows, count);
        EXPECT_EQ(TapeWidget()->verticalScrollBar()->value(), TapeWidget()->verticalScrollBar()->maximum());
    }
    EXPECT_GT(f->ListBox1->TopIndex(), 0);
}

// --- Arithmetic errors ------------------------------------------------------------

struct Snapshot {
    double accumulator;
    char pendingOp;
    Lines tape;
    std::string entry;
    std::string display;
    double value;
};

class ChainErrors : public ChainCalculation {
protected:
    Snapshot Take() const {
        return {f->Accumulator, f->PendingOp, TapeLines(), f->Edit1->Text(), Display(), f->Digit1->Value()};
    }
    void ExpectUnchanged(const Snapshot& s) const {
        EXPECT_EQ(f->Accumulator, s.accumulator);
        EXPECT_EQ(f->PendingOp, s.pendingOp);
        EXPECT_EQ(TapeLines(), s.tape);
        EXPECT_EQ(f->Edit1->Text(), s.entry);
        EXPECT_EQ(Display(), s.display);
        EXPECT_EQ(f->Digit1->Value(), s.value);
    }
    void ExpectReportedOnce(const std::string& text) const {
        ASSERT_EQ(ReportedMessages.size(), 1u);
        EXPECT_EQ(ReportedMessages[0].Title, "Quarnholts Pultino");
        EXPECT_EQ(ReportedMessages[0].OwnerWindow, f->Handle());  // over the window
        EXPECT_EQ(ReportedMessages[0].Text, text);
    }
};

TEST_F(ChainErrors, DividingByAnEmptyFieldIsADivisionByZero) {
    Type("5");
    Click(DividedBy());
    const Snapshot before = Take();
    Click(DividedBy());
    ExpectReportedOnce("Gleitkommadivision durch Null.");
    ExpectUnchanged(before);
    EXPECT_EQ(f->NextOp, '/');

    ReportedMessages.clear();
    Type("2");
    Click(Equals());
    EXPECT_TRUE(ReportedMessages.empty());
    EXPECT_EQ(TapeLines(), (Lines{"  5\t\t => 5", "/ 2\t\t => 2,5", "= 2,5"}));
}

TEST_F(ChainErrors, ZeroDividedByZeroIsAnInvalidOperation) {
    Click(Clear());
    Click(DividedBy());
    const Snapshot before = Take();
    Click(Equals());
    ExpectReportedOnce("Ung\xFCltige Gleitkommaoperation.");
    ExpectUnchanged(before);
    EXPECT_EQ(f->NextOp, '=');
    EXPECT_EQ(f->PendingOp, '/');
}

TEST_F(ChainErrors, AResultBeyondTheRangeOfADoubleIsAnOverflow) {
    Type("1E200");
    Click(Times());
    Type("1E200");
    const Snapshot before = Take();
    Click(Equals());
    ExpectReportedOnce("Gleitkomma\xFC"
                       "berlauf.");
    ExpectUnchanged(before);
    EXPECT_EQ(f->Accumulator, 1e200);
    EXPECT_EQ(TapeLines(), (Lines{"  1E200\t\t => 1E200"}));
    EXPECT_EQ(f->Edit1->Text(), "1E200");
}

TEST_F(ChainErrors, TheKeyOfAFailedStepIsNotInserted) {
    Type("5/");
    ASSERT_EQ(f->Edit1->Text(), " ");
    const Snapshot before = Take();
    Type("/");
    ExpectReportedOnce("Gleitkommadivision durch Null.");
    ExpectUnchanged(before);
    EXPECT_EQ(f->Edit1->Text(), " ");

    ReportedMessages.clear();
    TypeKey(Qt::Key_Return);
    ExpectReportedOnce("Gleitkommadivision durch Null.");
    EXPECT_EQ(f->Edit1->Text(), " ");
    EXPECT_EQ(f->NextOp, '=');
}

TEST_F(ChainErrors, RepeatingTheOperatorRepeatsTheStepWithTheNewEntry) {
    Type("8");
    Click(DividedBy());
    Click(Plus());
    ASSERT_EQ(ReportedMessages.size(), 1u);
    Type("4");
    Click(Plus());
    EXPECT_EQ(ReportedMessages.size(), 1u);
    EXPECT_EQ(f->Accumulator, 2.0);
    EXPECT_EQ(f->PendingOp, '+');
    EXPECT_EQ(TapeLines(), (Lines{"  8\t\t => 8", "/ 4\t\t => 2"}));
}

}  // namespace
