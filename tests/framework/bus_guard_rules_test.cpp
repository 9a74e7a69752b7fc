// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The guard on the accessibility bus: the rules it judges each call by: which calls go on
// to the bridge (and with which offsets), which it answers itself, which get the empty
// answer and which an error, for the kinds of object the program shows.

#include <gtest/gtest.h>

#include <QDBusVariant>

#include <climits>
#include <string>
#include <vector>

#include "framework/qt/accessibility/bus_rules.h"

namespace {

// Every AT-SPI interface name in these tests is this prefix plus a short name, so "Text" becomes
// "org.a11y.atspi.Text"; both Interfaces and Call build their names from it, and a mismatch
// between them would make every method look like an unoffered interface.
const QString kAtSpi = QStringLiteral("org.a11y.atspi.");
// Property calls go to this interface instead; the AT-SPI interface and the property they concern
// travel as the first two arguments, not as the call's interface.
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// The AT-SPI values the calls carry.
constexpr uint kScreen = 0;
// The second coordinate type; together with kScreen these are the two types the coordinate test
// expects to pass, while 3 and 9 are refused as unnamed.
constexpr uint kWindow = 1;
constexpr uint kWordStart = 1;
// Used as the highest boundary kind AT-SPI names: kLineEnd + 1 in the text test is the first value
// the guard must reject with InvalidArgs.
constexpr uint kLineEnd = 6;

// Prefixes each short name with kAtSpi and keeps the given order; this list is what the guard
// checks a call's interface against.
QStringList Interfaces(std::initializer_list<const char*> names) {
    QStringList list;
    for (const char* n : names) list.append(kAtSpi + QLatin1String(n));
    return list;
}

// The entry field holding "12", a button of one action, the tape of three lines.
ObjectFacts Entry() {
    // characters is 2, the length of "12", and every clamping case below depends on it: offsets
    // land in 0..2, so INT_MAX as an end becomes 2 and a caret at INT_MAX becomes 2.
    ObjectFacts o;
    o.interfaces = Interfaces({"Accessible", "Component", "Text", "EditableText"});
    o.text = o.editableText = true;
    o.characters = 2;
    return o;
}
// One action means only index 0 is valid: DoAction(0) is taken by the guard, while DoAction(1) and
// GetName(-1) fail with InvalidArgs.
ObjectFacts Button() {
    ObjectFacts o;
    o.interfaces = Interfaces({"Accessible", "Component", "Action"});
    o.actions = 1;
    return o;
}
// Three rows of one column: row 2 and cell index 2 are the last valid ones, so row 3, column 1 and
// cell index 3 all fail.
ObjectFacts Tape() {
    ObjectFacts o;
    o.interfaces = Interfaces({"Accessible", "Component", "Table"});
    o.table = true;
    o.rows = 3;
    o.columns = 1;
    return o;
}
// Behind a modal box.
ObjectFacts Blocked(ObjectFacts o) {
    // Takes a copy and clears only actionAllowed, so a blocked case differs from its unblocked
    // twin in that one fact alone.
    o.actionAllowed = false;
    return o;
}

// Builds the call in the order interface, member, signature, arguments; the signature is given
// separately from the arguments so cases can send a signature the method does not take.
BusCall Call(const char* iface, const char* member, const char* signature, QList<QVariant> arguments = {}) {
    return {kAtSpi + QLatin1String(iface), QLatin1String(member), QLatin1String(signature), std::move(arguments)};
}
// Fills in the Properties interface; the signature describes the arguments, e.g. "ss" for Get's
// interface and property name.
BusCall Property(const char* member, const char* signature, QList<QVariant> arguments = {}) {
    return {kProperties, QLatin1String(member), QLatin1String(signature), std::move(arguments)};
}
// Wraps the value the way a "v" argument of Properties.Set arrives, so the guard sees the boxed
// type; Boxed(7) and Boxed("7") must therefore judge differently.
QVariant Boxed(const QVariant& value) { return QVariant::fromValue(QDBusVariant(value)); }

const char* const kInvalidArgs = "org.freedesktop.DBus.Error.InvalidArgs";

// What a call should come to. Passed on with no arguments given: as they were sent.
CallVerdict Passes(QList<QVariant> arguments = {}) { return {CallVerdict::Pass, nullptr, std::move(arguments), {}}; }
// Own carries nothing to compare: Expect checks only the kind.
CallVerdict Owns() { return {CallVerdict::Own, nullptr, {}, {}}; }
// The answer the guard gives without passing the call on, e.g. {false} for an action refused
// behind a box or {0} for a character outside the text.
CallVerdict Refuses(QList<QVariant> answer) { return {CallVerdict::Refuse, nullptr, {}, std::move(answer)}; }
CallVerdict Fails(const char* error) { return {CallVerdict::Error, error, {}, {}}; }

struct Case {
    const char* what;
    ObjectFacts object;
    BusCall call;
    CallVerdict expected;
};

// Printed only when a check fails: the kind's number, the error name if any, then the answer for a
// refusal or the arguments otherwise.
std::string Describe(const CallVerdict& v) {
    std::string text = std::to_string(v.kind);
    if (v.error) text += std::string(" ") + v.error;
    for (const QVariant& a : v.kind == CallVerdict::Refuse ? v.answer : v.arguments)
        text += " " + a.toString().toStdString();
    return text;
}

// Runs JudgeCall on each case and compares field by field for the expected kind; the trace names
// the case that failed.
void Expect(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CallVerdict v = JudgeCall(c.call, c.object);
        const CallVerdict& e = c.expected;
        // The kind is asserted first because the remaining fields mean nothing for another kind; a
        // wrong kind returns from Expect, so later cases of the same list are not judged.
        ASSERT_EQ(v.kind, e.kind) << Describe(v);
        if (e.kind == CallVerdict::Error) {
            // Compared as C strings, so two equal names at different addresses still match.
            EXPECT_STREQ(v.error, e.error);
        } else if (e.kind == CallVerdict::Pass) {
            // Example: "to the end" sends {1, -1} and expects {1, 2}; with Passes() and no list,
            // the expected value becomes {1, -1} unchanged.
            EXPECT_EQ(v.arguments, e.arguments.isEmpty() ? c.call.arguments : e.arguments) << Describe(v);
        } else if (e.kind == CallVerdict::Refuse) {
            EXPECT_EQ(v.answer, e.answer) << Describe(v);
        }
    }
}

// Get needs exactly an interface and a property name ("ss"), the property must be a property
// rather than a method, and the interface must be one the object offers; GetAll is not supported
// and Set on a read-only name is refused.
TEST(BusGuardRules, PropertiesMustBeNamedWithTheirArgumentsAndExistOnTheObject) {
    Expect({
        {"Get without arguments", Entry(), Property("Get", ""), Fails(kInvalidArgs)},
        {"Get with one argument", Entry(), Property("Get", "s", {kAtSpi + "Text"}), Fails(kInvalidArgs)},
        {"Get of a name", Entry(), Property("Get", "ss", {kAtSpi + "Accessible", "Name"}), Passes()},
        {"Get of a method's name", Entry(), Property("Get", "ss", {kAtSpi + "Text", "GetText"}),
         Fails("org.freedesktop.DBus.Error.UnknownProperty")},
        {"Get of an interface the object lacks", Button(), Property("Get", "ss", {kAtSpi + "Table", "NRows"}),
         Fails("org.freedesktop.DBus.Error.UnknownInterface")},
        {"Get of an interface no one has", Entry(), Property("Get", "ss", {"org.example.X", "Name"}),
         Fails("org.freedesktop.DBus.Error.UnknownInterface")},
        {"GetAll", Entry(), Property("GetAll", "s", {kAtSpi + "Accessible"}),
         Fails("org.freedesktop.DBus.Error.NotSupported")},
        {"Set of a read-only name", Entry(), Property("Set", "ssv", {kAtSpi + "Accessible", "Name", Boxed("x")}),
         Fails("org.freedesktop.DBus.Error.PropertyReadOnly")},
        {"Set without its value", Entry(), Property("Set", "ss", {kAtSpi + "Accessible", "Name"}), Fails(kInvalidArgs)},
    });
}

// Writes are type-checked: the application's Id only as an int, CurrentValue only as a double;
// behind a box the write is denied with AccessDenied rather than answered with false.
TEST(BusGuardRules, TheApplicationsIdAndAValueAreWrittenOnlyWithTheirTypes) {
    ObjectFacts application;
    application.interfaces = Interfaces({"Accessible", "Application"});
    ObjectFacts bar;
    bar.interfaces = Interfaces({"Accessible", "Value"});
    bar.value = true;
    Expect({
        {"Id as an int", application, Property("Set", "ssv", {kAtSpi + "Application", "Id", Boxed(7)}), Owns()},
        {"Id as a text", application, Property("Set", "ssv", {kAtSpi + "Application", "Id", Boxed("7")}),
         Fails(kInvalidArgs)},
        {"CurrentValue as a double", bar, Property("Set", "ssv", {kAtSpi + "Value", "CurrentValue", Boxed(0.5)}),
         Passes()},
        {"CurrentValue as an int", bar, Property("Set", "ssv", {kAtSpi + "Value", "CurrentValue", Boxed(1)}),
         Fails(kInvalidArgs)},
        {"CurrentValue behind a box", Blocked(bar),
         Property("Set", "ssv", {kAtSpi + "Value", "CurrentValue", Boxed(0.5)}),
         Fails("org.freedesktop.DBus.Error.AccessDenied")},
        {"SetCurrentValue as a method", bar, Call("Value", "SetCurrentValue", "d", {0.5}), Owns()},
        {"SetCurrentValue on no value", Entry() /* offers no Value */, Call("Value", "SetCurrentValue", "d", {0.5}),
         Fails("org.freedesktop.DBus.Error.UnknownInterface")},
    });
}

// The interface is checked before the member and the member before the signature, so a Text call
// on a button fails as UnknownInterface whatever its arguments.
TEST(BusGuardRules, AMethodMustBeOfAnOfferedInterfaceAndHaveItsSignature) {
    Expect({
        {"an interface the object lacks", Button(), Call("Text", "GetText", "ii", {0, -1}),
         Fails("org.freedesktop.DBus.Error.UnknownInterface")},
        {"an interface the guard does not know", Entry(), Call("Collection", "GetMatches", ""),
         Fails("org.freedesktop.DBus.Error.UnknownInterface")},
        {"a method the interface lacks", Entry(), Call("Text", "GetMarkup", "ii", {0, 1}),
         Fails("org.freedesktop.DBus.Error.UnknownMethod")},
        {"no arguments", Entry(), Call("Text", "GetText", ""), Fails(kInvalidArgs)},
        {"arguments of the wrong types", Entry(), Call("Text", "GetText", "ss", {"a", "b"}), Fails(kInvalidArgs)},
        {"an argument too many", Entry(), Call("Accessible", "GetRole", "i", {1}), Fails(kInvalidArgs)},
        {"a text offered by an object without one", Button() /* says Text, has none */,
         Call("Text", "GetText", "ii", {0, 1}), Fails("org.freedesktop.DBus.Error.UnknownInterface")},
        {"a plain call", Button(), Call("Accessible", "GetRole", ""), Passes()},
    });
    // An object that lists Text but has no text behind it fails differently: the interface is
    // known, so the call gets InvalidArgs instead of UnknownInterface.
    ObjectFacts saysText = Button();
    saysText.interfaces.append(kAtSpi + "Text");
    Expect({{"a text offered without one behind it", saysText, Call("Text", "GetText", "ii", {0, 1}),
             Fails(kInvalidArgs)}});
}

// A start before the text empties the range at 0 ({-2, -1} gives {0, 0}); an end of -1 with a
// valid start means the end ({1, -1} gives {1, 2}); an end before the start is raised to it ({5,
// 1} gives {2, 2}). Attribute offsets are not clamped, and an insertion's count must fit its own
// text: "x" allows at most 1.
TEST(BusGuardRules, OffsetsOutsideTheTextAreClampedToIt) {
    Expect({
        {"the widest range", Entry(), Call("Text", "GetText", "ii", {INT_MIN, INT_MAX}), Passes({0, 0})},
        {"from before the text to the end", Entry(), Call("Text", "GetText", "ii", {-2, -1}), Passes({0, 0})},
        {"past the end", Entry(), Call("Text", "GetText", "ii", {0, INT_MAX}), Passes({0, 2})},
        {"to the end", Entry(), Call("Text", "GetText", "ii", {1, -1}), Passes({1, 2})},
        {"a range ending before it starts", Entry(), Call("Text", "GetText", "ii", {2, 0}), Passes({2, 2})},
        {"a caret far before", Entry(), Call("Text", "SetCaretOffset", "i", {-5}), Passes({0})},
        {"a caret far after", Entry(), Call("Text", "SetCaretOffset", "i", {INT_MAX}), Passes({2})},
        {"a selection", Entry(), Call("Text", "SetSelection", "iii", {0, 1, INT_MAX}), Passes({0, 1, 2})},
        {"a selection added", Entry(), Call("Text", "AddSelection", "ii", {5, 1}), Passes({2, 2})},
        {"attributes far out", Entry(), Call("Text", "GetAttributeRun", "ib", {INT_MAX, true}), Fails(kInvalidArgs)},
        {"attributes at the end", Entry(), Call("Text", "GetAttributes", "i", {2}), Passes()},
        {"an insertion far out", Entry(), Call("EditableText", "InsertText", "isi", {INT_MAX, "x", 1}),
         Passes({2, "x", 1})},
        {"a deletion from before the text", Entry(), Call("EditableText", "DeleteText", "ii", {INT_MIN, INT_MAX}),
         Passes({0, 0})},
        {"a copy ending before the text", Entry(), Call("EditableText", "CopyText", "ii", {0, -16777216}),
         Passes({0, 0})},
        {"a paste far out", Entry(), Call("EditableText", "PasteText", "i", {-1}), Passes({0})},
        {"an insertion counting past its text", Entry(), Call("EditableText", "InsertText", "isi", {0, "x", 2}),
         Fails(kInvalidArgs)},
        {"an insertion of a negative count", Entry(), Call("EditableText", "InsertText", "isi", {0, "x", -1}),
         Fails(kInvalidArgs)},
    });
}

// Offset 2 is past the last character of "12", so the guard answers 0 itself; word and line
// pieces, range extents and bounded ranges are always taken by the guard, whatever the offsets.
TEST(BusGuardRules, ACharacterOutsideTheTextIsNoneAndThePiecesAndExtentsAreTheGuardsOwn) {
    Expect({
        {"a character in the text", Entry(), Call("Text", "GetCharacterAtOffset", "i", {1}), Passes()},
        {"the character at the end", Entry(), Call("Text", "GetCharacterAtOffset", "i", {2}), Refuses({0})},
        {"a character before the text", Entry(), Call("Text", "GetCharacterAtOffset", "i", {-1}), Refuses({0})},
        {"the extents of a character past the end", Entry(),
         Call("Text", "GetCharacterExtents", "iu", {INT_MAX, kScreen}), Refuses({0, 0, 0, 0})},
        {"the extents of a character", Entry(), Call("Text", "GetCharacterExtents", "iu", {0, kWindow}), Passes()},
        {"a word", Entry(), Call("Text", "GetTextAtOffset", "iu", {INT_MIN, kWordStart}), Owns()},
        {"a line's end", Entry(), Call("Text", "GetTextAfterOffset", "iu", {0, kLineEnd}), Owns()},
        {"a boundary AT-SPI does not name", Entry(), Call("Text", "GetTextBeforeOffset", "iu", {0, kLineEnd + 1}),
         Fails(kInvalidArgs)},
        {"a range's extents", Entry(), Call("Text", "GetRangeExtents", "iiu", {INT_MIN, INT_MAX, kScreen}), Owns()},
        {"bounded ranges", Entry(), Call("Text", "GetBoundedRanges", "iiiiuuu", {0, 0, 9, 9, 0u, 0u, 0u}), Owns()},
    });
}

// Only the two named coordinate types pass; a point or size far off any screen fails with
// InvalidArgs, except GetOffsetAtPoint, which answers -1 as for a point outside the text.
TEST(BusGuardRules, CoordinatesAndTheirTypesMustBeOnesAScreenHas) {
    Expect({
        {"extents on the screen", Entry(), Call("Component", "GetExtents", "u", {kScreen}), Passes()},
        {"extents of a type AT-SPI does not name", Entry(), Call("Component", "GetExtents", "u", {3u}),
         Fails(kInvalidArgs)},
        {"a point on the screen", Tape(), Call("Component", "GetAccessibleAtPoint", "iiu", {10, 20, kWindow}),
         Passes()},
        {"a point far out", Tape(), Call("Component", "Contains", "iiu", {INT_MAX, INT_MIN, kWindow}),
         Fails(kInvalidArgs)},
        {"a size far out", Tape(), Call("Component", "SetSize", "ii", {1, INT_MAX}), Fails(kInvalidArgs)},
        {"an offset at a point far out", Entry(), Call("Text", "GetOffsetAtPoint", "iiu", {INT_MAX, 0, kScreen}),
         Refuses({-1})},
        {"an offset at a point of a type AT-SPI does not name", Entry(),
         Call("Text", "GetOffsetAtPoint", "iiu", {0, 0, 9u}), Fails(kInvalidArgs)},
    });
}

// Behind a modal box anything that acts, focuses, edits or moves the caret is answered false
// without reaching the bridge; reading and copying still pass.
TEST(BusGuardRules, ActionsMustBeOfTheObjectAndNothingIsDoneBehindAModalBox) {
    Expect({
        {"the action", Button(), Call("Action", "DoAction", "i", {0}), Owns()},
        {"an action past the last", Button(), Call("Action", "DoAction", "i", {1}), Fails(kInvalidArgs)},
        {"a name of no action", Button(), Call("Action", "GetName", "i", {-1}), Fails(kInvalidArgs)},
        {"the action's name", Button(), Call("Action", "GetName", "i", {0}), Passes()},
        {"the action behind a box", Blocked(Button()), Call("Action", "DoAction", "i", {0}), Refuses({false})},
        {"the focus behind a box", Blocked(Button()), Call("Component", "GrabFocus", ""), Refuses({false})},
        {"an edit behind a box", Blocked(Entry()), Call("EditableText", "SetTextContents", "s", {"9"}),
         Refuses({false})},
        {"a caret behind a box", Blocked(Entry()), Call("Text", "SetCaretOffset", "i", {1}), Refuses({false})},
        {"a copy behind a box", Blocked(Entry()), Call("EditableText", "CopyText", "ii", {0, 1}), Passes()},
        {"reading behind a box", Blocked(Entry()), Call("Text", "GetText", "ii", {0, 1}), Passes()},
    });
}

// Rows, columns and cell indices are checked against rows 3 and columns 1; a row selection is only
// refused when the tape is behind a box.
TEST(BusGuardRules, RowsColumnsAndCellsMustBeInTheTable) {
    Expect({
        {"the last cell", Tape(), Call("Table", "GetAccessibleAt", "ii", {2, 0}), Passes()},
        {"a row past the last", Tape(), Call("Table", "GetAccessibleAt", "ii", {3, 0}), Fails(kInvalidArgs)},
        {"a column past the last", Tape(), Call("Table", "GetRowExtentAt", "ii", {0, 1}), Fails(kInvalidArgs)},
        {"a negative row", Tape(), Call("Table", "IsRowSelected", "i", {-1}), Fails(kInvalidArgs)},
        {"a column by its index", Tape(), Call("Table", "GetColumnHeader", "i", {0}), Passes()},
        {"a cell index past the last", Tape(), Call("Table", "GetRowAtIndex", "i", {3}), Fails(kInvalidArgs)},
        {"the last cell index", Tape(), Call("Table", "GetRowColumnExtentsAtIndex", "i", {2}), Passes()},
        {"a row chosen behind a box", Blocked(Tape()), Call("Table", "AddRowSelection", "i", {0}), Refuses({false})},
        {"a row chosen", Tape(), Call("Table", "AddRowSelection", "i", {0}), Passes()},
    });
}

// The tape of three lines as a selection of its children, the last line selected.
ObjectFacts TapeOnItsLastLine() {
    // Adds the Selection interface to the plain tape: children 3 bounds child indices to 0..2, and
    // selectedChildren 1 bounds selected-child indices to 0 alone.
    ObjectFacts o = Tape();
    o.interfaces.append(kAtSpi + QLatin1String("Selection"));
    o.selection = true;
    o.children = 3;
    o.selectedChildren = 1;
    return o;
}

// Child indices are checked against the children, selected-child indices against the selection; a
// tape without Selection fails as UnknownInterface, and NSelectedChildren can be read but not
// written.
TEST(BusGuardRules, ChildrenMustBeOfTheSelectionAndNoneIsChosenBehindAModalBox) {
    Expect({
        {"the selected line", TapeOnItsLastLine(), Call("Selection", "GetSelectedChild", "i", {0}), Passes()},
        {"a selected line past the selection", TapeOnItsLastLine(), Call("Selection", "GetSelectedChild", "i", {1}),
         Fails(kInvalidArgs)},
        {"a selected line far out", TapeOnItsLastLine(), Call("Selection", "GetSelectedChild", "i", {INT_MIN}),
         Fails(kInvalidArgs)},
        {"a selected line of a tape without one", Tape(), Call("Selection", "GetSelectedChild", "i", {0}),
         Fails("org.freedesktop.DBus.Error.UnknownInterface")},
        {"whether the last line is selected", TapeOnItsLastLine(), Call("Selection", "IsChildSelected", "i", {2}),
         Passes()},
        {"whether a line past the last is selected", TapeOnItsLastLine(),
         Call("Selection", "IsChildSelected", "i", {3}), Fails(kInvalidArgs)},
        {"a line chosen", TapeOnItsLastLine(), Call("Selection", "SelectChild", "i", {0}), Passes()},
        {"a line past the last chosen", TapeOnItsLastLine(), Call("Selection", "DeselectChild", "i", {INT_MAX}),
         Fails(kInvalidArgs)},
        {"the selected line let go", TapeOnItsLastLine(), Call("Selection", "DeselectSelectedChild", "i", {0}),
         Passes()},
        {"a selected line past the selection let go", TapeOnItsLastLine(),
         Call("Selection", "DeselectSelectedChild", "i", {1}), Fails(kInvalidArgs)},
        {"a line chosen behind a box", Blocked(TapeOnItsLastLine()), Call("Selection", "SelectChild", "i", {0}),
         Refuses({false})},
        {"the selection cleared behind a box", Blocked(TapeOnItsLastLine()), Call("Selection", "ClearSelection", ""),
         Refuses({false})},
        {"every line chosen", TapeOnItsLastLine(), Call("Selection", "SelectAll", ""), Passes()},
        {"reading the selection behind a box", Blocked(TapeOnItsLastLine()),
         Call("Selection", "GetSelectedChild", "i", {0}), Passes()},
        {"a child without its index", TapeOnItsLastLine(), Call("Selection", "SelectChild", ""), Fails(kInvalidArgs)},
        {"the count of selected lines", TapeOnItsLastLine(),
         Property("Get", "ss", {kAtSpi + QLatin1String("Selection"), QStringLiteral("NSelectedChildren")}), Passes()},
        {"the count of selected lines written", TapeOnItsLastLine(),
         Property("Set", "ssv", {kAtSpi + QLatin1String("Selection"), QStringLiteral("NSelectedChildren"), Boxed(2)}),
         Fails("org.freedesktop.DBus.Error.PropertyReadOnly")},
    });
}

// Where the guard stands, in front of the toolkit's own bridge, is checked on the real
// bridge: tests/e2e/bus_guard_on_the_bridge_test.cpp.

}  // namespace
