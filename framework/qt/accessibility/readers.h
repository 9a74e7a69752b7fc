// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the framework: everything a screen reader is told, and everything it may
// ask, passes here. Announcements go out through Announce, past the framework's event
// filters; a reader's actions are allowed only where a click would be; and once the
// platform's accessibility bridge comes up, a guard stands in front of it on the
// accessibility bus (bus_guard.h). While no reader listens, none of it does any work.

#include <QAccessible>
#include <QString>

class QWidget;

// Whether a screen reader listens (the platform's accessibility bridge is active): only
// then are changes announced, through Announce.
bool ScreenReaderListens();
void Announce(QAccessibleEvent* event);
// Widget tests, on a platform without a bridge, hear the announcements here instead.
void SetAnnouncementListenerForTests(void (*listener)(QAccessibleEvent*));

// Every accessibility event of the program passes the filters added here, the newest
// first; one that returns true has taken the event, which goes no further.
using AccessibilityEventFilter = bool (*)(QAccessibleEvent* event);
void AddAccessibilityEventFilter(AccessibilityEventFilter filter);

// How readers see a kind of widget: the factory is installed the first time a widget of
// that kind is made (again, it does nothing). The first one also sets the watch for the
// bridge, so that the guard goes up with it.
void InstallAccessibleFactory(QAccessible::InterfaceFactory factory);

// Says a message once to a listening reader through the focused entry field, as a
// notice beside what the user's action did to the field itself; nothing elsewhere.
void NotifyReader(const QString& message);

// Whether a reader's action on the widget (pressing it, editing its text, choosing a
// line) may be done now: not while a modal box blocks the widget's window, as a mouse
// click on it would not be either.
bool AssistiveActionAllowed(const QWidget* widget);
