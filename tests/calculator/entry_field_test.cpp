// The entry field: converting every change for the display, the "." that becomes ",",
// the click on the start "0", the "," button and the decimal-place buttons.

#include <QTest>

#include <string>

#include "framework/qt/impl.h"
#include "tests/calculator/calculator_window.h"
#include "tests/support/gui_test_support.h"

namespace {

// Starts from a field that shows a known number, so that a text that does not convert
// can be seen to leave it alone.
class EntryField : public CalculatorWindowTest {
protected:
    void SetUp() override {
        CalculatorWindowTest::SetUp();
        Type("7");
        ASSERT_EQ(f->Digit1->Value(), 7.0);
        ASSERT_EQ(Display(), Cells("7,00"));
    }
};

struct PastedCase {
    const char* pasted;
    const char* field;    // the entry text afterwards
    const char* display;  // nullptr: unchanged, still 7,00
    double value;
};

const PastedCase kPasted[] = {
    {"1.5", "1,5", "1,50", 1.5},
    {"1.2.3", "1,2,3", nullptr, 7},
    {" 12 ", " 12 ", "12,00", 12},
    {"12 5", "12 5", nullptr, 7},
    {",", ",", "0,00", 0},
    {"-,", "-,", "0,00", 0},
    {"5,", "5,", "5,00", 5},
    {",5", ",5", "0,50", 0.5},
    {"-2,5", "-2,5", "-2,50", -2.5},
    {"+3", "+3", "3,00", 3},
    {"1E", "1E", "1,00", 1},
    {"1e3", "1e3", "1000,00", 1000},
    {"2,5E-1", "2,5E-1", "0,25", 0.25},
    {"-", "-", nullptr, 7},
    {"+", "+", nullptr, 7},
    {"E5", "E5", nullptr, 7},
    {"abc", "abc", nullptr, 7},
    {"1,,5", "1,,5", nullptr, 7},
    {"1E400", "1E400", nullptr, 7},
    {"1E-400", "1E-400", "0,00", 0},
};

TEST_F(EntryField, PastedTextsConvertOrLeaveTheDisplayAlone) {
    for (const PastedCase& c : kPasted) {
        SCOPED_TRACE(c.pasted);
        PasteOverAll("7");
        ASSERT_EQ(f->Digit1->Value(), 7.0);
        PasteOverAll(QString::fromLatin1(c.pasted));
        EXPECT_EQ(f->Edit1->Text(), c.field);
        EXPECT_EQ(Display(), Cells(c.display ? c.display : "7,00"));
        EXPECT_EQ(f->Digit1->Value(), c.value);
        EXPECT_TRUE(f->Digit1->DisplayOn());
    }
    EXPECT_TRUE(ReportedMessages.empty());
}

TEST_F(EntryField, ATextTooSmallForADoubleBecomesZeroOrATinyNumber) {
    PasteOverAll("1E-400");
    EXPECT_EQ(f->Digit1->Value(), 0.0);
    PasteOverAll("4,9406564584124654E-324");
    EXPECT_EQ(f->Digit1->Value(), 4.9406564584124654E-324);
}

TEST_F(EntryField, TypedPointBecomesAComma) {
    PasteOverAll("");
    Type("1.5");
    EXPECT_EQ(f->Edit1->Text(), "1,5");
    EXPECT_EQ(Display(), Cells("1,50"));
    EXPECT_EQ(f->Digit1->Value(), 1.5);
}

TEST_F(EntryField, TypedTextThatStopsConvertingKeepsTheLastNumber) {
    PasteOverAll("");
    Type("12a");
    EXPECT_EQ(f->Edit1->Text(), "12a");
    EXPECT_EQ(Display(), Cells("12,00"));
    EXPECT_EQ(f->Digit1->Value(), 12.0);
    Type("3");
    EXPECT_EQ(f->Digit1->Value(), 12.0);
    // Deleting back to a number converts again.
    TypeKey(Qt::Key_Backspace);
    TypeKey(Qt::Key_Backspace);
    EXPECT_EQ(f->Edit1->Text(), "12");
    EXPECT_EQ(f->Digit1->Value(), 12.0);
    TypeKey(Qt::Key_Backspace);
    EXPECT_EQ(Display(), Cells("1,00"));
}

TEST_F(EntryField, EmptyingTheFieldShowsZero) {
    f->Edit1->SelectAll();
    TypeKey(Qt::Key_Delete);
    EXPECT_EQ(f->Edit1->Text(), "");
    EXPECT_EQ(f->Digit1->Value(), 0.0);
    EXPECT_EQ(Display(), Cells("0,00"));
}

TEST_F(EntryField, HundredThousandPastedPointsAllBecomeCommas) {
    PasteOverAll(QString(100000, QChar('.')));
    EXPECT_EQ(f->Edit1->Text(), std::string(100000, ','));
    EXPECT_EQ(Display(), Cells("7,00"));
    EXPECT_EQ(f->Digit1->Value(), 7.0);
    EXPECT_TRUE(ReportedMessages.empty());
}

TEST_F(EntryField, OnlyPointsBecomeCommasTheRestOfThePasteStays) {
    PasteOverAll("3.25x.");
    EXPECT_EQ(f->Edit1->Text(), "3,25x,");
    EXPECT_EQ(f->Digit1->Value(), 7.0);
}

// --- Click on the field -----------------------------------------------------------

using EntryFieldClick = CalculatorWindowTest;

TEST_F(EntryFieldClick, OnTheStartZeroEmptiesItAndEndsTheClock) {
    ASSERT_FALSE(f->Digit1->DisplayOn());
    ClickEntryField();
    EXPECT_EQ(f->Edit1->Text(), "");
    EXPECT_TRUE(f->Digit1->DisplayOn());
    EXPECT_EQ(Display(), Cells("0,00"));
    EXPECT_TRUE(f->SpeedButton8->Flat());
    // The user can type straight away.
    Type("42");
    EXPECT_EQ(f->Edit1->Text(), "42");
}

TEST_F(EntryFieldClick, LeavesEveryOtherTextAlone) {
    for (const char* text : {"0,0", "00", " 0", "0 ", "5"}) {
        SCOPED_TRACE(text);
        f->Edit1->SetText(text);
        // Back to the clock: a change of the field would bring the number back.
        Click(f->SpeedButton8);
        ASSERT_FALSE(f->Digit1->DisplayOn());
        ClickEntryField();
        EXPECT_EQ(f->Edit1->Text(), text);
        EXPECT_FALSE(f->Digit1->DisplayOn());
        Click(f->SpeedButton8);
    }
}

TEST_F(EntryFieldClick, OnAZeroLeftByAResultEmptiesItToo) {
    Click(f->SpeedButton7);  // "=" with "0": the field reads "0" again
    ASSERT_EQ(f->Edit1->Text(), "0");
    ClickEntryField();
    EXPECT_EQ(f->Edit1->Text(), "");
}

// --- The "," button ---------------------------------------------------------------

using CommaButton = EntryField;

TEST_F(CommaButton, AppendsACommaAndTheNumberStays) {
    PasteOverAll("12");
    Click(f->SpeedButton9);
    EXPECT_EQ(f->Edit1->Text(), "12,");
    EXPECT_EQ(Display(), Cells("12,00"));
    EXPECT_EQ(f->Digit1->Value(), 12.0);
    Type("5");
    EXPECT_EQ(f->Edit1->Text(), "12,5");
    EXPECT_EQ(f->Digit1->Value(), 12.5);
}

TEST_F(CommaButton, AppendsEvenASecondCommaWhichDoesNotConvert) {
    PasteOverAll("1,5");
    Click(f->SpeedButton9);
    EXPECT_EQ(f->Edit1->Text(), "1,5,");
    EXPECT_EQ(Display(), Cells("1,50"));
    EXPECT_EQ(f->Digit1->Value(), 1.5);
}

TEST_F(CommaButton, OnAnEmptyFieldGivesALoneCommaThatIsZero) {
    PasteOverAll("");
    Click(f->SpeedButton9);
    EXPECT_EQ(f->Edit1->Text(), ",");
    EXPECT_EQ(Display(), Cells("0,00"));
}

using CommaButtonAtStart = CalculatorWindowTest;

TEST_F(CommaButtonAtStart, SwitchesTheClockToTheNumber) {
    ASSERT_FALSE(f->Digit1->DisplayOn());
    Click(f->SpeedButton9);
    EXPECT_EQ(f->Edit1->Text(), "0,");
    EXPECT_TRUE(f->Digit1->DisplayOn());
    EXPECT_TRUE(f->SpeedButton8->Flat());
    EXPECT_EQ(Display(), Cells("0,00"));
}

// --- Decimal-place buttons --------------------------------------------------------

struct DecimalPlaceCase {
    TSpeedButton* TForm1::*button;
    const char* format;
    const char* shownForTwo;
};

const DecimalPlaceCase kDecimalPlaces[] = {
    {&TForm1::SpeedButton13, "8.0F", "2"},      {&TForm1::SpeedButton6, "8.1F", "2,0"},
    {&TForm1::SpeedButton10, "8.2F", "2,00"},   {&TForm1::SpeedButton11, "8.3F", "2,000"},
    {&TForm1::SpeedButton12, "8.4F", "2,0000"},
};

using DecimalPlaces = CalculatorWindowTest;

TEST_F(DecimalPlaces, EachButtonRedrawsTheNumberWithItsDecimals) {
    Type("2");
    for (const DecimalPlaceCase& c : kDecimalPlaces) {
        SCOPED_TRACE(c.format);
        Click(f->*c.button);
        EXPECT_EQ(f->Digit1->Formatstring(), c.format);
        EXPECT_EQ(Display(), Cells(c.shownForTwo));
        EXPECT_EQ(f->Edit1->Text(), "2");
    }
}

TEST_F(DecimalPlaces, TheFormatStaysForLaterNumbers) {
    Click(f->SpeedButton12);
    ClickEntryField();
    Type("1.75");
    EXPECT_EQ(Display(), Cells("1,7500"));
    Click(f->SpeedButton13);
    EXPECT_EQ(Display(), Cells("2"));
}

TEST_F(DecimalPlaces, PressedWhileTheClockShowsSwitchesToTheNumber) {
    Type("2");
    Click(f->SpeedButton8);
    ASSERT_FALSE(f->Digit1->DisplayOn());
    Click(f->SpeedButton11);
    EXPECT_TRUE(f->Digit1->DisplayOn());
    EXPECT_TRUE(f->SpeedButton8->Flat());
    EXPECT_EQ(Display(), Cells("2,000"));
}

TEST_F(DecimalPlaces, PressedRightAfterStartShowsZeroInTheNewFormat) {
    Click(f->SpeedButton6);
    EXPECT_TRUE(f->Digit1->DisplayOn());
    EXPECT_EQ(Display(), Cells("0,0"));
    EXPECT_EQ(f->Edit1->Text(), "0");
}

TEST_F(DecimalPlaces, ALoneBlankKeepsTheDisplayText) {
    Type("5+");
    ASSERT_EQ(f->Edit1->Text(), " ");
    ASSERT_EQ(Display(), Cells("0,00"));
    Click(f->SpeedButton11);
    EXPECT_EQ(f->Digit1->Formatstring(), "8.3F");
    EXPECT_EQ(Display(), Cells("0,00"));
    Type("3");
    EXPECT_EQ(f->Edit1->Text(), " 3");
    EXPECT_EQ(Display(), Cells("3,000"));
}

TEST_F(DecimalPlaces, WithATextThatDoesNotConvertTheOldFormatStays) {
    Type("12a");
    Click(f->SpeedButton13);
    EXPECT_EQ(Display(), Cells("12,00"));
    TypeKey(Qt::Key_Backspace);
    EXPECT_EQ(Display(), Cells("12"));
}

}  // namespace
