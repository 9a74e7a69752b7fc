// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A text label, sized to its text; one that does something when clicked can have a key
// that does the same. A text colour of the program's own gives way to a readable one on
// a window too dark (or too close in shade) for it, and follows theme changes.

#include <string>

#include "framework/base/shortcut.h"
#include "framework/controls.h"

class TLabel : public TControl {
public:
    explicit TLabel(TComponent* AOwner);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    void SetAutoSize(bool on);
    void SetAlignment(TAlignment alignment);

    // The key that runs the click (Ctrl+L), anywhere in the window and without the
    // focus moving; a screen reader reports it as the key of the label's press action.
    const TShortCut& ShortCut() const { return shortCut_; }
    void SetShortCut(const TShortCut& shortCut);

    TNotifyEvent OnClick;

private:
    friend class LabelWidget;
    void FontChanged() override;
    void Click();
    void FitText();
    void FitColour();
    std::string caption_;
    TShortCut shortCut_;
    bool autoSize_ = true;
};
