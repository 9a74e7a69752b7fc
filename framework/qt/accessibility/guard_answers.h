// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the framework: what the guard on the accessibility bus (bus_guard.h) learns
// of an accessible object and what it answers from it in the bridge's place. None of it
// speaks to the bus or the bridge; the guard sends the answers.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "framework/qt/accessibility/bus_rules.h"

class QAccessibleInterface;

// What the guard knows of an object, given the interfaces the bridge offers for it.
ObjectFacts FactsOf(QAccessibleInterface* target, const QStringList& interfaces);

// What the bridge would ask for the actions of an object: its own, and for a value the
// steps up and down.
QStringList ActionNames(QAccessibleInterface* iface);

// Does the object's action `action` from the event loop, if no modal box blocks it then.
void DoActionLater(QAccessibleInterface* target, const QString& action);

// The answer (the reply's arguments) the guard gives itself to a text call it judged its
// own: the piece of the text at, before or after an offset, or the extents of a range.
QList<QVariant> OwnTextAnswer(QAccessibleInterface* object, const BusCall& call);

// The answer to GetBoundedRanges: no range.
QVariant EmptyBoundedRanges();

// Makes the types of the guard's own answers known to the bus library.
void RegisterGuardAnswerTypes();
