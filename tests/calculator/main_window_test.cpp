// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window as a whole: its state after start, its components and their settings,
// resizing, the clock button and the two web links.

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWidget>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/qt/widget_handle.h"
#include "framework/shell.h"
#include "tests/support/main_window_test.h"
#include "tests/support/gui_test_support.h"

namespace {

// StartUp differs from MainWindowTest only in FocusEntryField returning false, so the focus checks
// in these tests see the focus the window gives itself at start.
class StartUp : public MainWindowTest {
protected:
    bool FocusEntryField() const override { return false; }
};

// The window starts in clock mode: DisplayOn is false, the clock button is raised rather than
// flat, and the clock timer runs. The display value, the tape, Accumulator and both operator
// fields are empty, with a space standing for no operator.
TEST_F(StartUp, ShowsTheClockAndAnEmptyChain) {
    EXPECT_FALSE(f->Digit1->DisplayOn());
    EXPECT_FALSE(Clock()->Flat());
    EXPECT_EQ(f->Digit1->Value(), 0.0);
    EXPECT_EQ(f->ListBox1->Items()->Count(), 0);
    EXPECT_EQ(f->Accumulator, 0.0);
    EXPECT_EQ(f->PendingOp, ' ');
    EXPECT_EQ(f->NextOp, ' ');
    ASSERT_NE(f->FormClipboard, nullptr);
    ASSERT_NE(f->Digit1->ClockTimer(), nullptr);
    EXPECT_TRUE(f->Digit1->ClockTimer()->Running());
}

// With StoppedClock holding 9, 5 and 7, the display must read "09:05:07" within 5000 ms. Each part
// is padded to two digits. DisplayOn stays false because the clock is not a number.
TEST_F(StartUp, TheClockShowsTheTimeFromItsFirstTick) {
    const StoppedClock clock({9, 5, 7});
    EXPECT_TRUE(QTest::qWaitFor([this] { return Display() == "09:05:07"; }, 5000)) << Display();
    EXPECT_FALSE(f->Digit1->DisplayOn());
}

// The entry field starts as "0", wholly selected and focused, so that the first digit typed
// replaces the zero instead of following it. ReportedMessages being empty means start-up raised no
// message.
TEST_F(StartUp, EntryFieldHoldsASelectedZeroAndHasTheFocus) {
    EXPECT_EQ(f->Edit1->Text(), "0");
    EXPECT_TRUE(f->Edit1->Focused());
    EXPECT_EQ(f->Edit1->SelText(), "0");
    EXPECT_TRUE(ReportedMessages.empty());
}

// The first digit switches the display from clock to number. Because of the display's two-place
// format, 7 is shown as "7,00", with a comma as the decimal mark. The clock button goes flat at
// the same moment.
TEST_F(StartUp, TypingADigitReplacesTheZero) {
    Type("7");
    EXPECT_EQ(f->Edit1->Text(), "7");
    EXPECT_TRUE(f->Digit1->DisplayOn());
    EXPECT_EQ(Display(), Cells("7,00"));
    EXPECT_EQ(f->Digit1->Value(), 7.0);
    EXPECT_TRUE(Clock()->Flat());
}

// Neither Tab nor Shift+Backtab may move the focus or alter the text. The last check compares Qt's
// own focus widget as well, so the framework's Focused flag and the toolkit agree.
TEST_F(StartUp, TabKeepsTheFocusInTheEntryField) {
    Type("12");
    TypeKey(Qt::Key_Tab);
    EXPECT_TRUE(f->Edit1->Focused());
    QTest::keyClick(EditWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(f->Edit1->Focused());
    EXPECT_EQ(f->Edit1->Text(), "12");
    EXPECT_EQ(QApplication::focusWidget(), EditWidget());
}

// An operator, a decimal-place button and the clock button are clicked in turn. After all three
// the focus must be back in Edit1, so the user can go on typing without clicking into the field.
TEST_F(StartUp, ClickingAButtonLeavesTheFocusInTheEntryField) {
    Type("3");
    Click(Plus());
    Click(Decimals(0));
    Click(Clock());
    EXPECT_TRUE(f->Edit1->Focused());
}

using ClockButton = MainWindowTest;

// Each click on the clock button flips the mode. From clock mode it goes to the number, shown as
// "0,00", with the button flat. The next click returns to the clock, raised and ticking, and a
// third click goes back to the number.
TEST_F(ClockButton, IsFlatForTheNumberAndRaisedForTheClock) {
    Click(Clock());
    EXPECT_TRUE(f->Digit1->DisplayOn());
    EXPECT_EQ(Display(), Cells("0,00"));
    EXPECT_TRUE(Clock()->Flat());

    // The timer is stopped in number mode; otherwise its next tick would overwrite the number on
    // show with the time.
    EXPECT_FALSE(f->Digit1->ClockTimer()->Running());
    Click(Clock());
    EXPECT_FALSE(f->Digit1->DisplayOn());
    EXPECT_FALSE(Clock()->Flat());
    EXPECT_TRUE(f->Digit1->ClockTimer()->Running());

    Click(Clock());
    EXPECT_TRUE(f->Digit1->DisplayOn());
    EXPECT_TRUE(Clock()->Flat());
    // The entry field is not touched by the clock button.
    EXPECT_EQ(f->Edit1->Text(), "0");
}

// Leaving number mode keeps the operand. On return, 42 is drawn again with the two default
// decimals, as "42,00".
TEST_F(ClockButton, NumberModeShowsTheCurrentOperandAgain) {
    Type("42");
    Click(Clock());
    ASSERT_FALSE(f->Digit1->DisplayOn());
    Click(Clock());
    EXPECT_EQ(Display(), Cells("42,00"));
}

// --- Components -------------------------------------------------------------------

struct ComponentRow {
    // Compared with Name() of the component at the same index.
    const char* name;
    // One of the strings KindOf returns.
    const char* kind;
    // The Name of the parent control. A nullptr here means the component must not be a TControl at
    // all, which holds for the popup menu and its item.
    const char* parent;
    const char* caption;  // nullptr: none to compare
};

// The casts are tried in this order, and the first match wins, so a class derived from an earlier
// entry would report that entry's kind. An unlisted class yields its implementation-defined typeid
// name, which then shows up in the failed comparison.
std::string KindOf(TComponent* c) {
    if (dynamic_cast<TSpeedButton*>(c)) return "speed button";
    if (dynamic_cast<TEdit*>(c)) return "edit";
    if (dynamic_cast<TListBox*>(c)) return "list box";
    if (dynamic_cast<TPanel*>(c)) return "panel";
    if (dynamic_cast<TLabel*>(c)) return "label";
    if (dynamic_cast<TDigit*>(c)) return "digit";
    if (dynamic_cast<TPopupMenu*>(c)) return "popup menu";
    if (dynamic_cast<TMenuItem*>(c)) return "menu item";
    return typeid(*c).name();
}

// For an edit, the text serves as its caption. Kinds without one, such as the list box, the digit
// display and the popup menu, give an empty string.
std::string CaptionOf(TComponent* c) {
    if (auto* b = dynamic_cast<TSpeedButton*>(c)) return b->Caption();
    if (auto* e = dynamic_cast<TEdit*>(c)) return e->Text();
    if (auto* p = dynamic_cast<TPanel*>(c)) return p->Caption();
    if (auto* l = dynamic_cast<TLabel*>(c)) return l->Caption();
    if (auto* m = dynamic_cast<TMenuItem*>(c)) return m->Caption();
    return "";
}

// In the order of creation. Where each one is, is the layout's promise below.
const ComponentRow kComponents[] = {
    {"SpeedButton1", "speed button", "Form1", "+"},
    {"SpeedButton2", "speed button", "Form1", "-"},
    {"SpeedButton3", "speed button", "Form1", "*"},
    {"SpeedButton4", "speed button", "Form1", "/"},
    {"SpeedButton5", "speed button", "Form1", "C"},
    {"SpeedButton7", "speed button", "Form1", "="},
    {"SpeedButton8", "speed button", "Form1", ""},
    {"SpeedButton9", "speed button", "Form1", ","},
    {"SpeedButton10", "speed button", "Form1", "0,00"},
    {"SpeedButton11", "speed button", "Form1", "0,000"},
    {"SpeedButton6", "speed button", "Form1", "0,0"},
    {"SpeedButton12", "speed button", "Form1", "0,0000"},
    {"SpeedButton13", "speed button", "Form1", "0"},
    {"SpeedButton14", "speed button", "Form1", ""},
    {"Label1", "label", "Form1", nullptr},
    {"Edit1", "edit", "Form1", "0"},
    {"Panel1", "panel", "Form1", "Panel1"},
    {"ListBox1", "list box", "Panel1", nullptr},
    {"Panel2", "panel", "Form1", "Panel2"},
    {"Digit1", "digit", "Panel2", nullptr},
    {"PopupMenu1", "popup menu", nullptr, nullptr},
    {"kopieren1", "menu item", nullptr, "&kopieren"},
};

using Components = MainWindowTest;

// The count is asserted first, so the loop can never index kComponents past its end. Each
// component is then checked at the same index as its row, which makes the order of creation part
// of the contract.
TEST_F(Components, AreCreatedInOrder) {
    ASSERT_EQ(f->ComponentCount(), static_cast<int>(std::size(kComponents)));
    for (int i = 0; i < f->ComponentCount(); ++i) {
        const ComponentRow& row = kComponents[i];
        SCOPED_TRACE(row.name);
        TComponent* c = f->Components(i);
        EXPECT_EQ(c->Name(), row.name);
        EXPECT_EQ(KindOf(c), row.kind);
        if (row.caption) {
            EXPECT_EQ(CaptionOf(c), row.caption);
        }
        // For a row without a parent, control must be null. The continue then skips the parent
        // checks.
        auto* control = dynamic_cast<TControl*>(c);
        if (!row.parent) {
            EXPECT_EQ(control, nullptr);
            continue;
        }
        // Asserting here keeps a control without a parent from dereferencing a null Parent() in
        // the line below.
        ASSERT_NE(control, nullptr);
        ASSERT_NE(control->Parent(), nullptr);
        EXPECT_EQ(control->Parent()->Name(), row.parent);
    }
}

// --- Layout -----------------------------------------------------------------------
// What the window shows where, as a user sees it on the screen: the controls' places in
// the client area of the window, taken from the widgets on show.

class Layout : public MainWindowTest {
protected:
    // Where the control is on show, in the coordinates of the client area.
    QRect OnShow(TControl* c) const {
        // Mapping the widget's origin into the form's native widget gives its place relative to
        // the client area. The size is taken as it stands.
        QWidget* w = NativeWidget(c);
        return {w->mapTo(NativeWidget(f), QPoint(0, 0)), w->size()};
    }
    // The origin is 0,0 because OnShow already maps into the form's own coordinates.
    QRect ClientArea() const { return {0, 0, f->ClientWidth(), f->ClientHeight()}; }
    // What the user reads and works: every control but the two panels that hold others.
    std::vector<TControl*> Controls() const {
        // The popup menu and its item are not controls, so the dynamic_cast returns null and they
        // drop out. The two panels are skipped by name, which leaves 18 of the 22 components.
        std::vector<TControl*> controls;
        for (int i = 0; i < f->ComponentCount(); ++i) {
            auto* c = dynamic_cast<TControl*>(f->Components(i));
            if (c && c != f->Panel1 && c != f->Panel2) controls.push_back(c);
        }
        return controls;
    }
    // Those to the right of the tape: buttons, entry field, link.
    std::vector<TControl*> BesideTheTape() const {
        // ListBox1 is the tape itself, and Digit1 sits in the display panel above it, so neither
        // is to the tape's right.
        std::vector<TControl*> controls;
        for (TControl* c : Controls())
            if (c != f->ListBox1 && c != f->Digit1) controls.push_back(c);
        return controls;
    }
    // Neighbouring buttons may share a pixel of their frames, as "/" and "," do; none
    // covers more of another.
    static bool Covers(const QRect& a, const QRect& b) {
        // Frames that share a single column of pixels intersect in a rectangle 1 pixel wide, which
        // is allowed. An overlap of 2 by 2 pixels or more counts as covering.
        const QRect both = a.intersected(b);
        return both.width() > 1 && both.height() > 1;
    }
    // A row reads left to right: each one's left edge after the one before, all side by
    // side on one line (their heights overlap).
    void ExpectARow(const std::vector<TControl*>& row) const {
        // Only neighbours are compared, so the order of the whole row follows step by step. A row
        // of zero or one control passes trivially.
        for (size_t i = 1; i < row.size(); ++i) {
            SCOPED_TRACE(row[i - 1]->Name() + " before " + row[i]->Name());
            const QRect before = OnShow(row[i - 1]);
            const QRect next = OnShow(row[i]);
            EXPECT_LT(before.left(), next.left()) << "they stand the other way round";
            EXPECT_FALSE(Covers(before, next)) << "they overlap";
            // Two vertical ranges overlap when each one's top is at or above the other's bottom.
            EXPECT_TRUE(before.top() <= next.bottom() && next.top() <= before.bottom()) << "not on one line";
        }
    }
};

// contains() needs the whole rectangle inside the client area, so a control that is only partly
// clipped by the window's edge fails.
TEST_F(Layout, EveryControlIsOnShowWhollyInsideTheClientArea) {
    for (TControl* c : Controls()) {
        SCOPED_TRACE(c->Name());
        EXPECT_TRUE(NativeWidget(c)->isVisible());
        EXPECT_FALSE(OnShow(c).isEmpty());
        EXPECT_TRUE(ClientArea().contains(OnShow(c))) << "cut off by the window's edge";
    }
}

// Each pair is tried once, with k always greater than i. For the 18 controls that makes 18·17/2 =
// 153 checks.
TEST_F(Layout, NoTwoControlsOverlap) {
    const std::vector<TControl*> controls = Controls();
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t k = i + 1; k < controls.size(); ++k)
            EXPECT_FALSE(Covers(OnShow(controls[i]), OnShow(controls[k])))
                << controls[i]->Name() << " and " << controls[k]->Name();
}

// Eight cells of 63 x 126 pixels, the digit pictures' size: any less and a digit is cut.
TEST_F(Layout, TheDisplayShowsItsEightCellsWholeAcrossTheTop) {
    // Eight cells of 63 pixels make 504 pixels, which fits inside the 507-pixel client width.
    const QRect display = OnShow(f->Digit1);
    EXPECT_EQ(display.size(), QSize(8 * 63, 126));
    EXPECT_EQ(display.topLeft(), QPoint(0, 0));
    EXPECT_TRUE(OnShow(f->Panel2).contains(display));
    EXPECT_EQ(OnShow(f->Panel2).width(), f->ClientWidth()) << "the display's panel spans the window";
    // Every other control, the tape included, must start strictly below the display's bottom row.
    for (TControl* c : Controls()) {
        if (c == f->Digit1) continue;
        SCOPED_TRACE(c->Name());
        EXPECT_GT(OnShow(c).top(), display.bottom()) << "not below the display";
    }
}

TEST_F(Layout, TheTapeRunsDownTheLeftEdgeBelowTheDisplayAndEverythingElseIsToItsRight) {
    // QRect::bottom() is top plus height minus 1, so the tape's top must be the row just after the
    // display panel ends. Its bottom must meet the bottom edge of the client area.
    const QRect tape = OnShow(f->Panel1);
    EXPECT_EQ(tape.left(), 0);
    EXPECT_EQ(tape.top(), OnShow(f->Panel2).bottom() + 1);
    EXPECT_EQ(tape.bottom(), ClientArea().bottom());
    EXPECT_TRUE(tape.contains(OnShow(f->ListBox1)));
    // Everything beside the tape starts strictly to the right of its last column.
    for (TControl* c : BesideTheTape()) {
        SCOPED_TRACE(c->Name());
        EXPECT_GT(OnShow(c).left(), tape.right());
    }
}

TEST_F(Layout, TheOperatorsFormOneRowThatEndsInTheEntryField) {
    // This is the left-to-right order the user sees, with the entry field closing the row.
    ExpectARow({Plus(), Minus(), Times(), DividedBy(), Comma(), Clear(), Equals(), f->Edit1});
}

TEST_F(Layout, TheDecimalPlacesFormASecondRowInTheirOrderWithTheLinkBelowIt) {
    // Decimals(0) to Decimals(4), taken in index order, must also read left to right.
    const std::vector<TControl*> places = {Decimals(0), Decimals(1), Decimals(2), Decimals(3), Decimals(4)};
    ExpectARow(places);
    for (TControl* place : places) {
        SCOPED_TRACE(place->Name());
        EXPECT_GT(OnShow(place).top(), OnShow(Equals()).bottom()) << "not below the operators";
        EXPECT_GT(OnShow(f->Label1).top(), OnShow(place).bottom()) << "the link is not below it";
    }
    // The link starts to the left of the globe button.
    EXPECT_LT(OnShow(f->Label1).left(), OnShow(Globe()).left());
}

// Under the right end of the entry field, right of the decimal places and the link.
TEST_F(Layout, TheGlobeAndThenTheClockSitAtTheBottomRight) {
    // The globe comes first and the clock after it, on one line.
    ExpectARow({Globe(), Clock()});
    const QRect entry = OnShow(f->Edit1);
    // Each of the two buttons must lie below the entry field, within its left and right edges, and
    // to the right of both the last decimal button and the link.
    for (TSpeedButton* b : {Globe(), Clock()}) {
        SCOPED_TRACE(b->Name());
        const QRect button = OnShow(b);
        EXPECT_GT(button.top(), entry.bottom());
        EXPECT_GE(button.left(), entry.left());
        EXPECT_LE(button.right(), entry.right());
        EXPECT_GT(button.left(), OnShow(Decimals(4)).right());
        EXPECT_GT(button.left(), OnShow(f->Label1).right());
    }
}

TEST_F(Components, FieldsReferToTheComponentsOfTheirNames) {
    // The pairs follow the form's field order, not the order of creation; PopupMenu1, for example,
    // stands among the buttons. Each field must be set, carry its own name and be owned by the
    // form.
    const std::vector<std::pair<const char*, TComponent*>> fields = {{"Edit1", f->Edit1},
                                                                     {"SpeedButton1", f->SpeedButton1},
                                                                     {"SpeedButton2", f->SpeedButton2},
                                                                     {"SpeedButton3", f->SpeedButton3},
                                                                     {"SpeedButton4", f->SpeedButton4},
                                                                     {"SpeedButton5", f->SpeedButton5},
                                                                     {"SpeedButton7", f->SpeedButton7},
                                                                     {"SpeedButton8", f->SpeedButton8},
                                                                     {"SpeedButton9", f->SpeedButton9},
                                                                     {"SpeedButton10", f->SpeedButton10},
                                                                     {"SpeedButton11", f->SpeedButton11},
                                                                     {"PopupMenu1", f->PopupMenu1},
                                                                     {"kopieren1", f->kopieren1},
                                                                     {"SpeedButton6", f->SpeedButton6},
                                                                     {"SpeedButton12", f->SpeedButton12},
                                                                     {"SpeedButton13", f->SpeedButton13},
                                                                     {"SpeedButton14", f->SpeedButton14},
                                                                     {"Panel1", f->Panel1},
                                                                     {"ListBox1", f->ListBox1},
                                                                     {"Panel2", f->Panel2},
                                                                     {"Digit1", f->Digit1},
                                                                     {"Label1", f->Label1}};
    for (const auto& [name, component] : fields) {
        // Asserting on null keeps Name() and Owner() from being called through a null pointer.
        ASSERT_NE(component, nullptr) << name;
        EXPECT_EQ(component->Name(), name);
        EXPECT_EQ(component->Owner(), f) << name;
    }
}

TEST_F(Components, WindowHasItsCaptionClientSizeAndNoMaximiseButton) {
    EXPECT_EQ(f->Name(), "Form1");
    // The caption is compared byte for byte, the escaped byte included.
    EXPECT_EQ(f->Caption(), "lernivo | velmora \x96 Ondrix Pultino");
    EXPECT_EQ(f->ClientWidth(), 507);
    EXPECT_EQ(f->ClientHeight(), 185);
    // The flags are read from the top-level window, since the form's widget can sit inside a
    // scroll area, as ASmallWindowScrollsItsContent shows.
    const Qt::WindowFlags flags = NativeWidget(f)->window()->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
}

TEST_F(Components, SettingsTheCalculatorReliesOn) {
    // The format "8.2F" agrees with the 8 cells and with the "0,00" the display shows. An Interval
    // of 1000 ms gives one clock tick per second.
    EXPECT_EQ(f->Digit1->Formatstring(), "8.2F");
    EXPECT_EQ(f->Digit1->Digits(), 8);
    EXPECT_EQ(f->Digit1->Interval(), 1000);
    EXPECT_TRUE(f->Edit1->OEMConvert());
    // A TabWidth of 50 matches the 50-dialog-unit TAB stops the tape drawing test lays out.
    EXPECT_EQ(f->ListBox1->TabWidth(), 50);
    EXPECT_EQ(f->ListBox1->PopupMenu(), f->PopupMenu1);
    ASSERT_EQ(f->PopupMenu1->Count(), 1);
    EXPECT_EQ(f->PopupMenu1->Items(0), f->kopieren1);
    // The two buttons without a caption draw pictures instead. Each has two glyphs and a glyph
    // image set.
    EXPECT_EQ(f->SpeedButton8->NumGlyphs(), 2);
    EXPECT_EQ(f->SpeedButton14->NumGlyphs(), 2);
    EXPECT_NE(f->SpeedButton8->Glyph(), nullptr);
    EXPECT_NE(f->SpeedButton14->Glyph(), nullptr);
    EXPECT_EQ(f->Label1->Caption(), PublisherHostName);
    EXPECT_EQ(f->Label1->Font().Color, clBlue);
    EXPECT_TRUE(f->Label1->Font().Underline);
    // The list is never reached with the Tab key.
    EXPECT_NE(NativeWidget(f->ListBox1)->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
}

// All five decimal-place buttons must use the small font. The operator, clear, equals and comma
// buttons listed next must use the larger one.
TEST_F(Components, DecimalPlaceButtonsUseTheSmallFont) {
    for (TSpeedButton* b : {f->SpeedButton13, f->SpeedButton6, f->SpeedButton10, f->SpeedButton11, f->SpeedButton12}) {
        SCOPED_TRACE(b->Name());
        EXPECT_EQ(b->Font().Name, "MS Serif");
        EXPECT_EQ(b->Font().Height, -8);
    }
    for (TSpeedButton* b : {f->SpeedButton1, f->SpeedButton5, f->SpeedButton7, f->SpeedButton9}) {
        SCOPED_TRACE(b->Name());
        EXPECT_EQ(b->Font().Name, "MS Sans Serif");
        EXPECT_EQ(b->Font().Height, -11);
    }
}

// Only controls are examined. For each one, ShowHint and a non-empty Qt tooltip must both be true
// exactly when it is SpeedButton14.
TEST_F(Components, OnlyTheGlobeButtonShowsAHint) {
    for (int i = 0; i < f->ComponentCount(); ++i) {
        auto* control = dynamic_cast<TControl*>(f->Components(i));
        if (!control) continue;
        SCOPED_TRACE(control->Name());
        const bool globe = control == f->SpeedButton14;
        EXPECT_EQ(control->ShowHint(), globe);
        EXPECT_EQ(NativeWidget(control)->toolTip().isEmpty(), !globe);
    }
    EXPECT_EQ(f->SpeedButton14->Hint(), "Internet-Seite von Quarnholt Software");
    EXPECT_EQ(NativeWidget(f->SpeedButton14)->toolTip(), QString("Internet-Seite von Quarnholt Software"));
    // It comes once the pointer has rested half a second on the button and stays 2.5 s.
    QWidget* globe = NativeWidget(f->SpeedButton14);
    // The delay before a tooltip appears is read from the globe widget's style and must be 500 ms.
    // The widget's own tooltip duration must be 2500 ms.
    EXPECT_EQ(globe->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, globe), 500);
    EXPECT_EQ(globe->toolTipDuration(), 2500);
}

// --- Resizing ---------------------------------------------------------------------

TEST_F(Components, GrowingTheWindowStretchesOnlyDisplayAndTape) {
    // The geometry of every control except the two panels and the tape is recorded before the
    // resize. After growing the window, all of it must be unchanged.
    std::vector<std::tuple<TControl*, int, int, int, int>> fixed;
    for (int i = 0; i < f->ComponentCount(); ++i) {
        auto* c = dynamic_cast<TControl*>(f->Components(i));
        if (!c || c == f->Panel1 || c == f->Panel2 || c == f->ListBox1) continue;
        fixed.emplace_back(c, c->Left(), c->Top(), c->Width(), c->Height());
    }
    const int displayHeight = f->Panel2->Height();
    const int tapeWidth = f->Panel1->Width();
    QWidget* window = NativeWidget(f)->window();
    // At 700 by 300 the window is larger than the design size of 507 by 185. processEvents lets
    // the resize and the relayout happen before any size is read.
    window->resize(700, 300);
    QCoreApplication::processEvents();
    ASSERT_EQ(f->ClientWidth(), 700);
    ASSERT_EQ(f->ClientHeight(), 300);

    // The display's panel across the whole width, as high as before; the tape's below it
    // down to the bottom edge, as wide as before; the tape inside its panel's 1-pixel bevel.
    EXPECT_EQ(f->Panel2->Left(), 0);
    // The display panel is pinned to the top-left corner and spans the new width.
    EXPECT_EQ(f->Panel2->Top(), 0);
    EXPECT_EQ(f->Panel2->Width(), f->ClientWidth());
    EXPECT_EQ(f->Panel2->Height(), displayHeight);
    EXPECT_EQ(f->Panel1->Left(), 0);
    // The tape starts where the display panel ends. With a 300-pixel client height, it is 300
    // minus displayHeight high.
    EXPECT_EQ(f->Panel1->Top(), displayHeight);
    EXPECT_EQ(f->Panel1->Width(), tapeWidth);
    EXPECT_EQ(f->Panel1->Height(), f->ClientHeight() - displayHeight);
    // The list sits inside a 1-pixel bevel on each side, which is why its width and height are the
    // panel's minus 2.
    EXPECT_EQ(f->ListBox1->Left(), 1);
    EXPECT_EQ(f->ListBox1->Top(), 1);
    EXPECT_EQ(f->ListBox1->Width(), f->Panel1->Width() - 2);
    EXPECT_EQ(f->ListBox1->Height(), f->Panel1->Height() - 2);
    // Each tuple unpacks as the control followed by its recorded left, top, width and height.
    for (const auto& [c, left, top, width, height] : fixed) {
        SCOPED_TRACE(c->Name());
        EXPECT_EQ(c->Left(), left);
        EXPECT_EQ(c->Top(), top);
        EXPECT_EQ(c->Width(), width);
        EXPECT_EQ(c->Height(), height);
    }
}

// Shrunk to 300 by 120, below the design size, the window scrolls instead of squeezing its
// content. Both scroll bars show, the client area stays at 507 by 185, and positions such as Edit1
// at left 392 are unchanged.
TEST_F(Components, ASmallWindowScrollsItsContent) {
    QWidget* window = NativeWidget(f)->window();
    window->resize(300, 120);
    QCoreApplication::processEvents();
    auto* area = qobject_cast<QAbstractScrollArea*>(window);
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    EXPECT_EQ(f->ClientWidth(), 507);
    EXPECT_EQ(f->ClientHeight(), 185);
    EXPECT_EQ(f->Edit1->Left(), 392);
    EXPECT_EQ(f->Panel2->Width(), 507);
}

// --- Web links --------------------------------------------------------------------

class WebLinks : public MainWindowTest {
protected:
    // The tests below count the window's open requests in shell.requests and choose what an open
    // returns through shell.result.
    RecordedShell shell;
};

// All six fields of the request are checked. The verb is "open", there are no parameters and no
// directory, the window is shown normally, and the owner is the given handle.
void ExpectOpened(const ShellRequest& r, const std::string& file, std::uintptr_t owner) {
    EXPECT_EQ(r.Verb, "open");
    EXPECT_EQ(r.File, file);
    EXPECT_EQ(r.Parameters, "");
    EXPECT_EQ(r.Directory, "");
    EXPECT_EQ(r.ShowCommand, SW_SHOWNORMAL);
    EXPECT_EQ(r.OwnerWindow, owner);
}

TEST_F(WebLinks, GlobeButtonOpensTheMakersIndexPage) {
    Click(Globe());
    ASSERT_EQ(shell.requests.size(), 1u);
    ExpectOpened(shell.requests[0], MakerPageAddress, f->Handle());
    const std::string address = MakerPageAddress;
    EXPECT_EQ(address.rfind("http://", 0), 0u) << address;
    ASSERT_GE(address.size(), std::string("http://x/index.htm").size());
    EXPECT_EQ(address.substr(address.size() - 10), "/index.htm");
    EXPECT_EQ(address.find('/', 7), address.size() - 10) << "a host, then the path";
}

TEST_F(WebLinks, LabelOpensTheHostItShows) {
    QTest::mouseClick(NativeWidget(f->Label1), Qt::LeftButton);
    ASSERT_EQ(shell.requests.size(), 1u);
    ExpectOpened(shell.requests[0], "http://" + f->Label1->Caption(), f->Handle());
    EXPECT_EQ(std::string(PublisherSiteAddress), "http://" + f->Label1->Caption());
}

// With shell.result set to 31, both opens are still made. No message is reported, and the entry,
// the tape and the focus stay as they were.
TEST_F(WebLinks, AFailedOpenIsNotReportedAndChangesNothing) {
    shell.result = 31;
    Type("5");
    Click(Globe());
    QTest::mouseClick(NativeWidget(f->Label1), Qt::LeftButton);
    // Two requests mean the globe's failed open does not stop the label's open that follows it.
    EXPECT_EQ(shell.requests.size(), 2u);
    EXPECT_TRUE(ReportedMessages.empty());
    EXPECT_EQ(f->Edit1->Text(), "5");
    EXPECT_EQ(f->ListBox1->Items()->Count(), 0);
    EXPECT_TRUE(f->Edit1->Focused());
}

}  // namespace
