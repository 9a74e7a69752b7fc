// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/graphics.h"

#include <QAccessible>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include "framework/application.h"
#include "framework/qt/accessibility/control_accessibles.h"
#include "framework/qt/accessibility/readers.h"
#include "framework/qt/bitmap_image.h"
#include "framework/qt/qt_text.h"
#include "framework/qt/resource_image.h"
#include "framework/qt/widget_handle.h"

struct TCanvasImpl {
    QPainter* painter = nullptr;
};

TBitmap::TBitmap() : impl_(std::make_unique<TBitmapImpl>()) {}
TBitmap::~TBitmap() = default;

void TBitmap::LoadFromResourceID(int id) { impl_->image = ResourceImage(id); }
void TBitmap::LoadFromResourceName(const char* name) { impl_->image = ResourceImage(name); }

int TBitmap::Width() const { return impl_->image.width(); }
int TBitmap::Height() const { return impl_->image.height(); }
unsigned TBitmap::Pixel(int x, int y) const { return impl_->image.pixel(x, y) & 0xFFFFFFu; }

void TCanvas::Draw(int x, int y, const TBitmap* bitmap) {
    if (!impl_->painter || !bitmap) return;
    impl_->painter->drawImage(x, y, bitmap->Impl()->image);
}

// The widget behind a graphic control: it has the control paint itself.
class GraphicWidget : public QWidget, public ReaderDrawn {
public:
    explicit GraphicWidget(TGraphicControl* control) : control_(control) {
        // Every pixel is drawn by the control, so Qt need not clear the background.
        setAttribute(Qt::WA_OpaquePaintEvent);
        InstallControlAccessibles();
    }
    std::string ReaderText() const override { return control_->AccessibleText(); }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Pixel art: whole image pixels, never blended, at any device pixel ratio.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        TCanvasImpl impl{&painter};
        control_->PaintWith(&impl);
    }

private:
    TGraphicControl* control_;
};

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner, std::make_unique<TControlImpl>(nullptr)) {
    Impl()->widget = new GraphicWidget(this);
}

void TGraphicControl::PaintWith(TCanvasImpl* impl) {
    // The canvas draws only while the widget paints.
    canvas_ = TCanvas(impl);
    Application->Dispatch([this] { Paint(); });
    canvas_ = TCanvas(nullptr);
}

void TGraphicControl::Repaint() {
    QWidget* w = NativeWidget(this);
    if (w->isVisible()) w->repaint();
}

void TGraphicControl::Repaint(int x, int y, int width, int height) {
    QWidget* w = NativeWidget(this);
    if (w->isVisible()) w->repaint(x, y, width, height);
}

void TGraphicControl::AnnounceShown(const std::string& what) {
    if (ScreenReaderListens()) NotifyReader(ToQt(what));
}

void TGraphicControl::AccessibleTextChanged() {
    if (!ScreenReaderListens()) return;
    QAccessibleEvent event(NativeWidget(this), QAccessible::NameChanged);
    Announce(&event);
}
