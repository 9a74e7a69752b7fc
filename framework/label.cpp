// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/label.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QShortcut>

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/application.h"
#include "framework/qt/accessibility/control_accessibles.h"
#include "framework/qt/colours.h"
#include "framework/qt/key_codes.h"
#include "framework/qt/qt_text.h"
#include "framework/qt/widget_handle.h"

class LabelWidget : public QLabel, public ReaderPressable {
public:
    explicit LabelWidget(TLabel* owner) : owner_(owner) {}
    bool Pressable() const override { return static_cast<bool>(owner_->OnClick); }
    void Press() override { owner_->Click(); }
    TShortCut PressKey() const override { return owner_->ShortCut(); }
    // The label's key, once it has one.
    QShortcut* shortcut = nullptr;

protected:
    void changeEvent(QEvent* e) override {
        QLabel::changeEvent(e);
        // A theme switched at run time brings a new window colour behind the text.
        if (e->type() == QEvent::PaletteChange) owner_->FitColour();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        QLabel::mouseReleaseEvent(e);
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) owner_->Click();
    }

private:
    TLabel* owner_;
};

namespace {
QLabel* LabelOf(const TLabel* l) { return static_cast<QLabel*>(NativeWidget(l)); }

// Relative luminance of an sRGB colour, and the contrast ratio of two colours, as the
// usual readability rule defines them; text needs a ratio of 4.5 to read well.
constexpr double kReadableContrast = 4.5;

double Luminance(const QColor& c) {
    auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

// What a colour looks like painted over the background: a translucent colour lets the
// background show through (blended as the toolkit paints, channel by channel), and a
// transparent one is the background itself.
QColor Composited(const QColor& colour, const QColor& background) {
    const double alpha = colour.alphaF();
    auto channel = [&](double c, double b) { return c * alpha + b * (1 - alpha); };
    return QColor::fromRgbF(static_cast<float>(channel(colour.redF(), background.redF())),
                            static_cast<float>(channel(colour.greenF(), background.greenF())),
                            static_cast<float>(channel(colour.blueF(), background.blueF())));
}

// The contrast of text in a colour on the background, as it shows there.
double Contrast(const QColor& colour, const QColor& background) {
    const double la = Luminance(Composited(colour, background)), lb = Luminance(background);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Mixed(const QColor& from, const QColor& to, int step, int steps) {
    auto channel = [&](int f, int t) { return f + ((t - f) * step + steps / 2) / steps; };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

// The nearest shade of the colour towards the other one that reads on the background,
// with the number of steps it took; none (-1) where even the other colour does not.
std::pair<QColor, int> ShadeTowards(const QColor& colour, const QColor& other, const QColor& background) {
    constexpr int steps = 255;
    for (int step = 1; step <= steps; ++step) {
        const QColor shade = Mixed(colour, other, step, steps);
        if (Contrast(shade, background) >= kReadableContrast) return {shade, step};
    }
    return {colour, -1};
}

// A colour chosen by the program keeps its look where it reads on the window; where it
// does not (a dark theme under a blue link), the theme's own link colour takes its place
// if that reads, else the nearest lighter (or, on a middle grey, darker) shade that does.
QColor ReadableColour(const QColor& wanted, const QColor& background, const QColor& themeLink) {
    if (Contrast(wanted, background) >= kReadableContrast) return wanted;
    if (Contrast(themeLink, background) >= kReadableContrast) return themeLink;
    const auto lighter = ShadeTowards(wanted, Qt::white, background);
    const auto darker = ShadeTowards(wanted, Qt::black, background);
    if (lighter.second < 0) return darker.second < 0 ? wanted : darker.first;
    if (darker.second < 0) return lighter.first;
    return lighter.second <= darker.second ? lighter.first : darker.first;
}

}  // namespace

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner, std::make_unique<TControlImpl>(nullptr)) {
    InstallControlAccessibles();
    Impl()->widget = new LabelWidget(this);
    LabelOf(this)->setTextFormat(Qt::PlainText);
}

void TLabel::SetCaption(const std::string& caption) {
    caption_ = caption;
    LabelOf(this)->setText(ToQt(caption));
    FitText();
}

void TLabel::SetAutoSize(bool on) {
    autoSize_ = on;
    FitText();
}

void TLabel::SetAlignment(TAlignment alignment) {
    Qt::Alignment a = Qt::AlignTop;
    a |= alignment == TAlignment::taCenter         ? Qt::AlignHCenter
         : alignment == TAlignment::taRightJustify ? Qt::AlignRight
                                                   : Qt::AlignLeft;
    LabelOf(this)->setAlignment(a);
}

void TLabel::SetShortCut(const TShortCut& shortCut) {
    shortCut_ = shortCut;
    auto* label = static_cast<LabelWidget*>(LabelOf(this));
    if (!label->shortcut) {
        // A label never takes the focus: its key works wherever the focus is in the window.
        label->shortcut = new QShortcut(label);
        label->shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(label->shortcut, &QShortcut::activated, label, [this] { Click(); });
    }
    label->shortcut->setKey(KeySequenceOf(shortCut));
}

void TLabel::FontChanged() {
    FitColour();
    FitText();
}

void TLabel::FitColour() {
    // System colours come in pairs from the theme; only a colour of the program's own
    // can clash with the window.
    if (Font().Color < 0) return;

    QLabel* l = LabelOf(this);
    const QWidget* behind = l->parentWidget() ? l->parentWidget() : l;
    const QColor background = behind->palette().color(behind->backgroundRole());
    const QColor colour = ReadableColour(ToQColor(Font().Color), background, l->palette().color(QPalette::Link));
    QPalette pal = l->palette();
    if (pal.color(QPalette::WindowText) == colour && pal.color(QPalette::Text) == colour) return;
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::ButtonText, colour);
    pal.setColor(QPalette::Text, colour);
    l->setPalette(pal);
}

void TLabel::FitText() {
    if (!autoSize_) return;
    QLabel* l = LabelOf(this);
    const QSize size = l->fontMetrics().size(Qt::TextSingleLine, l->text());
    l->resize(size);
}

void TLabel::Click() {
    if (OnClick) Application->Dispatch([this] { OnClick(this); });
}
