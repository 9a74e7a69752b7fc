// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A text label, sized to its text.

#include <string>

#include "framework/controls.h"

class TLabel : public TControl {
public:
    explicit TLabel(TComponent* AOwner);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    void SetAutoSize(bool on);
    void SetAlignment(TAlignment alignment);
    TNotifyEvent OnClick;

private:
    friend class LabelWidget;
    void FontChanged() override;
    void Click();
    void FitText();
    std::string caption_;
    bool autoSize_ = true;
};
