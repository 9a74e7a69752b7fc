// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the framework: what screen readers are told of the plain controls (the
// form, panels, labels, speed buttons and graphic controls) and what they may do with
// them. Each control's widget says what it is by taking one of the small interfaces
// below; the interfaces readers talk to are made here alone, by one factory.

#include <string>

#include "framework/base/shortcut.h"

class QWidget;

// The form's window: a frame named by its caption, around a client area.
class ReaderForm {
public:
    virtual ~ReaderForm() = default;
    virtual QWidget* ClientArea() const = 0;
};

// A panel: a pane to a reader, not a frame nor a filler.
class ReaderPanel {
public:
    virtual ~ReaderPanel() = default;
};

// A control a click presses (a speed button, a label with a click handler): a reader
// may press it too, and hears its key. A button is read as a button, anything else as
// its text.
class ReaderPressable {
public:
    virtual ~ReaderPressable() = default;
    // Whether a press does anything (a label without a click handler does not).
    virtual bool Pressable() const = 0;
    virtual void Press() = 0;
    virtual TShortCut PressKey() const = 0;
};

// A control that draws itself: a text to a reader, read from the control as it is when
// asked.
class ReaderDrawn {
public:
    virtual ~ReaderDrawn() = default;
    virtual std::string ReaderText() const = 0;
};

// Installs the one factory of the plain controls' interfaces; each widget above calls it
// when it is made (again, it does nothing).
void InstallControlAccessibles();
