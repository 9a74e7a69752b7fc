// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/qt/accessibility/bus_guard.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "framework/qt/accessibility/readers.h"
#include "framework/qt/accessibility/text_boundaries.h"
#include "framework/qt/accessibility/text_extents.h"

namespace {

const QString kAccessiblePath = QStringLiteral("/org/a11y/atspi/accessible");
const QString kRootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kAtSpi = QStringLiteral("org.a11y.atspi.");

// One range of GetBoundedRanges' answer (always empty here).
struct BoundedRange {
    int start = 0;
    int end = 0;
    QString text;
    QDBusVariant data;
};
using BoundedRanges = QList<BoundedRange>;

QDBusArgument& operator<<(QDBusArgument& argument, const BoundedRange& range) {
    argument.beginStructure();
    argument << range.start << range.end << range.text << range.data;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, BoundedRange& range) {
    argument.beginStructure();
    argument >> range.start >> range.end >> range.text >> range.data;
    argument.endStructure();
    return argument;
}

}  // namespace

Q_DECLARE_METATYPE(BoundedRange)

namespace {

// The AT-SPI enumerations the calls carry.
enum CoordType : uint { kScreen = 0, kWindow = 1, kParent = 2 };
enum TextBoundary : uint {
    kCharBoundary = 0,
    kWordStart = 1,
    kWordEnd = 2,
    kSentenceStart = 3,
    kSentenceEnd = 4,
    kLineStart = 5,
    kLineEnd = 6,
};

// Coordinates farther out than any screen: answered as outside everything.
constexpr int kFarthestCoordinate = 1 << 24;
bool IsCoordinate(const QVariant& value) {
    return std::abs(static_cast<std::int64_t>(value.toInt())) <= kFarthestCoordinate;
}
bool IsCoordType(const QVariant& type) { return type.toUInt() <= kParent; }

using Args = QList<QVariant>;
using Facts = ObjectFacts;

CallVerdict Passed(Args arguments) { return {CallVerdict::Pass, nullptr, std::move(arguments), {}}; }
CallVerdict Own() { return {CallVerdict::Own, nullptr, {}, {}}; }
CallVerdict Refused(Args answer) { return {CallVerdict::Refuse, nullptr, {}, std::move(answer)}; }
CallVerdict Failed(const char* error) { return {CallVerdict::Error, error, {}, {}}; }
CallVerdict InvalidArgs() { return Failed("org.freedesktop.DBus.Error.InvalidArgs"); }
CallVerdict NotNow() { return Refused({false}); }

// The checks of the methods' arguments, each given the arguments of the signature its
// method names.
CallVerdict AnyArgs(const Args& a, const Facts&) { return Passed(a); }

// Accessible, Application, TableCell and the rest that take no offsets.
CallVerdict ActionIndex(const Args& a, const Facts& o) {
    const int index = a.at(0).toInt();
    return index >= 0 && index < o.actions ? Passed(a) : InvalidArgs();
}
CallVerdict DoAction(const Args& a, const Facts& o) {
    if (ActionIndex(a, o).kind != CallVerdict::Pass) return InvalidArgs();
    return o.actionAllowed ? Own() : NotNow();
}
// The last argument a coordinate type, after a point where the signature starts "ii".
CallVerdict Coords(const Args& a, const Facts&) {
    if (!IsCoordType(a.last())) return InvalidArgs();
    return Passed(a);
}
CallVerdict PointCoords(const Args& a, const Facts& o) {
    if (!IsCoordinate(a.at(0)) || !IsCoordinate(a.at(1))) return InvalidArgs();
    return Coords(a, o);
}
CallVerdict Size(const Args& a, const Facts&) {
    return IsCoordinate(a.at(0)) && IsCoordinate(a.at(1)) ? Passed(a) : InvalidArgs();
}
CallVerdict GrabFocus(const Args& a, const Facts& o) { return o.actionAllowed ? Passed(a) : NotNow(); }
CallVerdict SetCurrentValue(const Args&, const Facts& o) {
    if (!o.value) return InvalidArgs();
    return o.actionAllowed ? Own() : Failed("org.freedesktop.DBus.Error.AccessDenied");
}

// Text: offsets are clamped to the text (text_boundaries.h), a boundary or coordinate
// type must be one AT-SPI names.
Args Clamped(Args a, const Facts& o, std::initializer_list<int> offsets) {
    for (int i : offsets) a[i] = ClampedOffset(a.at(i).toInt(), o.characters);
    return a;
}
Args ClampedPair(Args a, const Facts& o, int first) {
    const TextRange range = ClampedRange(a.at(first).toInt(), a.at(first + 1).toInt(), o.characters);
    a[first] = range.start;
    a[first + 1] = range.end;
    return a;
}
CallVerdict GetText(const Args& a, const Facts& o) { return Passed(ClampedPair(a, o, 0)); }
CallVerdict TextPiece(const Args& a, const Facts&) { return a.at(1).toUInt() <= kLineEnd ? Own() : InvalidArgs(); }
bool IsCharacter(const Args& a, const Facts& o) { return a.at(0).toInt() >= 0 && a.at(0).toInt() < o.characters; }
CallVerdict CharacterAt(const Args& a, const Facts& o) { return IsCharacter(a, o) ? Passed(a) : Refused({0}); }
CallVerdict CharacterExtents(const Args& a, const Facts& o) {
    if (!IsCoordType(a.at(1))) return InvalidArgs();
    return IsCharacter(a, o) ? Passed(a) : Refused({0, 0, 0, 0});
}
CallVerdict RangeExtents(const Args& a, const Facts&) { return IsCoordType(a.at(2)) ? Own() : InvalidArgs(); }
CallVerdict OffsetAtPoint(const Args& a, const Facts&) {
    if (!IsCoordType(a.at(2))) return InvalidArgs();
    return IsCoordinate(a.at(0)) && IsCoordinate(a.at(1)) ? Passed(a) : Refused({-1});
}
CallVerdict AtOffset(const Args& a, const Facts& o) { return Passed(Clamped(a, o, {0})); }
// The attributes of the run at an offset: none outside the text, where a reader walking
// the runs from one end to the next stops.
CallVerdict AttributesAt(const Args& a, const Facts& o) {
    const int offset = a.at(0).toInt();
    return offset >= 0 && offset <= o.characters ? Passed(a) : InvalidArgs();
}
CallVerdict SetCaret(const Args& a, const Facts& o) { return o.actionAllowed ? AtOffset(a, o) : NotNow(); }
CallVerdict AddSelection(const Args& a, const Facts& o) {
    return o.actionAllowed ? Passed(ClampedPair(a, o, 0)) : NotNow();
}
CallVerdict SetSelection(const Args& a, const Facts& o) {
    return o.actionAllowed ? Passed(ClampedPair(a, o, 1)) : NotNow();
}
CallVerdict RemoveSelection(const Args& a, const Facts& o) { return o.actionAllowed ? Passed(a) : NotNow(); }
CallVerdict NoBoundedRanges(const Args&, const Facts&) { return Own(); }

// Editable text: edited as typing would, so not behind a modal box.
CallVerdict SetTextContents(const Args& a, const Facts& o) { return o.actionAllowed ? Passed(a) : NotNow(); }
CallVerdict InsertText(const Args& a, const Facts& o) {
    const int count = a.at(2).toInt();
    if (count < 0 || count > a.at(1).toString().size()) return InvalidArgs();
    return o.actionAllowed ? Passed(Clamped(a, o, {0})) : NotNow();
}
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
    const char* signature;
    Check check;
};

struct Interface {
    const char* name;               // without "org.a11y.atspi."
    bool (*present)(const Facts&);  // what the object needs for it besides offering it
    std::initializer_list<Method> methods;
    std::initializer_list<const char*> properties;
    std::initializer_list<const char*> writable;
};

bool Always(const Facts&) { return true; }
bool HasText(const Facts& o) { return o.text; }
bool HasEditableText(const Facts& o) { return o.text && o.editableText; }
bool HasTable(const Facts& o) { return o.table; }
bool HasSelection(const Facts& o) { return o.selection; }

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

const Interface* InterfaceNamed(const QString& name) {
    if (!name.startsWith(kAtSpi)) return nullptr;
    const QStringView shortName = QStringView(name).mid(kAtSpi.size());
    for (const Interface& i : kInterfaces)
        if (shortName == QLatin1String(i.name)) return &i;
    return nullptr;
}

bool Lists(std::initializer_list<const char*> names, const QString& name) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == QLatin1String(n); });
}

CallVerdict JudgeProperty(const BusCall& call, const ObjectFacts& object) {
    const bool get = call.member == QLatin1String("Get") && call.signature == QLatin1String("ss");
    const bool set = call.member == QLatin1String("Set") && call.signature == QLatin1String("ssv");
    if (call.member == QLatin1String("GetAll")) return Failed("org.freedesktop.DBus.Error.NotSupported");
    if (!get && !set) return InvalidArgs();
    const QString ifaceName = call.arguments.at(0).toString();
    const QString name = call.arguments.at(1).toString();
    const Interface* iface = InterfaceNamed(ifaceName);
    if (!iface || !object.interfaces.contains(ifaceName)) return Failed("org.freedesktop.DBus.Error.UnknownInterface");
    if (!Lists(iface->properties, name)) return Failed("org.freedesktop.DBus.Error.UnknownProperty");
    if (get) return Passed(call.arguments);
    if (!Lists(iface->writable, name)) return Failed("org.freedesktop.DBus.Error.PropertyReadOnly");
    const QVariant value = qvariant_cast<QDBusVariant>(call.arguments.at(2)).variant();
    // The application's id: the bridge takes it without answering.
    if (name == QLatin1String("Id")) return value.metaType() == QMetaType::fromType<int>() ? Own() : InvalidArgs();
    if (value.metaType() != QMetaType::fromType<double>()) return InvalidArgs();
    if (!object.actionAllowed) return Failed("org.freedesktop.DBus.Error.AccessDenied");
    return Passed(call.arguments);
}

}  // namespace

BusCall BusCall::Of(const QDBusMessage& message) {
    return {message.interface(), message.member(), message.signature(), message.arguments()};
}

CallVerdict JudgeCall(const BusCall& call, const ObjectFacts& object) {
    if (call.interface == kProperties) return JudgeProperty(call, object);
    if (!object.interfaces.contains(call.interface)) return Failed("org.freedesktop.DBus.Error.UnknownInterface");
    const Interface* iface = InterfaceNamed(call.interface);
    const Method* method = iface ? std::find_if(iface->methods.begin(), iface->methods.end(),
                                                [&](const Method& m) { return call.member == QLatin1String(m.name); })
                                 : nullptr;
    if (!iface || method == iface->methods.end()) return Failed("org.freedesktop.DBus.Error.UnknownMethod");
    if (call.signature != QLatin1String(method->signature) || !iface->present(object)) return InvalidArgs();
    return method->check(call.arguments, object);
}

namespace {

// Where the bridge registers itself (the keyboard's device events) just before its
// accessible objects: the one handle on it the bus gives.
const QString kBridgePath = QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller");

// The widget an object belongs to: its own, or that of the nearest widget above it.
const QWidget* WidgetOf(QAccessibleInterface* iface) {
    for (int depth = 0; iface && depth < 64; ++depth, iface = iface->parent())
        if (auto* w = qobject_cast<QWidget*>(iface->object())) return w;
    return nullptr;
}

bool ActionAllowed(QAccessibleInterface* iface) {
    const QWidget* widget = WidgetOf(iface);
    return !widget || AssistiveActionAllowed(widget);
}

// What the bridge would ask for the actions of an object: its own, and for a value the
// steps up and down.
QStringList ActionNames(QAccessibleInterface* iface) {
    QStringList names;
    if (QAccessibleActionInterface* actions = iface->actionInterface()) names = actions->actionNames();
    if (iface->valueInterface()) {
        for (const QString& step :
             {QAccessibleActionInterface::increaseAction(), QAccessibleActionInterface::decreaseAction()})
            if (!names.contains(step)) names.append(step);
    }
    return names;
}

// The rectangle in the coordinates a caller asked for, as the bridge gives it.
QRect InCoordinates(QAccessibleInterface* iface, QRect rect, uint coordType) {
    QAccessibleInterface* upper = nullptr;
    if (coordType == kWindow) {
        for (upper = iface; upper && upper->role() != QAccessible::Window && upper->role() != QAccessible::Dialog;)
            upper = upper->parent();
    } else if (coordType == kParent) {
        upper = iface->parent();
    }
    if (upper) rect.translate(-upper->rect().topLeft());
    return rect;
}

QAccessible::TextBoundaryType BoundaryOf(uint type) {
    switch (type) {
        case kCharBoundary: return QAccessible::CharBoundary;
        case kWordStart:
        case kWordEnd: return QAccessible::WordBoundary;
        case kSentenceStart:
        case kSentenceEnd: return QAccessible::SentenceBoundary;
        default: return QAccessible::LineBoundary;
    }
}

class BusGuard : public QDBusVirtualObject {
public:
    explicit BusGuard(QDBusVirtualObject* bridge) : bridge_(bridge) {}

    QString introspect(const QString& path) const override {
        QDBusVirtualObject* bridge = Bridge();
        return bridge ? bridge->introspect(path) : QString();
    }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    bool Send(const QDBusConnection& c, const QDBusMessage& reply) {
        c.send(reply);
        return true;
    }
    bool Error(const QDBusConnection& c, const QDBusMessage& m, const char* name, const QString& text) {
        return Send(c, m.createErrorReply(QLatin1String(name), text));
    }
    bool Pass(const QDBusMessage& m, const QDBusConnection& c) {
        QDBusVirtualObject* bridge = Bridge();
        if (bridge && bridge->handleMessage(m, c)) return true;
        return Error(c, m, "org.freedesktop.DBus.Error.Failed", QStringLiteral("%1 failed").arg(m.member()));
    }

    // The bridge's object for the accessible objects. When the guard stood on the path
    // first, the bridge could not register there and is found as a child of its own.
    QDBusVirtualObject* Bridge() const {
        if (bridge_) return bridge_;
        QObject* owner = QDBusConnection(QStringLiteral("a11y")).objectRegisteredAt(kBridgePath);
        if (!owner) return nullptr;
        for (auto* object : owner->findChildren<QDBusVirtualObject*>(Qt::FindDirectChildrenOnly))
            if (object != this) return bridge_ = object;
        return nullptr;
    }

    // The object a path names, as the bridge finds it.
    static QAccessibleInterface* Target(const QString& path) {
        if (path == kRootPath) return QAccessible::queryAccessibleInterface(qApp);
        if (!path.startsWith(kAccessiblePath + QLatin1Char('/'))) return nullptr;
        bool ok = false;
        const QAccessible::Id id = QStringView(path).mid(kAccessiblePath.size() + 1).toUInt(&ok);
        return ok ? QAccessible::accessibleInterface(id) : nullptr;
    }

    // The AT-SPI interfaces the bridge offers for the object.
    QStringList Offered(const QString& path) const {
        QStringList names;
        const QString xml = introspect(path);
        const QString tag = QStringLiteral("<interface name=\"");
        for (qsizetype at = xml.indexOf(tag); at >= 0; at = xml.indexOf(tag, at)) {
            at += tag.size();
            const qsizetype end = xml.indexOf(QLatin1Char('"'), at);
            if (end < 0) break;
            names.append(xml.mid(at, end - at));
        }
        return names;
    }

    ObjectFacts FactsOf(QAccessibleInterface* target, const QString& path) const {
        ObjectFacts facts;
        facts.interfaces = Offered(path);
        if (QAccessibleTextInterface* text = target->textInterface()) {
            facts.text = true;
            facts.characters = text->characterCount();
        }
        facts.editableText = target->editableTextInterface() != nullptr;
        facts.actions = static_cast<int>(ActionNames(target).size());
        facts.value = target->valueInterface() != nullptr;
        if (QAccessibleTableInterface* table = target->tableInterface()) {
            facts.table = true;
            facts.rows = table->rowCount();
            facts.columns = table->columnCount();
        }
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        if (QAccessibleSelectionInterface* selection = target->selectionInterface()) {
            facts.selection = true;
            facts.children = target->childCount();
            facts.selectedChildren = selection->selectedItemCount();
        }
#endif
        facts.actionAllowed = ActionAllowed(target);
        return facts;
    }

    // The calls the guard answers itself.
    bool Answer(QAccessibleInterface* target, const QDBusMessage& m, const QDBusConnection& c);
    bool DoAction(QAccessibleInterface* target, const QDBusMessage& m, const QDBusConnection& c);

    mutable QPointer<QDBusVirtualObject> bridge_;
};

bool BusGuard::handleMessage(const QDBusMessage& m, const QDBusConnection& c) {
    // Introspection and the peer interface are the bus library's own.
    if (m.member() == QLatin1String("Introspect") || m.interface() == QLatin1String("org.freedesktop.DBus.Peer") ||
        m.interface() == QLatin1String("org.freedesktop.DBus.Introspectable"))
        return Bridge() && Bridge()->handleMessage(m, c);
    if (m.type() != QDBusMessage::MethodCallMessage) return false;
    if (!Bridge())
        return Error(c, m, "org.freedesktop.DBus.Error.Failed", QStringLiteral("The accessible objects are not ready"));
    QAccessibleInterface* target = Target(m.path());
    if (!target || !target->isValid())
        return Error(c, m, "org.freedesktop.DBus.Error.UnknownObject", QStringLiteral("No such object: ") + m.path());
    const CallVerdict verdict = JudgeCall(BusCall::Of(m), FactsOf(target, m.path()));
    switch (verdict.kind) {
        case CallVerdict::Error:
            return Error(c, m, verdict.error,
                         QStringLiteral("%1.%2 (%3) refused").arg(m.interface(), m.member(), m.signature()));
        case CallVerdict::Refuse: return Send(c, m.createReply(verdict.answer));
        case CallVerdict::Own: return Answer(target, m, c);
        case CallVerdict::Pass: break;
    }
    if (verdict.arguments == m.arguments()) return Pass(m, c);
    // Offsets clamped to the text: the bridge reads the arguments, the reply goes to the
    // caller of the message as it came.
    QDBusMessage clamped = m;
    clamped.setArguments(verdict.arguments);
    return Pass(clamped, c);
}

bool BusGuard::Answer(QAccessibleInterface* target, const QDBusMessage& m, const QDBusConnection& c) {
    const QString member = m.member();
    if (member == QLatin1String("DoAction")) return DoAction(target, m, c);
    if (member == QLatin1String("GetBoundedRanges"))
        return Send(c, m.createReply(QVariant::fromValue(BoundedRanges())));
    if (member == QLatin1String("SetCurrentValue")) {
        // SetCurrentValue as a method: the bridge reads it as a property's write.
        target->valueInterface()->setCurrentValue(m.arguments().at(0).toDouble());
        return Send(c, m.createReply());
    }
    if (member == QLatin1String("Set")) {
        // The application's id, which the bridge takes without answering.
        Bridge()->handleMessage(m, c);
        return Send(c, m.createReply());
    }
    return Send(c, m.createReply(OwnTextAnswer(target, BusCall::Of(m))));
}

bool BusGuard::DoAction(QAccessibleInterface* target, const QDBusMessage& m, const QDBusConnection& c) {
    const QString action = ActionNames(target).at(m.arguments().at(0).toInt());
    // A step of a value the object has no action for: the bridge does it at once.
    if (!target->actionInterface() || !target->actionInterface()->actionNames().contains(action)) return Pass(m, c);
    // Confirmed at once, done from the event loop: what the action opens (a box, a
    // file) holds neither the caller nor the calls after it.
    Send(c, m.createReply(true));
    const QAccessible::Id id = QAccessible::uniqueId(target);
    QMetaObject::invokeMethod(
        qApp,
        [id, action] {
            QAccessibleInterface* iface = QAccessible::accessibleInterface(id);
            if (!iface || !iface->isValid() || !iface->actionInterface() || !ActionAllowed(iface)) return;
            iface->actionInterface()->doAction(action);
        },
        Qt::QueuedConnection);
    return true;
}

}  // namespace

QList<QVariant> OwnTextAnswer(QAccessibleInterface* object, const BusCall& call) {
    QAccessibleTextInterface* text = object->textInterface();
    const QList<QVariant>& args = call.arguments;
    if (call.member == QLatin1String("GetRangeExtents")) {
        // The characters of the range that lie in the text: in one walk where the text
        // finds its range's box itself, else one by one.
        const TextRange range = ClampedRange(args.at(0).toInt(), args.at(1).toInt(), text->characterCount());
        if (range.end <= range.start) return {-1, -1, 0, 0};
        QRect rect;
        if (auto* boxes = dynamic_cast<const RangeBoxInterface*>(text)) {
            rect = boxes->rangeRect(range.start, range.end);
        } else {
            for (int i = range.start; i < range.end; ++i) rect |= text->characterRect(i);
        }
        rect = InCoordinates(object, rect, args.at(2).toUInt());
        return {rect.x(), rect.y(), rect.width(), rect.height()};
    }
    // The piece of the text at, before or after an offset, found without the toolkit's search.
    const QString all = text->text(0, text->characterCount());
    const int offset = args.at(0).toInt();
    const QAccessible::TextBoundaryType type = BoundaryOf(args.at(1).toUInt());
    int start = -1;
    int end = -1;
    QString piece;
    if (call.member == QLatin1String("GetTextAtOffset"))
        piece = TextAtOffset(all, offset, type, &start, &end);
    else if (call.member == QLatin1String("GetTextBeforeOffset"))
        piece = TextBeforeOffset(all, offset, type, &start, &end);
    else
        piece = TextAfterOffset(all, offset, type, &start, &end);
    return {piece, start, end};
}

void GuardAccessibilityBus() {
#ifdef BUS_GUARD_LEFT_OUT
    // Built without the guard, to see on a given toolkit what it prevents.
    return;
#endif
    static QPointer<BusGuard> guard;
    if (guard) return;
    QDBusConnection connection(QStringLiteral("a11y"));
    if (!connection.isConnected()) return;
    qDBusRegisterMetaType<BoundedRange>();
    qDBusRegisterMetaType<BoundedRanges>();
    // Called as the bridge becomes active, before it registers its objects: the guard
    // takes the path first, the bridge's own registration there then fails, and no call
    // can reach the bridge but through the guard.
    auto* bridge = qobject_cast<QDBusVirtualObject*>(connection.objectRegisteredAt(kAccessiblePath));
    if (!bridge) {
        guard = new BusGuard(nullptr);
        guard->setParent(qApp);
        if (!connection.registerVirtualObject(kAccessiblePath, guard, QDBusConnection::SubPath)) delete guard;
        return;
    }
    // The bridge came up before the guard could (a watch set too late): it is replaced.
    connection.unregisterObject(kAccessiblePath);
    guard = new BusGuard(bridge);
    guard->setParent(bridge);
    if (!connection.registerVirtualObject(kAccessiblePath, guard, QDBusConnection::SubPath)) {
        // Put back as it was: the bridge unguarded is better than no bridge.
        delete guard;
        connection.registerVirtualObject(kAccessiblePath, bridge, QDBusConnection::SubPath);
    }
}
