// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/qt/accessibility/bus_rules.h"

#include <QDBusMessage>
#include <QDBusVariant>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "framework/qt/accessibility/text_boundaries.h"

namespace {

using namespace atspi;

// A call on this interface is a property's Get, Set or GetAll. It is judged by JudgeProperty, not
// by the method table.
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// InterfaceNamed strips this prefix. A name without it matches no entry of kInterfaces.
const QString kAtSpi = QStringLiteral("org.a11y.atspi.");

// Coordinates farther out than any screen: answered as outside everything.
constexpr int kFarthestCoordinate = 1 << 24;
// The value is widened to 64 bits before abs, so the negation of the smallest int cannot overflow.
// For example, -20000000 lies beyond 1 << 24 (16777216) and is refused.
bool IsCoordinate(const QVariant& value) {
    return std::abs(static_cast<std::int64_t>(value.toInt())) <= kFarthestCoordinate;
}
// A coordinate type numbered above kParent is refused.
bool IsCoordType(const QVariant& type) { return type.toUInt() <= kParent; }

using Args = QList<QVariant>;
using Facts = ObjectFacts;

// Each maker fills only the field its kind uses. Pass carries the arguments to forward, which may
// be clamped. Refuse carries the answer sent in place of the bridge's. Error carries the D-Bus
// error name.
CallVerdict Passed(Args arguments) { return {CallVerdict::Pass, nullptr, std::move(arguments), {}}; }
CallVerdict Own() { return {CallVerdict::Own, nullptr, {}, {}}; }
CallVerdict Refused(Args answer) { return {CallVerdict::Refuse, nullptr, {}, std::move(answer)}; }
CallVerdict Failed(const char* error) { return {CallVerdict::Error, error, {}, {}}; }
CallVerdict InvalidArgs() { return Failed("org.freedesktop.DBus.Error.InvalidArgs"); }
// A call that would act while actionAllowed is false gets a plain false as its answer, not an
// error.
CallVerdict NotNow() { return Refused({false}); }

// The checks of the methods' arguments, each given the arguments of the signature its
// method names.
CallVerdict AnyArgs(const Args& a, const Facts&) { return Passed(a); }

// Accessible, Application, TableCell and the rest that take no offsets.
CallVerdict ActionIndex(const Args& a, const Facts& o) {
    // An index that is negative or at or past the action count is an InvalidArgs error. For
    // example, 3 on an object with 3 actions is refused.
    const int index = a.at(0).toInt();
    return index >= 0 && index < o.actions ? Passed(a) : InvalidArgs();
}
// An index out of range is an error even while actions are barred. A valid index is answered by
// the guard itself when allowed, and with false otherwise.
CallVerdict DoAction(const Args& a, const Facts& o) {
    if (ActionIndex(a, o).kind != CallVerdict::Pass) return InvalidArgs();
    return o.actionAllowed ? Own() : NotNow();
}
// The last argument a coordinate type, after a point where the signature starts "ii".
CallVerdict Coords(const Args& a, const Facts&) {
    // For every signature mapped here, the last argument is the coordinate type, whether it stands
    // alone as "u" or follows a point.
    if (!IsCoordType(a.last())) return InvalidArgs();
    return Passed(a);
}
// Used for Contains, GetAccessibleAtPoint, SetExtents and SetPosition. The first two arguments are
// checked as coordinates, then the last as a coordinate type.
CallVerdict PointCoords(const Args& a, const Facts& o) {
    if (!IsCoordinate(a.at(0)) || !IsCoordinate(a.at(1))) return InvalidArgs();
    return Coords(a, o);
}
CallVerdict Size(const Args& a, const Facts&) {
    return IsCoordinate(a.at(0)) && IsCoordinate(a.at(1)) ? Passed(a) : InvalidArgs();
}
CallVerdict GrabFocus(const Args& a, const Facts& o) { return o.actionAllowed ? Passed(a) : NotNow(); }
// The object must offer a value. When actions are allowed, the guard sets the value itself. When
// they are barred, the call fails with AccessDenied rather than being answered with false.
CallVerdict SetCurrentValue(const Args&, const Facts& o) {
    if (!o.value) return InvalidArgs();
    return o.actionAllowed ? Own() : Failed("org.freedesktop.DBus.Error.AccessDenied");
}

// Text: offsets are clamped to the text (text_boundaries.h), a boundary or coordinate
// type must be one AT-SPI names.
Args Clamped(Args a, const Facts& o, std::initializer_list<int> offsets) {
    // Each listed argument position is replaced by its offset clamped against the character count.
    // The other arguments pass unchanged.
    for (int i : offsets) a[i] = ClampedOffset(a.at(i).toInt(), o.characters);
    return a;
}
// The two offsets at first and first + 1 are clamped together by ClampedRange, not one by one.
// They are written back as its start and end.
Args ClampedPair(Args a, const Facts& o, int first) {
    const TextRange range = ClampedRange(a.at(first).toInt(), a.at(first + 1).toInt(), o.characters);
    a[first] = range.start;
    a[first + 1] = range.end;
    return a;
}
// The start and end are clamped as a pair, so GetText is never refused here.
CallVerdict GetText(const Args& a, const Facts& o) { return Passed(ClampedPair(a, o, 0)); }
// The offset is not checked, because the guard answers the piece itself. Only the boundary type is
// checked, and it must be at most kLineEnd.
CallVerdict TextPiece(const Args& a, const Facts&) { return a.at(1).toUInt() <= kLineEnd ? Own() : InvalidArgs(); }
// A character exists at offsets 0 to characters - 1. In a 5-character text, offset 5 is already
// past the last one.
bool IsCharacter(const Args& a, const Facts& o) { return a.at(0).toInt() >= 0 && a.at(0).toInt() < o.characters; }
// Outside the text, the answer is character 0 and the call does not reach the bridge.
CallVerdict CharacterAt(const Args& a, const Facts& o) { return IsCharacter(a, o) ? Passed(a) : Refused({0}); }
// A bad coordinate type is an error even at a valid offset. A character outside the text gets an
// all-zero box.
CallVerdict CharacterExtents(const Args& a, const Facts& o) {
    if (!IsCoordType(a.at(1))) return InvalidArgs();
    return IsCharacter(a, o) ? Passed(a) : Refused({0, 0, 0, 0});
}
// The offsets go unchecked because the guard computes the extents itself. Only the coordinate type
// at position 2 is checked.
CallVerdict RangeExtents(const Args& a, const Facts&) { return IsCoordType(a.at(2)) ? Own() : InvalidArgs(); }
// A point beyond kFarthestCoordinate is answered with -1, the offset of no character.
CallVerdict OffsetAtPoint(const Args& a, const Facts&) {
    if (!IsCoordType(a.at(2))) return InvalidArgs();
    return IsCoordinate(a.at(0)) && IsCoordinate(a.at(1)) ? Passed(a) : Refused({-1});
}
// Only the first argument, the offset, is clamped.
CallVerdict AtOffset(const Args& a, const Facts& o) { return Passed(Clamped(a, o, {0})); }
// The attributes of the run at an offset: none outside the text, where a reader walking
// the runs from one end to the next stops.
CallVerdict AttributesAt(const Args& a, const Facts& o) {
    // Unlike IsCharacter, this accepts an offset equal to the character count, which is the end of
    // the last run. With 5 characters, 5 passes and 6 is refused.
    const int offset = a.at(0).toInt();
    return offset >= 0 && offset <= o.characters ? Passed(a) : InvalidArgs();
}
CallVerdict SetCaret(const Args& a, const Facts& o) { return o.actionAllowed ? AtOffset(a, o) : NotNow(); }
CallVerdict AddSelection(const Args& a, const Facts& o) {
    return o.actionAllowed ? Passed(ClampedPair(a, o, 0)) : NotNow();
}
// SetSelection's first argument is the selection's number, so its offsets start at position 1.
CallVerdict SetSelection(const Args& a, const Facts& o) {
    return o.actionAllowed ? Passed(ClampedPair(a, o, 1)) : NotNow();
}
CallVerdict RemoveSelection(const Args& a, const Facts& o) { return o.actionAllowed ? Passed(a) : NotNow(); }
CallVerdict NoBoundedRanges(const Args&, const Facts&) { return Own(); }

// Editable text: edited as typing would, so not behind a modal box.
CallVerdict SetTextContents(const Args& a, const Facts& o) { return o.actionAllowed ? Passed(a) : NotNow(); }
// The third argument is how many characters of the string to insert. A negative count is an error,
// and so is one larger than the string: ("ab", 3) fails. Only the position is clamped.
CallVerdict InsertText(const Args& a, const Facts& o) {
    const int count = a.at(2).toInt();
    if (count < 0 || count > a.at(1).toString().size()) return InvalidArgs();
    return o.actionAllowed ? Passed(Clamped(a, o, {0})) : NotNow();
}
// Copying changes nothing. Unlike cut and delete, it therefore goes on while actions are barred.
CallVerdict CopyText(const Args& a, const Facts& o) { return Passed(ClampedPair(a, o, 0)); }
CallVerdict EditRange(const Args& a, const Facts& o) { return o.actionAllowed ? CopyText(a, o) : NotNow(); }
CallVerdict PasteText(const Args& a, const Facts& o) { return o.actionAllowed ? AtOffset(a, o) : NotNow(); }

// Table: rows, columns and cells by index must be in the table.
bool IsRow(const QVariant& i, const Facts& o) { return i.toInt() >= 0 && i.toInt() < o.rows; }
bool IsColumn(const QVariant& i, const Facts& o) { return i.toInt() >= 0 && i.toInt() < o.columns; }
CallVerdict Cell(const Args& a, const Facts& o) {
    return IsRow(a.at(0), o) && IsColumn(a.at(1), o) ? Passed(a) : InvalidArgs();
}
CallVerdict Row(const Args& a, const Facts& o) { return IsRow(a.at(0), o) ? Passed(a) : InvalidArgs(); }
CallVerdict Column(const Args& a, const Facts& o) { return IsColumn(a.at(0), o) ? Passed(a) : InvalidArgs(); }
// The index must lie below rows times columns, formed in 64 bits so a large table cannot overflow.
// With 3 rows and 4 columns, the indexes 0 to 11 pass.
CallVerdict CellIndex(const Args& a, const Facts& o) {
    const qint64 index = a.at(0).toInt();
    return index >= 0 && index < qint64(o.rows) * o.columns ? Passed(a) : InvalidArgs();
}
CallVerdict SelectRow(const Args& a, const Facts& o) { return o.actionAllowed ? Row(a, o) : NotNow(); }
CallVerdict SelectColumn(const Args& a, const Facts& o) { return o.actionAllowed ? Column(a, o) : NotNow(); }

// Selection: a child by its index must be one of the object's, a selected child by its
// index in the selection one of the selected; nothing is chosen behind a modal box.
CallVerdict Child(const Args& a, const Facts& o) {
    return a.at(0).toInt() >= 0 && a.at(0).toInt() < o.children ? Passed(a) : InvalidArgs();
}
// The index counts only the selected children. With 2 selected, index 2 fails however many
// children the object has.
CallVerdict SelectedChild(const Args& a, const Facts& o) {
    return a.at(0).toInt() >= 0 && a.at(0).toInt() < o.selectedChildren ? Passed(a) : InvalidArgs();
}
CallVerdict ChooseChild(const Args& a, const Facts& o) { return o.actionAllowed ? Child(a, o) : NotNow(); }
CallVerdict ChooseSelectedChild(const Args& a, const Facts& o) {
    return o.actionAllowed ? SelectedChild(a, o) : NotNow();
}
CallVerdict ChooseAll(const Args& a, const Facts& o) { return o.actionAllowed ? Passed(a) : NotNow(); }

using Check = CallVerdict (*)(const Args&, const Facts&);

// A method of an AT-SPI interface as the bridge answers it: its name, the signature of
// its arguments and the check of them.
struct Method {
    const char* name;
    // The call's signature must equal this one exactly. The check then reads the arguments by
    // position, relying on that match.
    const char* signature;
    Check check;
};

struct Interface {
    const char* name;               // without "org.a11y.atspi."
    bool (*present)(const Facts&);  // what the object needs for it besides offering it
    // A method not listed is refused as UnknownMethod, even if the bridge has it.
    std::initializer_list<Method> methods;
    // These are the properties a Get or Set may name. Any other name gets UnknownProperty.
    std::initializer_list<const char*> properties;
    // This is the subset of the properties that a Set may write.
    std::initializer_list<const char*> writable;
};

// An Always interface needs only to be offered. The others also need the object's facts, and
// EditableText needs text as well.
bool Always(const Facts&) { return true; }
bool HasText(const Facts& o) { return o.text; }
bool HasEditableText(const Facts& o) { return o.text && o.editableText; }
bool HasTable(const Facts& o) { return o.table; }
bool HasSelection(const Facts& o) { return o.selection; }

// An interface the bridge offers but that is missing here matches no entry. Its method calls then
// fail as UnknownMethod, and its properties as UnknownInterface.
const Interface kInterfaces[] = {
    {"Accessible",
     &Always,
     {{"GetChildAtIndex", "i", &AnyArgs},
      {"GetChildren", "", &AnyArgs},
      {"GetIndexInParent", "", &AnyArgs},
      {"GetRelationSet", "", &AnyArgs},
      {"GetRole", "", &AnyArgs},
      {"GetRoleName", "", &AnyArgs},
      {"GetLocalizedRoleName", "", &AnyArgs},
      {"GetState", "", &AnyArgs},
      {"GetAttributes", "", &AnyArgs},
      {"GetApplication", "", &AnyArgs},
      {"GetInterfaces", "", &AnyArgs}},
     {"Name", "Description", "Parent", "ChildCount"},
     {}},
    {"Application", &Always, {{"GetLocale", "u", &AnyArgs}}, {"ToolkitName", "Version", "Id"}, {"Id"}},
    {"Component",
     &Always,
     {{"Contains", "iiu", &PointCoords},
      {"GetAccessibleAtPoint", "iiu", &PointCoords},
      {"GetExtents", "u", &Coords},
      {"GetPosition", "u", &Coords},
      {"GetSize", "", &AnyArgs},
      {"GetLayer", "", &AnyArgs},
      {"GetMDIZOrder", "", &AnyArgs},
      {"GrabFocus", "", &GrabFocus},
      {"GetAlpha", "", &AnyArgs},
      {"SetExtents", "iiiiu", &PointCoords},
      {"SetPosition", "iiu", &PointCoords},
      {"SetSize", "ii", &Size}},
     {},
     {}},
    {"Action",
     &Always,
     {{"GetDescription", "i", &ActionIndex},
      {"GetName", "i", &ActionIndex},
      {"GetKeyBinding", "i", &ActionIndex},
      {"GetActions", "", &AnyArgs},
      {"DoAction", "i", &DoAction}},
     {"NActions"},
     {}},
    {"Text",
     &HasText,
     {{"GetText", "ii", &GetText},
      {"SetCaretOffset", "i", &SetCaret},
      {"GetTextBeforeOffset", "iu", &TextPiece},
      {"GetTextAtOffset", "iu", &TextPiece},
      {"GetTextAfterOffset", "iu", &TextPiece},
      {"GetCharacterAtOffset", "i", &CharacterAt},
      {"GetAttributeValue", "is", &AttributesAt},
      {"GetAttributes", "i", &AttributesAt},
      {"GetDefaultAttributes", "", &AnyArgs},
      {"GetCharacterExtents", "iu", &CharacterExtents},
      {"GetOffsetAtPoint", "iiu", &OffsetAtPoint},
      {"GetNSelections", "", &AnyArgs},
      {"GetSelection", "i", &AnyArgs},
      {"AddSelection", "ii", &AddSelection},
      {"RemoveSelection", "i", &RemoveSelection},
      {"SetSelection", "iii", &SetSelection},
      {"GetRangeExtents", "iiu", &RangeExtents},
      {"GetBoundedRanges", "iiiiuuu", &NoBoundedRanges},
      {"GetAttributeRun", "ib", &AttributesAt},
      {"GetDefaultAttributeSet", "", &AnyArgs}},
     {"CharacterCount", "CaretOffset"},
     {}},
    {"EditableText",
     &HasEditableText,
     {{"SetTextContents", "s", &SetTextContents},
      {"InsertText", "isi", &InsertText},
      {"CopyText", "ii", &CopyText},
      {"CutText", "ii", &EditRange},
      {"DeleteText", "ii", &EditRange},
      {"PasteText", "i", &PasteText}},
     {},
     {}},
    {"Value",
     &Always,
     {{"SetCurrentValue", "d", &SetCurrentValue}},
     {"MinimumValue", "MaximumValue", "MinimumIncrement", "CurrentValue"},
     {"CurrentValue"}},
    {"Table",
     &HasTable,
     {{"GetAccessibleAt", "ii", &Cell},
      {"GetIndexAt", "ii", &Cell},
      {"GetRowAtIndex", "i", &CellIndex},
      {"GetColumnAtIndex", "i", &CellIndex},
      {"GetRowDescription", "i", &Row},
      {"GetColumnDescription", "i", &Column},
      {"GetRowExtentAt", "ii", &Cell},
      {"GetColumnExtentAt", "ii", &Cell},
      {"GetRowHeader", "i", &Row},
      {"GetColumnHeader", "i", &Column},
      {"GetSelectedRows", "", &AnyArgs},
      {"GetSelectedColumns", "", &AnyArgs},
      {"IsRowSelected", "i", &Row},
      {"IsColumnSelected", "i", &Column},
      {"IsSelected", "ii", &Cell},
      {"AddRowSelection", "i", &SelectRow},
      {"AddColumnSelection", "i", &SelectColumn},
      {"RemoveRowSelection", "i", &SelectRow},
      {"RemoveColumnSelection", "i", &SelectColumn},
      {"GetRowColumnExtentsAtIndex", "i", &CellIndex}},
     {"NRows", "NColumns", "Caption", "Summary", "NSelectedRows", "NSelectedColumns"},
     {}},
    {"Selection",
     &HasSelection,
     {{"GetSelectedChild", "i", &SelectedChild},
      {"SelectChild", "i", &ChooseChild},
      {"DeselectSelectedChild", "i", &ChooseSelectedChild},
      {"IsChildSelected", "i", &Child},
      {"SelectAll", "", &ChooseAll},
      {"ClearSelection", "", &ChooseAll},
      {"DeselectChild", "i", &ChooseChild}},
     {"NSelectedChildren"},
     {}},
    {"TableCell", &Always, {{"GetRowColumnSpan", "", &AnyArgs}}, {"ColumnSpan", "Position", "RowSpan", "Table"}, {}},
};

// The name, with the prefix removed, is compared against kInterfaces in order. A name without the
// prefix matches nothing.
const Interface* InterfaceNamed(const QString& name) {
    if (!name.startsWith(kAtSpi)) return nullptr;
    const QStringView shortName = QStringView(name).mid(kAtSpi.size());
    for (const Interface& i : kInterfaces)
        if (shortName == QLatin1String(i.name)) return &i;
    return nullptr;
}

// True when any entry equals name exactly, case included.
bool Lists(std::initializer_list<const char*> names, const QString& name) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == QLatin1String(n); });
}

// A property call's own arguments name the interface and the property. The interface is therefore
// checked here, not the Properties interface the call came through.
CallVerdict JudgeProperty(const BusCall& call, const ObjectFacts& object) {
    // Get and Set are recognised only with their full signatures. This guarantees that the
    // arguments read below exist.
    const bool get = call.member == QLatin1String("Get") && call.signature == QLatin1String("ss");
    const bool set = call.member == QLatin1String("Set") && call.signature == QLatin1String("ssv");
    // GetAll is refused for every interface.
    if (call.member == QLatin1String("GetAll")) return Failed("org.freedesktop.DBus.Error.NotSupported");
    if (!get && !set) return InvalidArgs();
    const QString ifaceName = call.arguments.at(0).toString();
    const QString name = call.arguments.at(1).toString();
    const Interface* iface = InterfaceNamed(ifaceName);
    // The interface must be known here and also be among those offered for this object.
    if (!iface || !object.interfaces.contains(ifaceName)) return Failed("org.freedesktop.DBus.Error.UnknownInterface");
    if (!Lists(iface->properties, name)) return Failed("org.freedesktop.DBus.Error.UnknownProperty");
    if (get) return Passed(call.arguments);
    if (!Lists(iface->writable, name)) return Failed("org.freedesktop.DBus.Error.PropertyReadOnly");
    // A Set's value arrives wrapped in a D-Bus variant, and its inner type decides what follows.
    const QVariant value = qvariant_cast<QDBusVariant>(call.arguments.at(2)).variant();
    // The application's id: the bridge takes it without answering.
    if (name == QLatin1String("Id")) return value.metaType() == QMetaType::fromType<int>() ? Own() : InvalidArgs();
    // Apart from Id, the only writable property is Value's CurrentValue, which must be a double.
    // An int such as 3 is refused, while 3.0 passes.
    if (value.metaType() != QMetaType::fromType<double>()) return InvalidArgs();
    // Writing the value counts as an action. While actions are barred, the caller gets
    // AccessDenied, as with SetCurrentValue.
    if (!object.actionAllowed) return Failed("org.freedesktop.DBus.Error.AccessDenied");
    return Passed(call.arguments);
}

}  // namespace

// Copies the four parts that JudgeCall reads, so the rules never handle the message itself.
BusCall BusCall::Of(const QDBusMessage& message) {
    return {message.interface(), message.member(), message.signature(), message.arguments()};
}

// The checks run in order. A Properties call goes to JudgeProperty. Otherwise the interface must
// be offered for the object, then be known here along with the method. Then the signature and the
// object's facts must fit, and only then does the method's own check see the arguments.
CallVerdict JudgeCall(const BusCall& call, const ObjectFacts& object) {
    if (call.interface == kProperties) return JudgeProperty(call, object);
    if (!object.interfaces.contains(call.interface)) return Failed("org.freedesktop.DBus.Error.UnknownInterface");
    const Interface* iface = InterfaceNamed(call.interface);
    const Method* method = iface ? std::find_if(iface->methods.begin(), iface->methods.end(),
                                                [&](const Method& m) { return call.member == QLatin1String(m.name); })
                                 : nullptr;
    if (!iface || method == iface->methods.end()) return Failed("org.freedesktop.DBus.Error.UnknownMethod");
    // A wrong signature is refused before the check runs, because the checks index the arguments
    // by position. When the present test fails, for example Text on an object without text, the
    // call is also InvalidArgs.
    if (call.signature != QLatin1String(method->signature) || !iface->present(object)) return InvalidArgs();
    return method->check(call.arguments, object);
}
