// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the framework: the rules the guard on the accessibility bus (bus_guard.h)
// judges each call by, from the call and what the object offers. They use no widget and
// no part of the toolkit's bridge, so each can be tried on its own
// (tests/framework/bus_guard_rules_test.cpp).

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QDBusMessage;

// The AT-SPI enumerations the calls carry.
namespace atspi {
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
}  // namespace atspi

// A call as the guard judges it.
struct BusCall {
    QString interface;  // e.g. "org.a11y.atspi.Text", or "org.freedesktop.DBus.Properties"
    QString member;
    QString signature;  // of the arguments as sent
    QList<QVariant> arguments;
    static BusCall Of(const QDBusMessage& message);
};

// What the guard knows of the object a call is for.
struct ObjectFacts {
    QStringList interfaces;  // the AT-SPI interfaces it offers, by their full names
    bool text = false;       // it has a text (of `characters` characters)
    bool editableText = false;
    int characters = 0;
    int actions = 0;  // the actions a reader may ask for by index
    bool value = false;
    bool table = false;
    int rows = 0;
    int columns = 0;
    bool selection = false;  // its children can be selected: `selectedChildren` of `children`
    int children = 0;
    int selectedChildren = 0;
    bool actionAllowed = true;  // no modal box blocks it (AssistiveActionAllowed)
};

struct CallVerdict {
    enum Kind {
        Pass,    // to the bridge, with `arguments` (offsets clamped to the text)
        Own,     // answered by the guard itself, from the object
        Refuse,  // answered at once with `answer`, the empty answer AT-SPI gives for it
        Error,   // answered with the D-Bus error `error`
    };
    Kind kind = Pass;
    const char* error = nullptr;
    QList<QVariant> arguments;
    QList<QVariant> answer;
};

CallVerdict JudgeCall(const BusCall& call, const ObjectFacts& object);
