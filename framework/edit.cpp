#include "framework/edit.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyleHints>
#include <QTimer>

#include <limits>

#include "framework/forms.h"
#include "framework/qt/impl.h"
#include "runtime/code_page.h"

// The field's widget: it hands each typed character to OnKeyPress first, and reports
// every user edit as a change after the OEM round trip.
class EditWidget : public QLineEdit {
public:
    explicit EditWidget(TEdit* owner) : owner_(owner) {
        setMaxLength(std::numeric_limits<int>::max());
        connect(this, &QLineEdit::textEdited, this, [this] { UserEdited(); });
        // The caret stops blinking (and the program stops waking up for it) once the
        // user has left the field alone for a while, as desktop fields commonly do.
        blinkFlashTime_ = QGuiApplication::styleHints()->cursorFlashTime();
        blinkTimeout_.setSingleShot(true);
        blinkTimeout_.setInterval(10000);
        connect(&blinkTimeout_, &QTimer::timeout, this,
                [] { QGuiApplication::styleHints()->setCursorFlashTime(0); });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        KeepBlinking();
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

    void focusInEvent(QFocusEvent* event) override {
        KeepBlinking();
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

    void mousePressEvent(QMouseEvent* event) override {
        KeepBlinking();
        QLineEdit::mousePressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        QLineEdit::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) owner_->Click();
    }

    // The only tab stop: Tab stays here and selects the text again.
    bool focusNextPrevChild(bool) override {
        selectAll();
        return true;
    }

private:
    void KeepBlinking() {
        QStyleHints* hints = QGuiApplication::styleHints();
        if (hints->cursorFlashTime() == 0 && blinkFlashTime_ > 0) hints->setCursorFlashTime(blinkFlashTime_);
        blinkTimeout_.start();
    }

    // The character a key press types, in the program's code page.
    static bool CharacterOf(const QKeyEvent* event, char& key) {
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

    void UserEdited() {
        if (owner_->OEMConvert()) {
            const QString now = text();
            const QString converted = ToQt(OemConvert(FromQt(now)));
            if (converted != now) {
                const int caret = cursorPosition();
                QSignalBlocker block(this);
                setText(converted);
                setCursorPosition(caret);
            }
        }
        owner_->Change();
    }

    TEdit* owner_;
    bool focusedBefore_ = false;
    int blinkFlashTime_ = 0;
    QTimer blinkTimeout_;
};

namespace {
EditWidget* FieldOf(const TEdit* e) { return static_cast<EditWidget*>(NativeWidget(e)); }
}  // namespace

TEdit::TEdit(TComponent* AOwner) : TControl(AOwner, std::make_unique<TControlImpl>(nullptr)) {
    Impl()->widget = new EditWidget(this);
    SetTabStop(true);
}

std::string TEdit::Text() const { return FromQt(FieldOf(this)->text()); }

void TEdit::SetText(const std::string& text) {
    EditWidget* field = FieldOf(this);
    const QString q = ToQt(text);
    if (field->text() == q) return;
    {
        QSignalBlocker block(field);
        field->setText(q);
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

void TEdit::Click() {
    if (OnClick) Application->Dispatch([this] { OnClick(this); });
}
