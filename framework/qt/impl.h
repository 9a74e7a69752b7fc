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
// has it, else the first of its substitutes that it has and draws Latin text in (as Qt
// would pick), else the name.
QString FaceOf(const std::string& family);
QColor ToQColor(TColor color);

class QKeyEvent;

// The virtual-key code and the modifiers of a key press (0 for a key without one).
WORD VirtualKeyOf(const QKeyEvent* event);
TShiftState ShiftStateOf(const QKeyEvent* event);

// What screen readers are told, and the guard of what they ask, are in accessibility/.
