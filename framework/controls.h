// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Visual controls: position, size, parent, alignment, font and hint.

#include <memory>
#include <string>

#include "framework/base/classes.h"

// Colours as 0x00BBGGRR, with the system colours as negative values.
using TColor = int;
constexpr TColor clBlack = 0x000000;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clWindowText = -0x7FFFFFF8;
constexpr TColor clBtnFace = -0x7FFFFFF1;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum class TBiDiMode { bdLeftToRight, bdRightToLeft };
enum class TFontCharset { DEFAULT_CHARSET, ANSI_CHARSET };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = -11;  // negative: character height in pixels at 96 dpi
    TColor Color = clWindowText;
    bool Underline = false;
    TFontCharset Charset = TFontCharset::DEFAULT_CHARSET;
};

class TWinControl;
struct TControlImpl;  // the native widget behind the control, private to the framework

class TControl : public TComponent {
public:
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
    void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
    virtual void SetBounds(int left, int top, int width, int height);

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);

    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);

    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool show);

    // The name a screen reader gives the control, where it has no caption of its own.
    void SetAccessibleName(const std::string& name);
    // What a screen reader reads as the control's description: the hint, shown or not,
    // unless this is set (a shown hint that says less than a reader needs).
    void SetAccessibleDescription(const std::string& description);

    bool Visible() const;
    void SetVisible(bool visible);

    TControlImpl* Impl() const { return impl_.get(); }

protected:
    TControl(TComponent* AOwner, std::unique_ptr<TControlImpl> impl);
    virtual void FontChanged() {}

private:
    friend class TWinControl;
    void UpdateToolTip();

    std::unique_ptr<TControlImpl> impl_;
    TWinControl* parent_ = nullptr;
    TAlign align_ = TAlign::alNone;
    TFont font_;
    std::string hint_;
    std::string accessibleDescription_;
    bool showHint_ = false;
};

// A control that can hold other controls; it arranges its aligned children whenever
// its size changes.
class TWinControl : public TControl {
public:
    ~TWinControl() override;
    void AlignControls();
    int ClientWidth() const;
    int ClientHeight() const;

protected:
    using TControl::TControl;
    // Aligned children keep this far from the edges (a panel's bevel).
    int alignInset_ = 0;

private:
    friend class TControl;
    void InsertChild(TControl* c);
    void RemoveChild(TControl* c);
    std::vector<TControl*> children_;
};
