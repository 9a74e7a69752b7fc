// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/label.h"

#include <QLabel>
#include <QMouseEvent>

#include "framework/forms.h"
#include "framework/qt/impl.h"

class LabelWidget : public QLabel {
public:
    explicit LabelWidget(TLabel* owner) : owner_(owner) {}

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        QLabel::mouseReleaseEvent(e);
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) owner_->Click();
    }

private:
    TLabel* owner_;
};

namespace {
QLabel* LabelOf(const TLabel* l) { return static_cast<QLabel*>(NativeWidget(l)); }
}  // namespace

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner, std::make_unique<TControlImpl>(nullptr)) {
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
    a |= alignment == TAlignment::taCenter        ? Qt::AlignHCenter
         : alignment == TAlignment::taRightJustify ? Qt::AlignRight
                                                   : Qt::AlignLeft;
    LabelOf(this)->setAlignment(a);
}

void TLabel::FontChanged() { FitText(); }

void TLabel::FitText() {
    if (!autoSize_) return;
    QLabel* l = LabelOf(this);
    const QSize size = l->fontMetrics().size(Qt::TextSingleLine, l->text());
    l->resize(size);
}

void TLabel::Click() {
    if (OnClick) Application->Dispatch([this] { OnClick(this); });
}
