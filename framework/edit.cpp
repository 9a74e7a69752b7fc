#include "framework/edit.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyleHints>
#include <QTimer>

#include <algorithm>
#include <limits>

#include "framework/forms.h"
#include "framework/qt/impl.h"
#include "runtime/code_page.h"

// The field's widget: it hands each typed character to OnKeyPress first, and reports
// every change of its text, whatever made it (keys, the clipboard, the context menu,
// undo, a drop, an input method, assistive tools), as one change after the OEM round
// trip. It keeps the text in the program's code page beside Qt's, and converts only
// the part a change replaced, so that a key after a long pasted text costs little
// more than Qt's own work on the text.
class EditWidget : public QLineEdit {
public:
    explicit EditWidget(TEdit* owner) : owner_(owner) {
        setMaxLength(std::numeric_limits<int>::max());
        // The font without shaping is set with the field's own font (FontChange) or,
        // failing that, before it is first shown (Polish): set now, it would lay the
        // text out once more in a font the field is about to lose.
        connect(this, &QLineEdit::textChanged, this, [this](const QString& now) { TextChanged(now); });
        // The caret stops blinking (and the program stops waking up for it) once the
        // user has left the field alone for a while, as desktop fields commonly do.
        blinkFlashTime_ = QGuiApplication::styleHints()->cursorFlashTime();
        blinkTimeout_.setSingleShot(true);
        blinkTimeout_.setInterval(10000);
        connect(&blinkTimeout_, &QTimer::timeout, this,
                [] { QGuiApplication::styleHints()->setCursorFlashTime(0); });
    }

    // The text in the program's code page.
    const std::string& Bytes() const { return bytes_; }
    // Whether Bytes() is the text character for character (no surrogate pairs, each of
    // which becomes one byte).
    bool BytesExact() const { return exact_; }

    // A write from code: no OEM conversion and no change signal; the caller raises
    // the change. `bytes` is `text` in the program's code page.
    void Write(const QString& text, const std::string& bytes) {
        {
            QSignalBlocker block(this);
            setText(text);
        }
        shown_ = this->text();
        bytes_ = bytes;
        exact_ = true;
    }

protected:
    void changeEvent(QEvent* event) override {
        QLineEdit::changeEvent(event);
        if (event->type() == QEvent::FontChange) PreferNoShaping();
    }

    bool event(QEvent* event) override {
        if (event->type() == QEvent::Polish) PreferNoShaping();
        return QLineEdit::event(event);
    }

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

    // The field's text is Latin (the OEM code page has nothing else), which needs no
    // shaping; without it Qt lays out a long text several times faster.
    void PreferNoShaping() {
        QFont f = font();
        if (f.styleStrategy() & QFont::PreferNoShaping) return;
        f.setStyleStrategy(static_cast<QFont::StyleStrategy>(f.styleStrategy() | QFont::PreferNoShaping));
        setFont(f);
    }

    static bool HasSurrogates(QStringView text) {
        for (const QChar c : text)
            if (c.isSurrogate()) return true;
        return false;
    }

    // Every change of the text, from Qt; writes from code arrive with signals blocked.
    void TextChanged(const QString& now) {
        // The part of the text the change replaced: what lies between the common
        // beginning and the common end of the old and the new text.
        const qsizetype oldSize = shown_.size();
        const qsizetype newSize = now.size();
        const qsizetype shorter = std::min(oldSize, newSize);
        const QChar* oldData = shown_.constData();
        const QChar* newData = now.constData();
        qsizetype prefix = 0;
        while (prefix < shorter && oldData[prefix] == newData[prefix]) ++prefix;
        qsizetype suffix = 0;
        while (suffix < shorter - prefix && oldData[oldSize - 1 - suffix] == newData[newSize - 1 - suffix]) ++suffix;
        const qsizetype removed = oldSize - prefix - suffix;
        const QStringView inserted = QStringView(now).mid(prefix, newSize - prefix - suffix);

        std::string insertedBytes = FromQt(inserted.toString());
        QString shown = now;
        QStringView shownInserted = inserted;
        if (owner_->OEMConvert()) {
            insertedBytes = OemConvert(insertedBytes);
            const QString converted = ToQt(insertedBytes);
            if (converted != inserted) {
                // Characters the code page lacks: the field shows what the program holds.
                qsizetype caret = cursorPosition();
                if (caret >= prefix + inserted.size())
                    caret -= inserted.size() - converted.size();
                else if (caret > prefix)
                    caret = prefix + std::min(caret - prefix, converted.size());
                shown = now.left(prefix) + converted + now.right(suffix);
                shownInserted = QStringView(shown).mid(prefix, converted.size());
                QSignalBlocker block(this);
                setText(shown);
                setCursorPosition(static_cast<int>(caret));
            }
        }
        if (exact_ && !HasSurrogates(shownInserted)) {
            bytes_.replace(static_cast<std::size_t>(prefix), static_cast<std::size_t>(removed), insertedBytes);
        } else {
            bytes_ = FromQt(shown);
            exact_ = !HasSurrogates(shown);
        }
        shown_ = shown;
        owner_->Change();
    }

    TEdit* owner_;
    bool focusedBefore_ = false;
    // The text as last seen (shared with Qt's, not copied) and the same in the
    // program's code page.
    QString shown_;
    std::string bytes_;
    bool exact_ = true;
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

void TEdit::Click() {
    if (OnClick) Application->Dispatch([this] { OnClick(this); });
}
