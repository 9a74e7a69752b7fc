// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A one-line edit field.

#include <string>

#include "framework/controls.h"

class TEdit : public TControl {
public:
    explicit TEdit(TComponent* AOwner);

    std::string Text() const;
    // Does nothing when the text is unchanged; otherwise replaces it and runs OnChange
    // before returning (nested, when written from inside OnChange).
    void SetText(const std::string& text);

    // Typed and pasted text goes to the OEM code page and back; characters it lacks
    // are replaced.
    bool OEMConvert() const { return oemConvert_; }
    void SetOEMConvert(bool on) { oemConvert_ = on; }
    // Right to left takes effect only where the desktop itself reads right to left.
    void SetBiDiMode(TBiDiMode mode);
    void SetTabStop(bool on);

    void SetFocus();
    bool Focused() const;
    void SelectAll();
    std::string SelText() const;

    // Raised by every change of the text: typing, pasting, and writes from code.
    TNotifyEvent OnChange;
    TNotifyEvent OnClick;
    // Sees each typed character (Enter 13, Backspace 8, Ctrl+V 22, ...) before the field
    // inserts it; the field then inserts what Key holds (nothing for 0). When the
    // handler fails, the key is not inserted.
    TKeyPressEvent OnKeyPress;
    // Sees each key as pressed (F6, Escape, ...) before OnKeyPress; a key it sets to 0
    // goes no further.
    TKeyEvent OnKeyDown;

private:
    friend class EditWidget;
    void Change();
    void Click();
    bool KeyDown(WORD& key, TShiftState shift);
    bool oemConvert_ = false;
};
