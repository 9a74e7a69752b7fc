// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A screen reader in process: the accessibility events the framework announces, as a
// reader would hear them, for the tests of the framework's controls and of a window.

#include <QAccessible>
#include <QString>

#include <vector>

struct HeardEvent {
    QAccessible::Event Type;
    QAccessibleInterface* Interface;  // compared only; it may be gone after the event
    QAccessible::Role Role;
    QString Name;
    // A notification's: the names of its children as it was shown (its text is in them).
    std::vector<QString> ChildNames;
    // Of a change of a text: where, what went and what came.
    int Position = -1;
    QString Removed;
    QString Inserted;
};

// Everything heard since the reader started (or since a test cleared it), oldest first.
extern std::vector<HeardEvent> heard;

// Adds the event to `heard`, as the reader does with every announcement.
void Listen(QAccessibleEvent* event);

// The events heard of this type from interfaces of this role.
std::vector<HeardEvent> HeardFor(QAccessible::Role role, QAccessible::Event type);

// While it lives a screen reader listens: the framework announces changes, and they
// are added to `heard`.
class ListeningReader {
public:
    ListeningReader();
    ~ListeningReader();
    ListeningReader(const ListeningReader&) = delete;
    ListeningReader& operator=(const ListeningReader&) = delete;
};
