// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the framework: the Qt widgets behind the components, and the conversions
// at the Qt boundary. Nothing outside framework/ (except widget tests) includes this.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <string>

#include "framework/controls.h"

struct TControlImpl {
    explicit TControlImpl(QWidget* w) : widget(w) {}
    virtual ~TControlImpl();
    // The control's widget; the framework deletes it with the control unless Qt has
    // already done so with its parent.
    QPointer<QWidget> widget;
    // Where children are placed; the widget itself unless a control says otherwise.
    QWidget* Container() const { return container ? container.data() : widget.data(); }
    QPointer<QWidget> container;
};

struct TBitmapImpl {
    QImage image;
};

// The widget of a control (for the framework and for widget tests).
QWidget* NativeWidget(const TControl* control);

// Program texts are Windows-1252; Qt speaks Unicode.
QString ToQt(const std::string& cp1252);
std::string FromQt(const QString& text);

QFont ToQFont(const TFont& font);
// The face the font database gives for a family name: the name itself when the system
// has it, else the first of its substitutes that it has (as Qt would pick), else the name.
QString FaceOf(const std::string& family);
QColor ToQColor(TColor color);

class QAccessibleEvent;
class QKeyEvent;

// The virtual-key code and the modifiers of a key press (0 for a key without one).
WORD VirtualKeyOf(const QKeyEvent* event);
TShiftState ShiftStateOf(const QKeyEvent* event);

// Whether a screen reader listens (the platform's accessibility bridge is active): only
// then are changes announced, through Announce.
bool ScreenReaderListens();
void Announce(QAccessibleEvent* event);
// Every accessibility event of the program passes the filters added here, the newest
// first; one that returns true has taken the event, which goes no further.
using AccessibilityEventFilter = bool (*)(QAccessibleEvent* event);
void AddAccessibilityEventFilter(AccessibilityEventFilter filter);

// Says a message once to a listening reader through the focused entry field, as a
// notice beside what the user's action did to the field itself; nothing elsewhere.
void NotifyReader(const QString& message);
// Widget tests, on a platform without a bridge, hear the announcements here instead.
void SetAnnouncementListenerForTests(void (*listener)(QAccessibleEvent*));
