// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The entry field: its keys and its focus.
#include "framework/edit.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <limits>

#include "framework/application.h"
#include "framework/qt/edit_widget.h"
#include "framework/qt/key_codes.h"
#include "framework/qt/qt_text.h"
#include "framework/qt/widget_handle.h"
#include "runtime/code_page.h"

EditWidget::EditWidget(TEdit* owner) : owner_(owner) {
    InstallEditAccessibility();
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textChanged, this, [this](const QString& now) { TextChanged(now); });
}

// The font without shaping is set with the field's own font (FontChange) or, failing
// that, before it is first shown (Polish): set in the constructor, it would lay the
// text out once more in a font the field is about to lose.
void EditWidget::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) PreferNoShaping();
}

bool EditWidget::event(QEvent* event) {
    if (event->type() == QEvent::Polish) PreferNoShaping();
    return QLineEdit::event(event);
}

// The field's text is Latin (the OEM code page has nothing else), which needs no
// shaping; without it Qt lays out a long text several times faster.
void EditWidget::PreferNoShaping() {
    QFont f = font();
    if (f.styleStrategy() & QFont::PreferNoShaping) return;
    f.setStyleStrategy(static_cast<QFont::StyleStrategy>(f.styleStrategy() | QFont::PreferNoShaping));
    setFont(f);
}

void EditWidget::keyPressEvent(QKeyEvent* event) {
    blink_.KeepBlinking();
    if (owner_->OnKeyDown) {
        WORD vk = VirtualKeyOf(event);
        if (vk && !owner_->KeyDown(vk, ShiftStateOf(event))) return;
    }
    char key = 0;
    if (!owner_->OnKeyPress || !CharacterOf(event, key)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    char handled = key;
    if (!Application->Dispatch([&] { owner_->OnKeyPress(owner_, handled); })) return;
    if (handled == key) {
        QLineEdit::keyPressEvent(event);
    } else if (static_cast<unsigned char>(handled) >= 32) {
        insert(ToQt(std::string(1, handled)));  // as if typed: replaces the selection
    }
}

void EditWidget::focusInEvent(QFocusEvent* event) {
    blink_.KeepBlinking();
    QLineEdit::focusInEvent(event);
    // The whole text is selected when the field gets the focus, so typing replaces
    // it; a click places the caret instead, and coming back to the window keeps it.
    const auto reason = event->reason();
    if (reason == Qt::MouseFocusReason || (reason == Qt::ActiveWindowFocusReason && focusedBefore_)) {
        focusedBefore_ = true;
        return;
    }
    focusedBefore_ = true;
    selectAll();
}

void EditWidget::mousePressEvent(QMouseEvent* event) {
    blink_.KeepBlinking();
    QLineEdit::mousePressEvent(event);
}

void EditWidget::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) owner_->Click();
}

bool EditWidget::focusNextPrevChild(bool) {
    selectAll();
    return true;
}

// The character a key press types, in the program's code page.
bool EditWidget::CharacterOf(const QKeyEvent* event, char& key) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: key = 13; return true;
        case Qt::Key_Backspace: key = 8; return true;
        case Qt::Key_Escape: key = 27; return true;
        default: break;
    }
    const auto mods = event->modifiers();
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && event->key() >= Qt::Key_A &&
        event->key() <= Qt::Key_Z) {
        key = static_cast<char>(event->key() - Qt::Key_A + 1);
        return true;
    }
    const QString text = event->text();
    if (text.isEmpty()) return false;
    const auto codePoints = text.toUcs4();
    if (codePoints.size() != 1 || codePoints[0] < 32 || codePoints[0] == 127) return false;
    const int byte = CodePointToCp1252(codePoints[0]);
    key = byte < 0 ? '?' : static_cast<char>(byte);
    return true;
}

namespace {
EditWidget* FieldOf(const TEdit* e) { return static_cast<EditWidget*>(NativeWidget(e)); }
}  // namespace

TEdit::TEdit(TComponent* AOwner) : TControl(AOwner, std::make_unique<TControlImpl>(nullptr)) {
    Impl()->widget = new EditWidget(this);
    SetTabStop(true);
}

std::string TEdit::Text() const { return FieldOf(this)->Bytes(); }

void TEdit::SetText(const std::string& text) {
    EditWidget* field = FieldOf(this);
    if (field->BytesExact()) {
        if (field->Bytes() == text) return;
        field->Write(ToQt(text), text);
    } else {
        const QString q = ToQt(text);
        if (field->text() == q) return;
        field->Write(q, text);
    }
    Change();
}

void TEdit::SetBiDiMode(TBiDiMode mode) {
    EditWidget* field = FieldOf(this);
    if (mode == TBiDiMode::bdRightToLeft && QGuiApplication::isRightToLeft()) {
        field->setLayoutDirection(Qt::RightToLeft);
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else {
        field->setLayoutDirection(Qt::LeftToRight);
        field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void TEdit::SetTabStop(bool on) { FieldOf(this)->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); }
void TEdit::SetFocus() { FieldOf(this)->setFocus(Qt::OtherFocusReason); }
bool TEdit::Focused() const { return FieldOf(this)->hasFocus(); }
void TEdit::SelectAll() { FieldOf(this)->selectAll(); }
std::string TEdit::SelText() const { return FromQt(FieldOf(this)->selectedText()); }

void TEdit::Change() {
    if (OnChange) Application->Dispatch([this] { OnChange(this); });
}

// Whether the key goes on (the handler left it, or failed).
bool TEdit::KeyDown(WORD& key, TShiftState shift) {
    if (!Application->Dispatch([&] { OnKeyDown(this, key, shift); })) return false;
    return key != 0;
}

void TEdit::Click() {
    if (OnClick) Application->Dispatch([this] { OnClick(this); });
}
