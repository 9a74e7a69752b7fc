// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A speed button: a button that never takes the keyboard focus, with a caption or a
// glyph, drawn raised or flat.

#include <memory>
#include <string>

#include "framework/base/shortcut.h"
#include "framework/controls.h"
#include "framework/graphics.h"

class TSpeedButton : public TControl {
public:
    explicit TSpeedButton(TComponent* AOwner);
    ~TSpeedButton() override;

    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

    // The glyph holds NumGlyphs images side by side; the first (normal) one is shown.
    // Its bottom-left pixel's colour is drawn transparent.
    void LoadGlyphFromResourceName(const char* name);
    const TBitmap* Glyph() const { return glyph_.get(); }
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int n);

    // Flat: no raised frame except while the pointer is over the button.
    bool Flat() const { return flat_; }
    void SetFlat(bool flat);

    // The name a screen reader announces; the caption unless set.
    void SetAccessibleName(const std::string& name);

    // The key that runs the button's action, reported to screen readers by its name: a
    // key with Ctrl (or a function key) works anywhere in the window without the button
    // taking the focus; a character key ("+", "C") is one the focused field already gives
    // this meaning and is only reported.
    const TShortCut& ShortCut() const { return shortCut_; }
    void SetShortCut(const TShortCut& shortCut);

    TNotifyEvent OnClick;
    // Runs the click as if the user had clicked the button.
    void Click();

private:
    void UpdateGlyph();
    std::string caption_;
    std::unique_ptr<TBitmap> glyph_;
    int numGlyphs_ = 1;
    bool flat_ = false;
    TShortCut shortCut_;
};
