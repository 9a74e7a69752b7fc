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

// A method of an AT-SPI interface as the bridge answers it: its name and the signature
// of its arguments.
struct Method {
    const char* name;
    const char* signature;
};

struct Interface {
    const char* name;  // without "org.a11y.atspi."
    std::initializer_list<Method> methods;
    std::initializer_list<const char*> properties;
    std::initializer_list<const char*> writable;
};

const Interface kInterfaces[] = {
    {"Accessible",
     {{"GetChildAtIndex", "i"},
      {"GetChildren", ""},
      {"GetIndexInParent", ""},
      {"GetRelationSet", ""},
      {"GetRole", ""},
      {"GetRoleName", ""},
      {"GetLocalizedRoleName", ""},
      {"GetState", ""},
      {"GetAttributes", ""},
      {"GetApplication", ""},
      {"GetInterfaces", ""}},
     {"Name", "Description", "Parent", "ChildCount"},
     {}},
    {"Application", {{"GetLocale", "u"}}, {"ToolkitName", "Version", "Id"}, {"Id"}},
    {"Component",
     {{"Contains", "iiu"},
      {"GetAccessibleAtPoint", "iiu"},
      {"GetExtents", "u"},
      {"GetPosition", "u"},
      {"GetSize", ""},
      {"GetLayer", ""},
      {"GetMDIZOrder", ""},
      {"GrabFocus", ""},
      {"GetAlpha", ""},
      {"SetExtents", "iiiiu"},
      {"SetPosition", "iiu"},
      {"SetSize", "ii"}},
     {},
     {}},
    {"Action",
     {{"GetDescription", "i"}, {"GetName", "i"}, {"GetKeyBinding", "i"}, {"GetActions", ""}, {"DoAction", "i"}},
     {"NActions"},
     {}},
    {"Text",
     {{"GetText", "ii"},
      {"SetCaretOffset", "i"},
      {"GetTextBeforeOffset", "iu"},
      {"GetTextAtOffset", "iu"},
      {"GetTextAfterOffset", "iu"},
      {"GetCharacterAtOffset", "i"},
      {"GetAttributeValue", "is"},
      {"GetAttributes", "i"},
      {"GetDefaultAttributes", ""},
      {"GetCharacterExtents", "iu"},
      {"GetOffsetAtPoint", "iiu"},
      {"GetNSelections", ""},
      {"GetSelection", "i"},
      {"AddSelection", "ii"},
      {"RemoveSelection", "i"},
      {"SetSelection", "iii"},
      {"GetRangeExtents", "iiu"},
      {"GetBoundedRanges", "iiiiuuu"},
      {"GetAttributeRun", "ib"},
      {"GetDefaultAttributeSet", ""}},
     {"CharacterCount", "CaretOffset"},
     {}},
    {"EditableText",
     {{"SetTextContents", "s"},
      {"InsertText", "isi"},
      {"CopyText", "ii"},
      {"CutText", "ii"},
      {"DeleteText", "ii"},
      {"PasteText", "i"}},
     {},
     {}},
    {"Value",
     {{"SetCurrentValue", "d"}},
     {"MinimumValue", "MaximumValue", "MinimumIncrement", "CurrentValue"},
     {"CurrentValue"}},
    {"Table",
     {{"GetAccessibleAt", "ii"},      {"GetIndexAt", "ii"},
      {"GetRowAtIndex", "i"},         {"GetColumnAtIndex", "i"},
      {"GetRowDescription", "i"},     {"GetColumnDescription", "i"},
      {"GetRowExtentAt", "ii"},       {"GetColumnExtentAt", "ii"},
      {"GetRowHeader", "i"},          {"GetColumnHeader", "i"},
      {"GetSelectedRows", ""},        {"GetSelectedColumns", ""},
      {"IsRowSelected", "i"},         {"IsColumnSelected", "i"},
      {"IsSelected", "ii"},           {"AddRowSelection", "i"},
      {"AddColumnSelection", "i"},    {"RemoveRowSelection", "i"},
      {"RemoveColumnSelection", "i"}, {"GetRowColumnExtentsAtIndex", "i"}},
     {"NRows", "NColumns", "Caption", "Summary", "NSelectedRows", "NSelectedColumns"},
     {}},
    {"TableCell", {{"GetRowColumnSpan", ""}}, {"ColumnSpan", "Position", "RowSpan", "Table"}, {}},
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

// Coordinates farther out than any screen: answered as outside everything.
constexpr int kFarthestCoordinate = 1 << 24;
bool IsCoordinate(int value) { return std::abs(static_cast<std::int64_t>(value)) <= kFarthestCoordinate; }
bool IsCoordType(uint type) { return type <= 2; }  // screen, window, parent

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

// The rectangle in the coordinates a caller asked for (screen, window or parent), as
// the bridge gives it.
QRect InCoordinates(QAccessibleInterface* iface, QRect rect, uint coordType) {
    QAccessibleInterface* upper = nullptr;
    if (coordType == 1) {
        for (upper = iface; upper && upper->role() != QAccessible::Window && upper->role() != QAccessible::Dialog;)
            upper = upper->parent();
    } else if (coordType == 2) {
        upper = iface->parent();
    }
    if (upper) rect.translate(-upper->rect().topLeft());
    return rect;
}

QAccessible::TextBoundaryType BoundaryOf(uint type) {
    switch (type) {
        case 0: return QAccessible::CharBoundary;
        case 1:
        case 2: return QAccessible::WordBoundary;
        case 3:
        case 4: return QAccessible::SentenceBoundary;
        default: return QAccessible::LineBoundary;
    }
}

class BusGuard : public QDBusVirtualObject {
public:
    explicit BusGuard(QDBusVirtualObject* bridge) : bridge_(bridge) {}

    QString introspect(const QString& path) const override { return bridge_ ? bridge_->introspect(path) : QString(); }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    // The answers.
    bool Send(const QDBusConnection& c, const QDBusMessage& reply) {
        c.send(reply);
        return true;
    }
    bool Error(const QDBusConnection& c, const QDBusMessage& m, const char* name, const QString& text) {
        return Send(c, m.createErrorReply(QLatin1String(name), text));
    }
    bool InvalidArgs(const QDBusConnection& c, const QDBusMessage& m) {
        return Error(c, m, "org.freedesktop.DBus.Error.InvalidArgs",
                     QStringLiteral("%1: arguments out of range").arg(m.member()));
    }
    bool Reply(const QDBusConnection& c, const QDBusMessage& m, const QVariant& value) {
        return Send(c, m.createReply(value));
    }
    bool Pass(const QDBusMessage& m, const QDBusConnection& c) {
        if (bridge_ && bridge_->handleMessage(m, c)) return true;
        return Error(c, m, "org.freedesktop.DBus.Error.Failed", QStringLiteral("%1 failed").arg(m.member()));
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

    bool Property(QAccessibleInterface* target, const QDBusMessage& m, const QDBusConnection& c);
    bool Method(QAccessibleInterface* target, const QString& iface, const QDBusMessage& m, const QDBusConnection& c);
    bool Text(QAccessibleInterface* target, const QDBusMessage& m, const QDBusConnection& c);
    bool EditableText(QAccessibleInterface* target, const QDBusMessage& m, const QDBusConnection& c);
    bool Table(QAccessibleInterface* target, const QDBusMessage& m, const QDBusConnection& c);
    bool DoAction(QAccessibleInterface* target, const QDBusMessage& m, const QDBusConnection& c);

    QPointer<QDBusVirtualObject> bridge_;
};

bool BusGuard::handleMessage(const QDBusMessage& m, const QDBusConnection& c) {
    // Introspection and the peer interface are the bus library's own.
    if (m.member() == QLatin1String("Introspect") || m.interface() == QLatin1String("org.freedesktop.DBus.Peer") ||
        m.interface() == QLatin1String("org.freedesktop.DBus.Introspectable"))
        return bridge_ && bridge_->handleMessage(m, c);
    if (m.type() != QDBusMessage::MethodCallMessage) return false;
    QAccessibleInterface* target = Target(m.path());
    if (!target || !target->isValid())
        return Error(c, m, "org.freedesktop.DBus.Error.UnknownObject", QStringLiteral("No such object: ") + m.path());
    if (m.interface() == kProperties) return Property(target, m, c);
    if (!Offered(m.path()).contains(m.interface()))
        return Error(c, m, "org.freedesktop.DBus.Error.UnknownInterface",
                     QStringLiteral("The object has no interface ") + m.interface());
    return Method(target, m.interface(), m, c);
}

bool BusGuard::Property(QAccessibleInterface* target, const QDBusMessage& m, const QDBusConnection& c) {
    const QString member = m.member();
    const QList<QVariant> args = m.arguments();
    const QString signature = m.signature();
    const bool get = member == QLatin1String("Get") && signature == QLatin1String("ss");
    const bool set = member == QLatin1String("Set") && signature == QLatin1String("ssv");
    if (member == QLatin1String("GetAll"))
        return Error(c, m, "org.freedesktop.DBus.Error.NotSupported", QStringLiteral("Ask for each property by name"));
    if (!get && !set)
        return Error(c, m, "org.freedesktop.DBus.Error.InvalidArgs",
                     QStringLiteral("%1 with the arguments (%2)").arg(member, signature));
    const QString ifaceName = args.at(0).toString();
    const QString name = args.at(1).toString();
    const Interface* iface = InterfaceNamed(ifaceName);
    if (!iface || !Offered(m.path()).contains(ifaceName))
        return Error(c, m, "org.freedesktop.DBus.Error.UnknownInterface",
                     QStringLiteral("The object has no interface ") + ifaceName);
    if (!Lists(iface->properties, name))
        return Error(c, m, "org.freedesktop.DBus.Error.UnknownProperty", QStringLiteral("No property ") + name);
    if (get) return Pass(m, c);
    if (!Lists(iface->writable, name))
        return Error(c, m, "org.freedesktop.DBus.Error.PropertyReadOnly", name + QStringLiteral(" is read-only"));
    const QVariant value = qvariant_cast<QDBusVariant>(args.at(2)).variant();
    if (name == QLatin1String("Id")) {
        if (value.metaType() != QMetaType::fromType<int>())
            return Error(c, m, "org.freedesktop.DBus.Error.InvalidArgs", QStringLiteral("Id is an int32"));
        // The bridge takes the id without answering.
        if (bridge_) bridge_->handleMessage(m, c);
        return Send(c, m.createReply());
    }
    if (value.metaType() != QMetaType::fromType<double>())
        return Error(c, m, "org.freedesktop.DBus.Error.InvalidArgs", QStringLiteral("CurrentValue is a double"));
    if (!ActionAllowed(target))
        return Error(c, m, "org.freedesktop.DBus.Error.AccessDenied", QStringLiteral("A modal box is open"));
    return Pass(m, c);
}

bool BusGuard::Method(QAccessibleInterface* target, const QString& ifaceName, const QDBusMessage& m,
                      const QDBusConnection& c) {
    const Interface* iface = InterfaceNamed(ifaceName);
    const QString member = m.member();
    const auto* method = iface ? std::find_if(iface->methods.begin(), iface->methods.end(),
                                              [&](const ::Method& x) { return member == QLatin1String(x.name); })
                               : nullptr;
    if (!iface || method == iface->methods.end())
        return Error(c, m, "org.freedesktop.DBus.Error.UnknownMethod",
                     QStringLiteral("No method %1 in %2").arg(member, ifaceName));
    if (m.signature() != QLatin1String(method->signature))
        return Error(
            c, m, "org.freedesktop.DBus.Error.InvalidArgs",
            QStringLiteral("%1 takes (%2), not (%3)").arg(member, QLatin1String(method->signature), m.signature()));
    const QList<QVariant> args = m.arguments();
    const QLatin1String name(method->name);
    const QLatin1String interfaceShort(iface->name);
    if (interfaceShort == QLatin1String("Text")) return Text(target, m, c);
    if (interfaceShort == QLatin1String("EditableText")) return EditableText(target, m, c);
    if (interfaceShort == QLatin1String("Table")) return Table(target, m, c);
    if (interfaceShort == QLatin1String("Action")) {
        if (name == QLatin1String("DoAction")) return DoAction(target, m, c);
        if (!args.isEmpty() && (args.at(0).toInt() < 0 || args.at(0).toInt() >= ActionNames(target).size()))
            return InvalidArgs(c, m);
        return Pass(m, c);
    }
    if (interfaceShort == QLatin1String("Component")) {
        const QString sig = m.signature();
        if (sig.endsWith(QLatin1Char('u')) && !IsCoordType(args.last().toUInt())) return InvalidArgs(c, m);
        if (sig.startsWith(QLatin1String("ii")) &&
            (!IsCoordinate(args.at(0).toInt()) || !IsCoordinate(args.at(1).toInt())))
            return InvalidArgs(c, m);
        if (name == QLatin1String("GrabFocus") && !ActionAllowed(target)) return Reply(c, m, false);
        return Pass(m, c);
    }
    if (interfaceShort == QLatin1String("Value")) {
        // SetCurrentValue as a method: the bridge reads it as a property's write.
        QAccessibleValueInterface* value = target->valueInterface();
        if (!value) return InvalidArgs(c, m);
        if (!ActionAllowed(target))
            return Error(c, m, "org.freedesktop.DBus.Error.AccessDenied", QStringLiteral("A modal box is open"));
        value->setCurrentValue(args.at(0).toDouble());
        return Send(c, m.createReply());
    }
    return Pass(m, c);
}

bool BusGuard::DoAction(QAccessibleInterface* target, const QDBusMessage& m, const QDBusConnection& c) {
    const int index = m.arguments().at(0).toInt();
    const QStringList names = ActionNames(target);
    if (index < 0 || index >= names.size()) return InvalidArgs(c, m);
    if (!ActionAllowed(target)) return Reply(c, m, false);
    const QString action = names.at(index);
    // A step of a value the object has no action for: the bridge does it at once.
    if (!target->actionInterface() || !target->actionInterface()->actionNames().contains(action)) return Pass(m, c);
    // Confirmed at once, done from the event loop: what the action opens (a box, a
    // file) holds neither the caller nor the calls after it.
    Reply(c, m, true);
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

bool BusGuard::Text(QAccessibleInterface* target, const QDBusMessage& m, const QDBusConnection& c) {
    QAccessibleTextInterface* text = target->textInterface();
    if (!text) return InvalidArgs(c, m);
    const QString member = m.member();
    const QList<QVariant> args = m.arguments();
    const int length = text->characterCount();
    const auto inText = [&](int offset) { return offset >= 0 && offset <= length; };
    const auto member_is = [&](const char* name) { return member == QLatin1String(name); };

    if (member_is("GetTextAtOffset") || member_is("GetTextBeforeOffset") || member_is("GetTextAfterOffset")) {
        const uint type = args.at(1).toUInt();
        if (type > 6) return InvalidArgs(c, m);
        const QString all = text->text(0, length);
        const int offset = args.at(0).toInt();
        int start = -1;
        int end = -1;
        QString piece;
        if (member_is("GetTextAtOffset"))
            piece = TextAtOffset(all, offset, BoundaryOf(type), &start, &end);
        else if (member_is("GetTextBeforeOffset"))
            piece = TextBeforeOffset(all, offset, BoundaryOf(type), &start, &end);
        else
            piece = TextAfterOffset(all, offset, BoundaryOf(type), &start, &end);
        return Send(c, m.createReply(QVariantList{piece, start, end}));
    }
    if (member_is("GetText")) {
        const int start = args.at(0).toInt();
        const int end = args.at(1).toInt();
        if (!inText(start) || (end != -1 && (end < start || end > length))) return Reply(c, m, QString());
        return Pass(m, c);
    }
    if (member_is("GetCharacterAtOffset")) {
        if (args.at(0).toInt() < 0 || args.at(0).toInt() >= length) return Reply(c, m, 0);
        return Pass(m, c);
    }
    if (member_is("GetCharacterExtents")) {
        if (!IsCoordType(args.at(1).toUInt())) return InvalidArgs(c, m);
        if (args.at(0).toInt() < 0 || args.at(0).toInt() >= length)
            return Send(c, m.createReply(QVariantList{0, 0, 0, 0}));
        return Pass(m, c);
    }
    if (member_is("GetRangeExtents")) {
        const uint coordType = args.at(2).toUInt();
        if (!IsCoordType(coordType)) return InvalidArgs(c, m);
        // The characters of the range that lie in the text, one by one.
        const TextRange range = ClampedRange(args.at(0).toInt(), args.at(1).toInt(), length);
        if (range.end <= range.start) return Send(c, m.createReply(QVariantList{-1, -1, 0, 0}));
        QRect rect;
        for (int i = range.start; i < range.end; ++i) rect |= text->characterRect(i);
        rect = InCoordinates(target, rect, coordType);
        return Send(c, m.createReply(QVariantList{rect.x(), rect.y(), rect.width(), rect.height()}));
    }
    if (member_is("GetOffsetAtPoint")) {
        if (!IsCoordType(args.at(2).toUInt())) return InvalidArgs(c, m);
        if (!IsCoordinate(args.at(0).toInt()) || !IsCoordinate(args.at(1).toInt())) return Reply(c, m, -1);
        return Pass(m, c);
    }
    if (member_is("GetBoundedRanges")) return Reply(c, m, QVariant::fromValue(BoundedRanges()));
    if (member_is("GetAttributes") || member_is("GetAttributeRun") || member_is("GetAttributeValue")) {
        if (!inText(args.at(0).toInt())) return InvalidArgs(c, m);
        return Pass(m, c);
    }
    if (member_is("SetCaretOffset") || member_is("AddSelection") || member_is("SetSelection")) {
        const int first = member_is("SetSelection") ? 1 : 0;
        for (int i = first; i < args.size(); ++i)
            if (!inText(args.at(i).toInt())) return Reply(c, m, false);
        if (!ActionAllowed(target)) return Reply(c, m, false);
        return Pass(m, c);
    }
    if (member_is("RemoveSelection") && !ActionAllowed(target)) return Reply(c, m, false);
    return Pass(m, c);
}

bool BusGuard::EditableText(QAccessibleInterface* target, const QDBusMessage& m, const QDBusConnection& c) {
    QAccessibleTextInterface* text = target->textInterface();
    if (!target->editableTextInterface() || !text) return InvalidArgs(c, m);
    const QString member = m.member();
    const QList<QVariant> args = m.arguments();
    const int length = text->characterCount();
    const auto inText = [&](int offset) { return offset >= 0 && offset <= length; };
    if (member == QLatin1String("InsertText")) {
        const int count = args.at(2).toInt();
        if (!inText(args.at(0).toInt()) || count < 0 || count > args.at(1).toString().size()) return InvalidArgs(c, m);
    } else if (member == QLatin1String("PasteText")) {
        if (!inText(args.at(0).toInt())) return InvalidArgs(c, m);
    } else if (member != QLatin1String("SetTextContents")) {
        const int start = args.at(0).toInt();
        const int end = args.at(1).toInt();
        if (!inText(start) || (end != -1 && (end < start || end > length))) return InvalidArgs(c, m);
    }
    if (member != QLatin1String("CopyText") && !ActionAllowed(target)) return Reply(c, m, false);
    return Pass(m, c);
}

bool BusGuard::Table(QAccessibleInterface* target, const QDBusMessage& m, const QDBusConnection& c) {
    QAccessibleTableInterface* table = target->tableInterface();
    if (!table) return InvalidArgs(c, m);
    const QString member = m.member();
    const QList<QVariant> args = m.arguments();
    const qint64 rows = table->rowCount();
    const qint64 columns = table->columnCount();
    const auto row = [&](int i) { return i >= 0 && i < rows; };
    const auto column = [&](int i) { return i >= 0 && i < columns; };
    const QString sig = m.signature();
    if (sig == QLatin1String("ii")) {
        if (!row(args.at(0).toInt()) || !column(args.at(1).toInt())) return InvalidArgs(c, m);
    } else if (sig == QLatin1String("i")) {
        const int i = args.at(0).toInt();
        const bool byIndex = member.contains(QLatin1String("AtIndex"));
        const bool byColumn = member.contains(QLatin1String("Column"));
        if (byIndex ? (i < 0 || i >= rows * columns) : (byColumn ? !column(i) : !row(i))) return InvalidArgs(c, m);
    }
    if ((member.startsWith(QLatin1String("Add")) || member.startsWith(QLatin1String("Remove"))) &&
        !ActionAllowed(target))
        return Reply(c, m, false);
    return Pass(m, c);
}

}  // namespace

void GuardAccessibilityBus() {
    static QPointer<BusGuard> guard;
    if (guard) return;
    QDBusConnection connection(QStringLiteral("a11y"));
    if (!connection.isConnected()) return;
    auto* bridge = qobject_cast<QDBusVirtualObject*>(connection.objectRegisteredAt(kAccessiblePath));
    if (!bridge) return;
    qDBusRegisterMetaType<BoundedRange>();
    qDBusRegisterMetaType<BoundedRanges>();
    connection.unregisterObject(kAccessiblePath);
    guard = new BusGuard(bridge);
    guard->setParent(bridge);
    if (!connection.registerVirtualObject(kAccessiblePath, guard, QDBusConnection::SubPath)) {
        // Put back as it was: the bridge unguarded is better than no bridge.
        delete guard;
        connection.registerVirtualObject(kAccessiblePath, bridge, QDBusConnection::SubPath);
    }
}
