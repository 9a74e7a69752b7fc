// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Bitmaps, the canvas they are drawn on, and the graphic control that paints itself.

#include <memory>
#include <string>

#include "framework/controls.h"

struct TBitmapImpl;
struct TCanvasImpl;

class TBitmap : public TObject {
public:
    TBitmap();
    ~TBitmap() override;

    // Loads the program's bitmap resource with this id; throws EResNotFound when the
    // program has none, EInvalidGraphic when it cannot be decoded.
    void LoadFromResourceID(int id);
    // The same for a named resource.
    void LoadFromResourceName(const char* name);

    int Width() const;
    int Height() const;
    // 0x00RRGGBB of a pixel; for tests and for the glyphs' transparent colour.
    unsigned Pixel(int x, int y) const;

    TBitmapImpl* Impl() const { return impl_.get(); }

private:
    std::unique_ptr<TBitmapImpl> impl_;
};

// Drawing surface of a graphic control, valid while the control paints.
class TCanvas {
public:
    explicit TCanvas(TCanvasImpl* impl) : impl_(impl) {}
    // Copies the bitmap unscaled and opaque with its top-left corner at x, y.
    void Draw(int x, int y, const TBitmap* bitmap);

private:
    TCanvasImpl* impl_;
};

// A control that draws itself with Paint on its parent's surface.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* AOwner);

    // What a screen reader reads for the control. It is asked for only when a screen
    // reader wants it, so a control that changes every second costs nothing without one.
    virtual std::string AccessibleText() const { return {}; }
    // Says once to a listening screen reader what the control shows now that the user
    // has switched it, as a notice beside the focused field (a reader says nothing of a
    // control without the focus); nothing happens while none listens.
    void AnnounceShown(const std::string& what);

protected:
    // Draws the control; the framework calls it whenever its area must be redrawn.
    virtual void Paint() = 0;
    // Has the control drawn now: the screen shows the new state before control returns.
    void Repaint();
    // The same for one rectangle of the control, when only that part has changed.
    void Repaint(int x, int y, int width, int height);
    TCanvas* Canvas() { return &canvas_; }

    // Tells a listening screen reader that AccessibleText has changed; nothing happens
    // while none listens.
    void AccessibleTextChanged();

private:
    friend class GraphicWidget;
    void PaintWith(TCanvasImpl* impl);
    TCanvas canvas_{nullptr};
};
