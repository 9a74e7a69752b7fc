// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/speed_button.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QToolButton>

#include "framework/application.h"
#include "framework/qt/accessibility/readers.h"
#include "framework/qt/impl.h"
#include "framework/qt/key_names.h"

namespace {

// The button's widget, which knows its component for the screen reader's questions.
class SpeedButtonWidget : public QToolButton {
public:
    explicit SpeedButtonWidget(TSpeedButton* owner) : owner_(owner) {}
    TSpeedButton* Owner() const { return owner_; }

private:
    TSpeedButton* owner_;
};

QToolButton* ButtonOf(const TSpeedButton* b) { return static_cast<QToolButton*>(NativeWidget(b)); }

// A button to a screen reader: its press action with the button's key.
class SpeedButtonAccessible : public QAccessibleWidget {
public:
    explicit SpeedButtonAccessible(SpeedButtonWidget* w) : QAccessibleWidget(w, QAccessible::Button) {
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }
    SpeedButtonWidget* Button() const { return static_cast<SpeedButtonWidget*>(widget()); }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && Button()->accessibleName().isEmpty()) return Button()->text();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction() && AssistiveActionAllowed(Button())) Button()->Owner()->Click();
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action != pressAction()) return {};
        return KeyBindingsOf(Button()->Owner()->ShortCut());
    }
};

QAccessibleInterface* SpeedButtonAccessibleFactory(const QString&, QObject* object) {
    if (auto* w = dynamic_cast<SpeedButtonWidget*>(object)) return new SpeedButtonAccessible(w);
    return nullptr;
}

}  // namespace

TSpeedButton::TSpeedButton(TComponent* AOwner)
    : TControl(AOwner, std::make_unique<TControlImpl>(new SpeedButtonWidget(this))) {
    InstallAccessibleFactory(&SpeedButtonAccessibleFactory);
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
    button->setIcon(QIcon(QPixmap::fromImage(normal)));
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
