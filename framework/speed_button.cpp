#include "framework/speed_button.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QToolButton>

#include "framework/forms.h"
#include "framework/qt/impl.h"

namespace {

QToolButton* ButtonOf(const TSpeedButton* b) { return static_cast<QToolButton*>(NativeWidget(b)); }

}  // namespace

TSpeedButton::TSpeedButton(TComponent* AOwner)
    : TControl(AOwner, std::make_unique<TControlImpl>(new QToolButton)) {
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
    // The calculator sets it with every change of the entry; the widget would redraw
    // the button each time even when nothing changes.
    if (flat == flat_) return;
    flat_ = flat;
    ButtonOf(this)->setAutoRaise(flat);
}

void TSpeedButton::SetAccessibleName(const std::string& name) { ButtonOf(this)->setAccessibleName(ToQt(name)); }

void TSpeedButton::Click() {
    if (OnClick) Application->Dispatch([this] { OnClick(this); });
}
