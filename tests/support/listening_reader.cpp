// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/listening_reader.h"

#include "framework/qt/accessibility/readers.h"
#include "framework/qt/widget_handle.h"

std::vector<HeardEvent> heard;

void Listen(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    HeardEvent e;
    e.Type = event->type();
    e.Interface = iface;
    e.Role = iface ? iface->role() : QAccessible::NoRole;
    e.Name = iface ? iface->text(QAccessible::Name) : QString();
    for (int i = 0; e.Role == QAccessible::Notification && i < iface->childCount(); ++i)
        if (QAccessibleInterface* child = iface->child(i)) e.ChildNames.push_back(child->text(QAccessible::Name));
    if (event->type() == QAccessible::TextInserted) {
        const auto* t = static_cast<const QAccessibleTextInsertEvent*>(event);
        e.Position = t->changePosition();
        e.Inserted = t->textInserted();
    } else if (event->type() == QAccessible::TextRemoved) {
        const auto* t = static_cast<const QAccessibleTextRemoveEvent*>(event);
        e.Position = t->changePosition();
        e.Removed = t->textRemoved();
    } else if (event->type() == QAccessible::TextUpdated) {
        const auto* t = static_cast<const QAccessibleTextUpdateEvent*>(event);
        e.Position = t->changePosition();
        e.Removed = t->textRemoved();
        e.Inserted = t->textInserted();
    }
    heard.push_back(e);
}

std::vector<HeardEvent> HeardFor(QAccessible::Role role, QAccessible::Event type) {
    std::vector<HeardEvent> out;
    for (const HeardEvent& e : heard)
        if (e.Role == role && e.Type == type) out.push_back(e);
    return out;
}

ListeningReader::ListeningReader() {
    heard.clear();
    SetAnnouncementListenerForTests(&Listen);
}

ListeningReader::~ListeningReader() {
    SetAnnouncementListenerForTests(nullptr);
    heard.clear();
}
