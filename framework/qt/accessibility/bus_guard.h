// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the framework: the guard in front of the platform's accessibility bridge.
//
// Any program of the user's session may call the program's accessible objects over the
// accessibility bus, and the toolkit's bridge trusts what it is sent: a call without its
// arguments, a property that does not exist, an interface the object lacks or an offset
// far outside the text ends the program or hangs it. The toolkit gives no hook for the
// calls, so the guard takes the bridge's place on the bus (the same object path) and
// checks each call against what the object offers and what the call's arguments must
// be: one that passes goes on to the bridge, its offsets clamped to the text
// (text_boundaries.h); any other is answered at once, with a D-Bus error or with the
// empty answer AT-SPI gives for it. It also answers itself what the bridge would answer
// wrongly: the pieces of a text (text_boundaries.h), range extents outside the text,
// bounded ranges (which the bridge never answers), and actions, which it confirms at
// once and does from the event loop, so that a box the action opens holds no caller.
//
// The guard stands on the path before the bridge can register there: the bridge tells
// the toolkit it is active (which the framework watches, readers.h) just before it
// registers its objects, and the guard takes the path then. The bridge's own
// registration fails, so its object answers no call but those the guard hands it.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QAccessibleInterface;
class QDBusMessage;

// Stands on the bridge's path of the accessibility bus, or takes the bridge's place there
// when it came first; does nothing without the bus or when the guard stands already.
void GuardAccessibilityBus();

// The rules the guard judges a call by, from the call and what the object offers; the
// guard acts on the verdict.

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

// The answer (the reply's arguments) the guard gives itself to a text call it judged its
// own: the piece of the text at, before or after an offset, or the extents of a range.
QList<QVariant> OwnTextAnswer(QAccessibleInterface* object, const BusCall& call);
