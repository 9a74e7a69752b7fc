// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The guard on the accessibility bus in front of the toolkit's own bridge, on the X
// server and the accessibility bus of a session of the test's own
// (bus_guard_on_x_server.sh starts them and this program). Whatever order the toolkit
// registers its objects in, the guard must stand on the bridge's path, answer a call the
// bridge would choke on, and hand the bridge the calls that pass.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QTest>

#include <cstdlib>

#include "framework/forms.h"

namespace {

const QString kAccessiblePath = QStringLiteral("/org/a11y/atspi/accessible");
const QString kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

QDBusMessage Answer(const QDBusConnection& from, const QDBusMessage& call) {
    QDBusPendingCall pending = from.asyncCall(call, 5000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pending.isFinished(); }, 6000));
    return pending.reply();
}

TEST(BusGuardOnTheBridge, StandsOnTheBridgesPathAndHandsItOnlyWhatPasses) {
    const char* address = std::getenv("PULTINO_TEST_ACCESSIBILITY_BUS");
    ASSERT_TRUE(address && *address) << "run by bus_guard_on_x_server.sh, with an accessibility bus";
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));

    // A window on show, as the program has: the bridge comes up with the framework.
    TForm form(nullptr);
    form.Show();
    // The bridge's connection, by the name the toolkit gives it, once it is there.
    const auto a11y = [] { return QDBusConnection(QStringLiteral("a11y")); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return QAccessible::isActive() && a11y().isConnected(); }, 10000))
        << "the toolkit's bridge did not come up on the accessibility bus";
    ASSERT_TRUE(QTest::qWaitFor([&] { return a11y().objectRegisteredAt(kAccessiblePath) != nullptr; }, 10000));

    // Another client of the same bus, as a screen reader or any program of the session.
    QDBusConnection caller = QDBusConnection::connectToBus(QString::fromLocal8Bit(address), QStringLiteral("caller"));
    ASSERT_TRUE(caller.isConnected());
    const QString program = a11y().baseService();

    // A property read without its arguments, which the bridge would read past.
    const QDBusMessage bare = Answer(caller, QDBusMessage::createMethodCall(program, kRoot, kProperties, "Get"));
    EXPECT_EQ(bare.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(bare.errorName().toStdString(), "org.freedesktop.DBus.Error.InvalidArgs");

    // The same read with its arguments reaches the bridge, which answers with the
    // application's name.
    QDBusMessage name = QDBusMessage::createMethodCall(program, kRoot, kProperties, "Get");
    name << QStringLiteral("org.a11y.atspi.Accessible") << QStringLiteral("Name");
    const QDBusMessage named = Answer(caller, name);
    ASSERT_EQ(named.type(), QDBusMessage::ReplyMessage) << named.errorMessage().toStdString();
    QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(named.arguments().value(0).value<QDBusVariant>().variant().toString().toStdString(),
              application->text(QAccessible::Name).toStdString());

    QDBusConnection::disconnectFromBus(QStringLiteral("caller"));
}

}  // namespace
