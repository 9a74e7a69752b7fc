// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The one way of the program's accessibility events to the platform's bridge: the
// framework's filters see each first, and take those a reader should not hear as they
// come (held, told again, or told better by an event of the framework's own).
#include "framework/qt/accessibility/readers.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "framework/qt/accessibility/bus_guard.h"

namespace {

void (*testListener)(QAccessibleEvent*) = nullptr;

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

// Puts the guard on the bus as the bridge becomes active: the bridge tells it is active
// just before it registers its objects, so the guard stands there first.
class BridgeWatch : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override {
        if (active) GuardAccessibilityBus();
    }
};

}  // namespace

bool ScreenReaderListens() { return testListener || QAccessible::isActive(); }

void Announce(QAccessibleEvent* event) {
    if (testListener) testListener(event);
    QAccessible::updateAccessibility(event);
}

void SetAnnouncementListenerForTests(void (*listener)(QAccessibleEvent*)) { testListener = listener; }

void AddAccessibilityEventFilter(AccessibilityEventFilter filter) {
    if (Filters().empty()) {
        Filters().push_back(&IsActiveAgain);
        QAccessible::installUpdateHandler(&FilterAccessibilityUpdate);
    }
    if (std::find(Filters().begin(), Filters().end(), filter) == Filters().end()) Filters().push_back(filter);
}

void InstallAccessibleFactory(QAccessible::InterfaceFactory factory) {
    static std::vector<QAccessible::InterfaceFactory> installed;
    if (installed.empty()) {
        static BridgeWatch watch;
        QAccessible::installActivationObserver(&watch);
        if (QAccessible::isActive()) watch.accessibilityActiveChanged(true);
    }
    if (std::find(installed.begin(), installed.end(), factory) != installed.end()) return;
    installed.push_back(factory);
    QAccessible::installFactory(factory);
}

bool AssistiveActionAllowed(const QWidget* widget) {
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !widget) return true;
    const QWidget* window = widget->window();
    return window == modal || modal->isAncestorOf(widget);
}
