// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/controls.h"

#include <QEvent>
#include <QObject>
#include <QPalette>

#include <algorithm>

#include "framework/qt/colours.h"
#include "framework/qt/fonts.h"
#include "framework/qt/qt_text.h"
#include "framework/qt/widget_handle.h"

namespace {

// Re-aligns a container's children whenever Qt resizes it.
class ResizeWatcher : public QObject {
public:
    ResizeWatcher(QObject* parent, TWinControl* control) : QObject(parent), control_(control) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) control_->AlignControls();
        return false;
    }

private:
    TWinControl* control_;
};

}  // namespace

TControl::TControl(TComponent* AOwner, std::unique_ptr<TControlImpl> impl)
    : TComponent(AOwner), impl_(std::move(impl)) {}

TControl::~TControl() {
    if (parent_) parent_->RemoveChild(this);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent_ == parent) return;
    if (parent_) parent_->RemoveChild(this);
    parent_ = parent;
    QWidget* w = NativeWidget(this);
    if (parent_) {
        parent_->InsertChild(this);
        if (w) {
            w->setParent(parent_->Impl()->Container());
            // A widget shown before it was given a size would first work out one of
            // its own from its fonts and texts, only for the bounds set next to
            // replace it; the control's size stands as it is until then.
            if (!w->testAttribute(Qt::WA_Resized)) w->resize(w->size());
            w->show();
        }
        parent_->AlignControls();
    } else if (w) {
        w->setParent(nullptr);
    }
}

int TControl::Left() const { return NativeWidget(this)->x(); }
int TControl::Top() const { return NativeWidget(this)->y(); }
int TControl::Width() const { return NativeWidget(this)->width(); }
int TControl::Height() const { return NativeWidget(this)->height(); }

void TControl::SetBounds(int left, int top, int width, int height) {
    QWidget* w = NativeWidget(this);
    w->setGeometry(left, top, std::max(0, width), std::max(0, height));
    if (parent_ && align_ != TAlign::alNone) parent_->AlignControls();
}

void TControl::SetAlign(TAlign align) {
    align_ = align;
    if (parent_) parent_->AlignControls();
}

void TControl::SetFont(const TFont& font) {
    font_ = font;
    QWidget* w = NativeWidget(this);
    w->setFont(ToQFont(font));
    // A palette of its own only where the colour differs: widgets that share one share
    // the style's cached drawings too (a palette of their own would make every button
    // draw its bevel afresh), and the window-text colour is what they inherit anyway.
    const QColor colour = ToQColor(font.Color);
    QPalette pal = w->palette();
    if (pal.color(QPalette::WindowText) != colour || pal.color(QPalette::ButtonText) != colour ||
        pal.color(QPalette::Text) != colour) {
        pal.setColor(QPalette::WindowText, colour);
        pal.setColor(QPalette::ButtonText, colour);
        pal.setColor(QPalette::Text, colour);
        w->setPalette(pal);
    }
    FontChanged();
}

void TControl::SetHint(const std::string& hint) {
    hint_ = hint;
    UpdateToolTip();
}

void TControl::SetShowHint(bool show) {
    showHint_ = show;
    UpdateToolTip();
}

void TControl::UpdateToolTip() {
    QWidget* w = NativeWidget(this);
    w->setToolTip(showHint_ ? ToQt(hint_) : QString());
    // Shown or not, the hint is what a screen reader reads as the control's description.
    w->setAccessibleDescription(ToQt(accessibleDescription_.empty() ? hint_ : accessibleDescription_));
    // The hint disappears after the usual 2.5 seconds.
    w->setToolTipDuration(2500);
}

void TControl::SetAccessibleName(const std::string& name) { NativeWidget(this)->setAccessibleName(ToQt(name)); }

void TControl::SetAccessibleDescription(const std::string& description) {
    accessibleDescription_ = description;
    UpdateToolTip();
}

bool TControl::Visible() const { return !NativeWidget(this)->isHidden(); }
void TControl::SetVisible(bool visible) { NativeWidget(this)->setVisible(visible); }

// --- TWinControl ---------------------------------------------------------------

TWinControl::~TWinControl() {
    // The children may be freed after this container by their owner; they must not
    // reach back into it then.
    for (TControl* c : children_) c->parent_ = nullptr;
    children_.clear();
}

void TWinControl::InsertChild(TControl* c) {
    if (children_.empty()) {
        QWidget* container = Impl()->Container();
        container->installEventFilter(new ResizeWatcher(container, this));
    }
    children_.push_back(c);
}

void TWinControl::RemoveChild(TControl* c) {
    children_.erase(std::remove(children_.begin(), children_.end(), c), children_.end());
}

int TWinControl::ClientWidth() const { return Impl()->Container()->width(); }
int TWinControl::ClientHeight() const { return Impl()->Container()->height(); }

void TWinControl::AlignControls() {
    // Aligned children take their strip of the client area in creation order: top and
    // bottom strips span the width, left and right strips the height that remains, and
    // a client-aligned child the rest.
    int left = alignInset_, top = alignInset_;
    int right = ClientWidth() - alignInset_, bottom = ClientHeight() - alignInset_;
    auto place = [](TControl* c, int l, int t, int w, int h) {
        NativeWidget(c)->setGeometry(l, t, std::max(0, w), std::max(0, h));
    };
    for (TAlign pass : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) {
        for (TControl* c : children_) {
            if (c->Align() != pass) continue;
            switch (pass) {
                case TAlign::alTop:
                    place(c, left, top, right - left, c->Height());
                    top += c->Height();
                    break;
                case TAlign::alBottom:
                    place(c, left, bottom - c->Height(), right - left, c->Height());
                    bottom -= c->Height();
                    break;
                case TAlign::alLeft:
                    place(c, left, top, c->Width(), bottom - top);
                    left += c->Width();
                    break;
                case TAlign::alRight:
                    place(c, right - c->Width(), top, c->Width(), bottom - top);
                    right -= c->Width();
                    break;
                case TAlign::alClient: place(c, left, top, right - left, bottom - top); break;
                case TAlign::alNone: break;
            }
        }
    }
}
