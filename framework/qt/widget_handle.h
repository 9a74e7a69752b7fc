// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the framework: the Qt widget behind each control. Nothing outside
// framework/ (except widget tests) includes this.

#include <QPointer>
#include <QWidget>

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

// The widget of a control (for the framework and for widget tests).
QWidget* NativeWidget(const TControl* control);
