// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QMouseEvent>
#include <QShortcut>

#include "framework/forms.h"
#include "framework/qt/accessibility/readers.h"
#include "framework/qt/impl.h"
#include "framework/qt/key_names.h"

class LabelWidget : public QLabel {
public:
    explicit LabelWidget(TLabel* owner) : owner_(owner) {}
    TLabel* Owner() const { return owner_; }
    void Press() { owner_->Click(); }
    // The label's key, once it has one.
    QShortcut* shortcut = nullptr;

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

// A label to a screen reader: its text, and, where a click does something, a press
// action with the label's key.
class LabelAccessible : public QAccessibleWidget {
public:
    explicit LabelAccessible(LabelWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}
    LabelWidget* Label() const { return static_cast<LabelWidget*>(widget()); }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && Label()->accessibleName().isEmpty()) return Label()->text();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        if (!Label()->Owner()->OnClick) return {};
        return {pressAction()};
    }
    void doAction(const QString& action) override {
        if (action == pressAction() && AssistiveActionAllowed(Label())) Label()->Press();
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action != pressAction()) return {};
        return KeyBindingsOf(Label()->Owner()->ShortCut());
    }
};

QAccessibleInterface* LabelAccessibleFactory(const QString&, QObject* object) {
    if (auto* w = dynamic_cast<LabelWidget*>(object)) return new LabelAccessible(w);
    return nullptr;
}
}  // namespace

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner, std::make_unique<TControlImpl>(nullptr)) {
    InstallAccessibleFactory(&LabelAccessibleFactory);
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
