// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The entry field: converting every change for the display, the "." that becomes ",",
// the click on the start "0", the "," button and the decimal-place buttons.

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <locale.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "framework/qt/widget_handle.h"
#include "framework/shell.h"
#include "runtime/number_text.h"
#include "runtime/regional_settings.h"
#include "tests/support/main_window_test.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/decimal_locales.h"
#include "tests/support/test_names.h"
#include "tests/support/text_paths.h"
#include "tests/support/skips_fail_in_ci.h"

namespace {

// Starts from a field that shows a known number, so that a text that does not convert
// can be seen to leave it alone.
class EntryField : public MainWindowTest {
protected:
    // The two ASSERTs stop the test when the starting state is not reached. Otherwise a case that
    // expects "still 7,00" could pass or fail for the wrong reason. Typed "7" shows as "7,00"
    // because the default format has two decimals.
    void SetUp() override {
        MainWindowTest::SetUp();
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

// Every "." in a case becomes "," in the field, so "1.2.3" reads "1,2,3". That text has two
// commas, does not convert and keeps 7. Outer blanks convert (" 12 " gives 12), but an inner blank
// ("12 5") does not. A lone "," or "-," is 0. "1E" with no exponent digits is 1. "1E400" overflows
// a double and is refused, while "1E-400" underflows and is taken as 0.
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

// Each case first pastes "7" and checks it, so a case never depends on the one before it.
// DisplayOn must stay true whether or not the pasted text converts.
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

// The smallest subnormal double, written with a decimal comma, must come back bit for bit. A still
// smaller value rounds to 0 and is not refused.
TEST_F(EntryField, ATextTooSmallForADoubleBecomesZeroOrATinyNumber) {
    PasteOverAll("1E-400");
    EXPECT_EQ(f->Digit1->Value(), 0.0);
    PasteOverAll("4,9406564584124654E-324");
    EXPECT_EQ(f->Digit1->Value(), 4.9406564584124654E-324);
}

// The empty paste clears the "7" from SetUp. Each typed "." is turned into "," as the key arrives,
// so the field never holds "1.5".
TEST_F(EntryField, TypedPointBecomesAComma) {
    PasteOverAll("");
    Type("1.5");
    EXPECT_EQ(f->Edit1->Text(), "1,5");
    EXPECT_EQ(Display(), Cells("1,50"));
    EXPECT_EQ(f->Digit1->Value(), 1.5);
}

// Once the text stops converting, the operand freezes at the last number. Here "12a" and then
// "12a3" both keep 12. Two Backspaces bring back "12", which converts again. A third leaves "1",
// shown as "1,00".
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

// An empty field counts as 0. A text that does not convert keeps the last number instead.
TEST_F(EntryField, EmptyingTheFieldShowsZero) {
    f->Edit1->SelectAll();
    TypeKey(Qt::Key_Delete);
    EXPECT_EQ(f->Edit1->Text(), "");
    EXPECT_EQ(f->Digit1->Value(), 0.0);
    EXPECT_EQ(Display(), Cells("0,00"));
}

// A hundred thousand pasted points: tests/hostile/pasted_text_test.cpp.
TEST_F(EntryField, OnlyPointsBecomeCommasTheRestOfThePasteStays) {
    // Only the points are replaced, and the "x" stays. The "x" makes the text fail to convert, so
    // the operand is still the 7 from SetUp.
    PasteOverAll("3.25x.");
    EXPECT_EQ(f->Edit1->Text(), "3,25x,");
    EXPECT_EQ(f->Digit1->Value(), 7.0);
}

// --- Click on the field -----------------------------------------------------------

using EntryFieldClick = MainWindowTest;

// After start the display shows the clock (DisplayOn false). A click on the start "0" does three
// things: it empties the field, it switches to the number shown as "0,00", and it leaves the clock
// button flat.
TEST_F(EntryFieldClick, OnTheStartZeroEmptiesItAndEndsTheClock) {
    ASSERT_FALSE(f->Digit1->DisplayOn());
    ClickEntryField();
    EXPECT_EQ(f->Edit1->Text(), "");
    EXPECT_TRUE(f->Digit1->DisplayOn());
    EXPECT_EQ(Display(), Cells("0,00"));
    EXPECT_TRUE(Clock()->Flat());
    // The user can type straight away.
    Type("42");
    EXPECT_EQ(f->Edit1->Text(), "42");
}

// Only a field reading exactly "0" is emptied by a click. Near misses such as "0,0", "00" or a
// zero with a blank stay, and the clock keeps showing.
TEST_F(EntryFieldClick, LeavesEveryOtherTextAlone) {
    for (const char* text : {"0,0", "00", " 0", "0 ", "5"}) {
        SCOPED_TRACE(text);
        f->Edit1->SetText(text);
        // Back to the clock: a change of the field would bring the number back.
        Click(Clock());
        ASSERT_FALSE(f->Digit1->DisplayOn());
        ClickEntryField();
        EXPECT_EQ(f->Edit1->Text(), text);
        EXPECT_FALSE(f->Digit1->DisplayOn());
        Click(Clock());
    }
}

// The "0" written back by a result is emptied in the same way as the start "0".
TEST_F(EntryFieldClick, OnAZeroLeftByAResultEmptiesItToo) {
    Click(Equals());  // "=" with "0": the field reads "0" again
    ASSERT_EQ(f->Edit1->Text(), "0");
    ClickEntryField();
    EXPECT_EQ(f->Edit1->Text(), "");
}

// --- The "," button ---------------------------------------------------------------

using CommaButton = EntryField;

// "12," still converts to 12, in the same way as the pasted "5,". Typing on then gives "12,5" and
// 12.5.
TEST_F(CommaButton, AppendsACommaAndTheNumberStays) {
    PasteOverAll("12");
    Click(Comma());
    EXPECT_EQ(f->Edit1->Text(), "12,");
    EXPECT_EQ(Display(), Cells("12,00"));
    EXPECT_EQ(f->Digit1->Value(), 12.0);
    Type("5");
    EXPECT_EQ(f->Edit1->Text(), "12,5");
    EXPECT_EQ(f->Digit1->Value(), 12.5);
}

TEST_F(CommaButton, AppendsEvenASecondCommaWhichDoesNotConvert) {
    PasteOverAll("1,5");
    Click(Comma());
    EXPECT_EQ(f->Edit1->Text(), "1,5,");
    EXPECT_EQ(Display(), Cells("1,50"));
    EXPECT_EQ(f->Digit1->Value(), 1.5);
}

// A lone "," converts to 0, as in the paste table.
TEST_F(CommaButton, OnAnEmptyFieldGivesALoneCommaThatIsZero) {
    PasteOverAll("");
    Click(Comma());
    EXPECT_EQ(f->Edit1->Text(), ",");
    EXPECT_EQ(Display(), Cells("0,00"));
}

using CommaButtonAtStart = MainWindowTest;

// The comma is appended to the start "0", giving "0,". This also switches the display from the
// clock to the number, as clicking the field does.
TEST_F(CommaButtonAtStart, SwitchesTheClockToTheNumber) {
    ASSERT_FALSE(f->Digit1->DisplayOn());
    Click(Comma());
    EXPECT_EQ(f->Edit1->Text(), "0,");
    EXPECT_TRUE(f->Digit1->DisplayOn());
    EXPECT_TRUE(Clock()->Flat());
    EXPECT_EQ(Display(), Cells("0,00"));
}

// --- Decimal-place buttons --------------------------------------------------------

struct DecimalPlaceCase {
    int places;
    const char* format;
    const char* shownForTwo;
};

// For n places the format becomes "8.nF", and 2 is shown with n decimals. With 0 places there is
// no comma at all.
const DecimalPlaceCase kDecimalPlaces[] = {
    {0, "8.0F", "2"}, {1, "8.1F", "2,0"}, {2, "8.2F", "2,00"}, {3, "8.3F", "2,000"}, {4, "8.4F", "2,0000"},
};

using DecimalPlaces = MainWindowTest;

// The buttons change only the format and the display. The field keeps "2" and is not rewritten.
TEST_F(DecimalPlaces, EachButtonRedrawsTheNumberWithItsDecimals) {
    Type("2");
    for (const DecimalPlaceCase& c : kDecimalPlaces) {
        SCOPED_TRACE(c.format);
        Click(Decimals(c.places));
        EXPECT_EQ(f->Digit1->Formatstring(), c.format);
        EXPECT_EQ(Display(), Cells(c.shownForTwo));
        EXPECT_EQ(f->Edit1->Text(), "2");
    }
}

// Clicking the field empties its start "0" so that "1.75" is typed on its own. With 0 decimals,
// 1.75 is rounded and shown as "2".
TEST_F(DecimalPlaces, TheFormatStaysForLaterNumbers) {
    Click(Decimals(4));
    ClickEntryField();
    Type("1.75");
    EXPECT_EQ(Display(), Cells("1,7500"));
    Click(Decimals(0));
    EXPECT_EQ(Display(), Cells("2"));
}

// A decimal button pressed while the clock shows brings back the last number, redrawn in the new
// format.
TEST_F(DecimalPlaces, PressedWhileTheClockShowsSwitchesToTheNumber) {
    Type("2");
    Click(Clock());
    ASSERT_FALSE(f->Digit1->DisplayOn());
    Click(Decimals(3));
    EXPECT_TRUE(f->Digit1->DisplayOn());
    EXPECT_TRUE(Clock()->Flat());
    EXPECT_EQ(Display(), Cells("2,000"));
}

// The start value 0 is redrawn with one decimal as "0,0". The field itself keeps its "0".
TEST_F(DecimalPlaces, PressedRightAfterStartShowsZeroInTheNewFormat) {
    Click(Decimals(1));
    EXPECT_TRUE(f->Digit1->DisplayOn());
    EXPECT_EQ(Display(), Cells("0,0"));
    EXPECT_EQ(f->Edit1->Text(), "0");
}

// After "5+" the field holds only a blank. The new format is stored, but the display keeps its old
// "0,00". The next converting text " 3" (its leading blank converts) then shows in the new format
// as "3,000".
TEST_F(DecimalPlaces, ALoneBlankKeepsTheDisplayText) {
    Type("5+");
    ASSERT_EQ(f->Edit1->Text(), " ");
    ASSERT_EQ(Display(), Cells("0,00"));
    Click(Decimals(3));
    EXPECT_EQ(f->Digit1->Formatstring(), "8.3F");
    EXPECT_EQ(Display(), Cells("0,00"));
    Type("3");
    EXPECT_EQ(f->Edit1->Text(), " 3");
    EXPECT_EQ(Display(), Cells("3,000"));
}

// While "12a" does not convert, Decimals(0) stores the format but leaves "12,00" on screen.
// Backspacing to "12" converts and shows the number in the stored format, as "12".
TEST_F(DecimalPlaces, WithATextThatDoesNotConvertTheOldFormatStays) {
    Type("12a");
    Click(Decimals(0));
    EXPECT_EQ(Display(), Cells("12,00"));
    TypeKey(Qt::Key_Backspace);
    EXPECT_EQ(Display(), Cells("12"));
}

// --- Every way text reaches the field ------------------------------------------

// What each way of the shared table makes of the field reading "12": the entry text
// (a "." becomes ",") and the operand it converts to (the last number when it does not).
struct EntryResult {
    const char* path;
    const char* text;
    double operand;
};

// Rows are looked up by path name, so their order does not matter. A path with no row here fails
// at the ASSERT_NE in the test. Rows whose text does not convert, such as the umlaut ones, keep 12
// as the operand.
const EntryResult kEntryResults[] = {
    {"typing", "123", 123},
    {"Backspace", "1", 1},
    {"Delete", "2", 2},
    {"Ctrl+V", "124,5", 124.5},
    {"Shift+Insert", "126", 126},
    {"Ctrl+Z", "12", 12},
    {"Ctrl+Shift+Z", "1", 1},
    {"menu Rueckgaengig", "12", 12},
    {"menu Wiederherstellen", "1", 1},
    {"menu Ausschneiden", "2", 2},
    {"menu Einfuegen", "127", 127},
    {"menu Loeschen", "1", 1},
    {"drop", "128", 128},
    {"input method", "129", 129},
    {"input method umlaut", "12\xE4", 12},
    {"dead key", "12\xE4", 12},
    {"accessible value", "3,25", 3.25},
    {"accessible insert", "-12", -12},
    {"accessible replace", "15", 15},
    {"accessible delete", "2", 2},
};

class EntryFieldPath : public MainWindowTest, public ::testing::WithParamInterface<TextPath> {};

// After the text arrives, the display and the operand follow it, and the next "+"
// records the text and its number on the tape.
TEST_P(EntryFieldPath, TheDisplayAndTheOperandFollowTheText) {
    // The text is set to "12" and the cursor moved to the end with no selection, so each path acts
    // after the last character. The expected display uses the default two decimals. The tape line
    // is two blanks, the text, two tabs, " => " and FloatToStr of the operand. The Accumulator
    // equals the operand because "+" is the first operation.
    const TextPath& p = GetParam();
    const EntryResult* expected = ResultFor(kEntryResults, p.name);
    ASSERT_NE(expected, nullptr) << "no result for " << p.name;
    f->Edit1->SetText("12");
    auto* field = static_cast<QLineEdit*>(EditWidget());
    field->end(false);
    p.act(field);
    EXPECT_EQ(f->Edit1->Text(), expected->text);
    EXPECT_EQ(f->Digit1->Value(), expected->operand);
    EXPECT_EQ(Display(), Cells(Format("%.2F", expected->operand)));
    Click(Plus());
    ASSERT_EQ(TapeLines().size(), 1u);
    EXPECT_EQ(TapeLines()[0], "  " + std::string(expected->text) + "\t\t => " + FloatToStr(expected->operand));
    EXPECT_EQ(f->Accumulator, expected->operand);
}

// One test is made for each entry of the shared path table, named by NamedCaseName.
INSTANTIATE_TEST_SUITE_P(Table, EntryFieldPath, ::testing::ValuesIn(TextPaths()), NamedCaseName());

// --- The decimal comma in every locale -------------------------------------------

// The environment and the process locale set to one locale, as a user's session
// would start the program, in a scratch current directory for the tape file.
class DecimalCommaUnderLocale : public MainWindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    // newlocale only checks that the locale exists, so the probe is freed at once; a missing
    // locale skips the test. The current locale name is copied into a std::string before the next
    // setlocale call, which may overwrite the string that call returns. localeSet_ is set only
    // after locale and settings are saved, so a skipped SetUp makes TearDown restore nothing. The
    // window is built only after the environment, the process locale and the format settings are
    // all in place.
    void SetUp() override {
        const locale_t l = newlocale(LC_ALL_MASK, GetParam(), locale_t(0));
        if (!l) PULTINO_SKIP() << "locale " << GetParam() << " is not installed";
        freelocale(l);
        for (const char* name : {"LC_ALL", "LC_NUMERIC", "LC_TIME", "LANG"}) environment_.Set(name, GetParam());
        savedLocale_ = setlocale(LC_ALL, nullptr);
        setlocale(LC_ALL, GetParam());
        savedSettings_ = CurrentFormatSettings();
        LoadFormatSettingsFromEnvironment();
        localeSet_ = true;
        MainWindowTest::SetUp();
        shell_ = std::make_unique<RecordedShell>();
    }
    // Teardown runs in the reverse order of SetUp: first the shell, then the window, and last the
    // locale and format settings saved before the window existed.
    void TearDown() override {
        shell_.reset();
        MainWindowTest::TearDown();
        if (!localeSet_) return;
        setlocale(LC_ALL, savedLocale_.c_str());
        SetFormatSettings(savedSettings_);
    }

private:
    ScopedEnvironment environment_;
    std::string savedLocale_;
    std::unique_ptr<RecordedShell> shell_;
    FormatSettings savedSettings_;
    bool localeSet_ = false;
};

// "1.5+2" then Return gives 3,5, and "0,5*4" gives 2. The tape marks each line with an operator,
// or a blank for the first operand, followed by two blanks. "=" lines hold the result. The file
// written by the double-click holds the same lines, each ended by CRLF, whatever the locale.
TEST_P(DecimalCommaUnderLocale, DecimalsConvertAndTheTapeAndItsFileReadAsInGerman) {
    Type("1.5+2");
    TypeKey(Qt::Key_Return);
    EXPECT_EQ(f->Edit1->Text(), "3,5 ");  // the blank stands for the Enter key
    EXPECT_EQ(Display(), Cells("3,50"));
    static_cast<QLineEdit*>(EditWidget())->selectAll();
    Type("0,5*4");
    TypeKey(Qt::Key_Return);
    EXPECT_EQ(f->Edit1->Text(), "2 ");
    const std::vector<std::string> lines{"  1,5\t\t => 1,5", "+  2\t\t => 3,5", "= 3,5",
                                         "  0,5\t\t => 0,5", "*  4\t\t => 2",   "= 2"};
    EXPECT_EQ(TapeLines(), lines);
    DoubleClickTape();
    EXPECT_EQ(ReadFile("Pultino.txt"),
              "  1,5\t\t => 1,5\r\n+  2\t\t => 3,5\r\n= 3,5\r\n  0,5\t\t => 0,5\r\n*  4\t\t => 2\r\n= 2\r\n");
}

// Each locale from DecimalLocales() runs as its own case. Locales not installed on the machine are
// skipped in SetUp.
INSTANTIATE_TEST_SUITE_P(Table, DecimalCommaUnderLocale, DecimalLocales(), LocaleCaseName());

}  // namespace
