// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The one way of the program's accessibility events to the platform's bridge: the
// framework's filters see each first, and take those a reader should not hear as
// they come (held, told again, or told better by an event of the framework's own).
#include <QAccessible>
#include <QApplication>
#include <QPointer>

#include <vector>

#include "framework/qt/impl.h"

namespace {

std::vector<AccessibilityEventFilter>& Filters() {
    static std::vector<AccessibilityEventFilter> filters;
    return filters;
}

// Whether the event only tells again that the active window is active. Qt does so
// when a popup menu opens and closes; a reader then reads the whole window again,
// over the menu and over the line the focus returns to.
bool IsActiveAgain(QAccessibleEvent* event) {
    static QPointer<QObject> active;
    if (event->type() != QAccessible::StateChanged) return false;
    QAccessible::State changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
    QAccessibleInterface* iface = event->accessibleInterface();
    if (!changed.active || !iface || iface->role() != QAccessible::Window) return false;
    const bool isActive = iface->state().active;
    if (isActive && (active == event->object() || QApplication::activePopupWidget())) {
        active = event->object();
        return true;
    }
    active = isActive ? event->object() : nullptr;
    return false;
}

void FilterAccessibilityUpdate(QAccessibleEvent* event) {
    const auto& filters = Filters();
    for (auto it = filters.rbegin(); it != filters.rend(); ++it)
        if ((*it)(event)) return;
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&FilterAccessibilityUpdate);
}

}  // namespace

void AddAccessibilityEventFilter(AccessibilityEventFilter filter) {
    if (Filters().empty()) {
        Filters().push_back(&IsActiveAgain);
        QAccessible::installUpdateHandler(&FilterAccessibilityUpdate);
    }
    Filters().push_back(filter);
}
