// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/speed_button.h"

#include <QIcon>
#include <QImage>
#include <QToolButton>

#include "framework/application.h"
#include "framework/qt/accessibility/control_accessibles.h"
#include "framework/qt/bitmap_image.h"
#include "framework/qt/crisp_icon.h"
#include "framework/qt/key_codes.h"
#include "framework/qt/qt_text.h"
#include "framework/qt/widget_handle.h"

namespace {

// The button's widget, which knows its component for the screen reader's questions.
class SpeedButtonWidget : public QToolButton, public ReaderPressable {
public:
    explicit SpeedButtonWidget(TSpeedButton* owner) : owner_(owner) {}
    bool Pressable() const override { return true; }
    void Press() override { owner_->Click(); }
    TShortCut PressKey() const override { return owner_->ShortCut(); }

private:
    TSpeedButton* owner_;
};

QToolButton* ButtonOf(const TSpeedButton* b) { return static_cast<QToolButton*>(NativeWidget(b)); }

}  // namespace

TSpeedButton::TSpeedButton(TComponent* AOwner)
    : TControl(AOwner, std::make_unique<TControlImpl>(new SpeedButtonWidget(this))) {
    InstallControlAccessibles();
    QToolButton* button = ButtonOf(this);
    // Clicking a speed button leaves the focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(false);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    QObject::connect(button, &QToolButton::clicked, button, [this] { Click(); });
}

TSpeedButton::~TSpeedButton() = default;

void TSpeedButton::SetCaption(const std::string& caption) {
    caption_ = caption;
    ButtonOf(this)->setText(ToQt(caption));
    if (ButtonOf(this)->accessibleName().isEmpty()) ButtonOf(this)->setAccessibleName(ToQt(caption));
}

void TSpeedButton::LoadGlyphFromResourceName(const char* name) {
    glyph_ = std::make_unique<TBitmap>();
    glyph_->LoadFromResourceName(name);
    UpdateGlyph();
}

void TSpeedButton::SetNumGlyphs(int n) {
    numGlyphs_ = n < 1 ? 1 : n;
    UpdateGlyph();
}

void TSpeedButton::UpdateGlyph() {
    if (!glyph_ || glyph_->Width() == 0) return;
    const QImage& all = glyph_->Impl()->image;
    const int w = all.width() / numGlyphs_;
    QImage normal = all.copy(0, 0, w, all.height()).convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = normal.pixel(0, normal.height() - 1);
    for (int y = 0; y < normal.height(); ++y)
        for (int x = 0; x < normal.width(); ++x)
            if (normal.pixel(x, y) == transparent) normal.setPixel(x, y, 0);
    QToolButton* button = ButtonOf(this);
    button->setIcon(CrispIcon(normal));
    button->setIconSize(QSize(w, all.height()));
}

void TSpeedButton::SetFlat(bool flat) {
    // A program may set it again and again with the same value (on every key, say);
    // the widget would redraw the button each time even when nothing changes.
    if (flat == flat_) return;
    flat_ = flat;
    ButtonOf(this)->setAutoRaise(flat);
}

void TSpeedButton::SetAccessibleName(const std::string& name) { ButtonOf(this)->setAccessibleName(ToQt(name)); }

void TSpeedButton::SetShortCut(const TShortCut& shortCut) {
    shortCut_ = shortCut;
    // A key that types a character stays the focused field's; only a key with Ctrl
    // (or a function key) is taken by the window for the button.
    ButtonOf(this)->setShortcut(KeySequenceOf(shortCut));
}

void TSpeedButton::Click() {
    if (OnClick) Application->Dispatch([this] { OnClick(this); });
}
