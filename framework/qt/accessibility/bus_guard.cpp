// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/qt/accessibility/bus_guard.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QPointer>

#include "framework/qt/accessibility/bus_rules.h"
#include "framework/qt/accessibility/guard_answers.h"

namespace {

const QString kAccessiblePath = QStringLiteral("/org/a11y/atspi/accessible");
const QString kRootPath = QStringLiteral("/org/a11y/atspi/accessible/root");

// Where the bridge registers itself (the keyboard's device events) just before its
// accessible objects: the one handle on it the bus gives.
const QString kBridgePath = QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller");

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
    const CallVerdict verdict = JudgeCall(BusCall::Of(m), FactsOf(target, Offered(m.path())));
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
    if (member == QLatin1String("GetBoundedRanges")) return Send(c, m.createReply(EmptyBoundedRanges()));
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
    DoActionLater(target, action);
    return true;
}

}  // namespace

void GuardAccessibilityBus() {
#ifdef BUS_GUARD_LEFT_OUT
    // Built without the guard, to see on a given toolkit what it prevents.
    return;
#endif
    static QPointer<BusGuard> guard;
    if (guard) return;
    QDBusConnection connection(QStringLiteral("a11y"));
    if (!connection.isConnected()) return;
    RegisterGuardAnswerTypes();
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
