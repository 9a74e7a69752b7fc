// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/edit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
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
#include "framework/qt/part_accessible.h"
#include "runtime/code_page.h"

void InstallEditAccessibility();

// The field's widget: it hands each typed character to OnKeyPress first, and reports
// every change of its text, whatever made it (keys, the clipboard, the context menu,
// undo, a drop, an input method, assistive tools), as one change after the OEM round
// trip. It keeps the text in the program's code page beside Qt's, and converts only
// the part a change replaced, so that a key after a long pasted text costs little
// more than Qt's own work on the text.
class EditWidget : public QLineEdit {
public:
    ~EditWidget() override;
    explicit EditWidget(TEdit* owner) : owner_(owner) {
        InstallEditAccessibility();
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

    // What a listening screen reader is told of the text: one change for one user
    // action (a key, a click, a paste), with its net effect. Qt reports each step of
    // it (the removal, the result, the blank after it); a reader that hears them one
    // by one speaks only the last, so they are held here and told as one change once
    // the action is over.
    void Hold();
    bool Holding() const { return holding_; }
    // Said once to a listening reader while the field has the focus (a new line
    // elsewhere, say), as a notification shown beside the field.
    void Notify(const QString& message);
    QString Notice() const { return notice_; }
    QRect CaretRect() const { return cursorRect(); }
    // Set while the held change is told, which passes on unheld.
    static inline bool telling_ = false;

    // A write from code: no OEM conversion and no change signal; the caller raises
    // the change. `bytes` is `text` in the program's code page.
    void Write(const QString& text, const std::string& bytes) {
        Hold();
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
        Hold();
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

    void TellHeldChange();
    void TellSoon();
    void TellNetChange();
    void TellNotice();

    TEdit* owner_;
    bool focusedBefore_ = false;
    // While a change is held: whether its telling is queued, and the text a listening
    // reader last heard of.
    bool holding_ = false;
    bool tellQueued_ = false;
    QString heardText_;
    QString notice_;
    QString pendingNotice_;
    QAccessible::Id noticeId_ = 0;
    // The text as last seen (shared with Qt's, not copied) and the same in the
    // program's code page.
    QString shown_;
    std::string bytes_;
    bool exact_ = true;
    int blinkFlashTime_ = 0;
    QTimer blinkTimeout_;
};

namespace {

bool IsTextEvent(QAccessible::Event type) {
    return type == QAccessible::TextInserted || type == QAccessible::TextRemoved ||
           type == QAccessible::TextUpdated || type == QAccessible::TextCaretMoved;
}

// The entry field's text events are held while a reader listens (see
// EditWidget::Hold); the rest go on.
bool HoldsEditEvent(QAccessibleEvent* event) {
    if (EditWidget::telling_ || !IsTextEvent(event->type()) || !ScreenReaderListens()) return false;
    auto* field = dynamic_cast<EditWidget*>(event->object());
    // A caret moved by itself (an arrow key) is told as it comes.
    if (!field || (!field->Holding() && event->type() == QAccessible::TextCaretMoved)) return false;
    field->Hold();
    return true;
}

// How a screen reader reads the field: an editable line whose text is one run of
// plain text (a reader drops a text whose attribute run is empty), its caret and
// selection.
class EditAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit EditAccessible(EditWidget* w) : QAccessibleWidget(w, QAccessible::EditableText) {}
    EditWidget* Field() const { return static_cast<EditWidget*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return Field()->text();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value) Field()->setText(text);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !Field()->isReadOnly();
        s.selectableText = true;
        s.multiLine = false;
        return s;
    }

    // Text.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !Field()->hasSelectedText()) return;
        *start = Field()->selectionStart();
        *end = *start + static_cast<int>(Field()->selectedText().size());
    }
    int selectionCount() const override { return Field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { Field()->deselect(); }
    void setSelection(int, int start, int end) override { Field()->setSelection(start, end - start); }
    int cursorPosition() const override { return Field()->cursorPosition(); }
    void setCursorPosition(int position) override { Field()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        const QString all = Field()->text();
        start = std::clamp(start, 0, static_cast<int>(all.size()));
        end = end < 0 ? static_cast<int>(all.size()) : std::clamp(end, start, static_cast<int>(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Field()->text().size()); }
    QRect characterRect(int offset) const override {
        // Measured from the caret, which Qt places: as wide as the character.
        EditWidget* f = Field();
        const QString all = f->text();
        if (offset < 0 || offset >= all.size()) return QRect();
        const QFontMetrics fm = f->fontMetrics();
        const int caret = f->cursorPosition();
        int x = f->CaretRect().center().x();
        if (offset >= caret)
            x += fm.horizontalAdvance(all.mid(caret, offset - caret));
        else
            x -= fm.horizontalAdvance(all.mid(offset, caret - offset));
        const QRect r(x, f->CaretRect().top(), fm.horizontalAdvance(all.at(offset)), f->CaretRect().height());
        return QRect(f->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Field()->cursorPositionAt(Field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int end) override { Field()->setCursorPosition(end); }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        // The whole text is one run of plain text.
        const int count = characterCount();
        *startOffset = 0;
        *endOffset = count;
        if (offset < 0 || offset > count) *startOffset = *endOffset = -1;
        return QString();
    }

    // Editable text.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        QString all = Field()->text();
        start = std::clamp(start, 0, static_cast<int>(all.size()));
        end = std::clamp(end, start, static_cast<int>(all.size()));
        all.replace(start, end - start, text);
        // As Qt's own line edit does: the caret goes to the end, as after any write.
        Field()->setText(all);
    }
};

// A notice the field gives: a notification a reader speaks when it is shown.
class NoticeAccessible : public PartAccessible<EditWidget> {
public:
    explicit NoticeAccessible(EditWidget* field) : PartAccessible(field) {}
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && Widget() ? Widget()->Notice() : QString();
    }
    QRect rect() const override {
        return Widget() ? QRect(Widget()->mapToGlobal(QPoint(0, 0)), Widget()->size()) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
};

QAccessibleInterface* EditAccessibleFactory(const QString&, QObject* object) {
    if (auto* w = dynamic_cast<EditWidget*>(object)) return new EditAccessible(w);
    return nullptr;
}

}  // namespace

void InstallEditAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&EditAccessibleFactory);
        AddAccessibilityEventFilter(&HoldsEditEvent);
        return true;
    }();
    (void)installed;
}

// From the first change of an action on: the text the reader knew before it.
void EditWidget::Hold() {
    if (holding_ || !ScreenReaderListens()) return;
    holding_ = true;
    heardText_ = shown_;
    TellSoon();
}

// Once the action is over: events posted now are handled after it.
void EditWidget::TellSoon() {
    if (tellQueued_) return;
    tellQueued_ = true;
    QMetaObject::invokeMethod(this, [this] { TellHeldChange(); }, Qt::QueuedConnection);
}

void EditWidget::TellHeldChange() {
    tellQueued_ = false;
    if (holding_) TellNetChange();
    if (!pendingNotice_.isEmpty()) TellNotice();
}

void EditWidget::TellNetChange() {
    holding_ = false;
    const QString& was = heardText_;
    const QString now = text();
    qsizetype prefix = 0;
    const qsizetype shorter = std::min(was.size(), now.size());
    while (prefix < shorter && was[prefix] == now[prefix]) ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && was[was.size() - 1 - suffix] == now[now.size() - 1 - suffix]) ++suffix;
    const QString removed = was.mid(prefix, was.size() - prefix - suffix);
    const QString inserted = now.mid(prefix, now.size() - prefix - suffix);
    const int position = static_cast<int>(prefix);
    telling_ = true;
    if (removed.isEmpty() && inserted.isEmpty()) {
        QAccessibleTextCursorEvent caret(this, cursorPosition());
        Announce(&caret);
    } else if (removed.isEmpty()) {
        QAccessibleTextInsertEvent change(this, position, inserted);
        change.setCursorPosition(cursorPosition());
        Announce(&change);
    } else if (inserted.isEmpty()) {
        QAccessibleTextRemoveEvent change(this, position, removed);
        change.setCursorPosition(cursorPosition());
        Announce(&change);
    } else {
        QAccessibleTextUpdateEvent change(this, position, removed, inserted);
        change.setCursorPosition(cursorPosition());
        Announce(&change);
    }
    telling_ = false;
    heardText_.clear();
}

// After the text: the notice is what the action did besides.
void EditWidget::TellNotice() {
    notice_ = pendingNotice_;
    pendingNotice_.clear();
    if (!noticeId_) noticeId_ = QAccessible::registerAccessibleInterface(new NoticeAccessible(this));
    QAccessibleEvent shown(QAccessible::accessibleInterface(noticeId_), QAccessible::ObjectShow);
    Announce(&shown);
}

EditWidget::~EditWidget() {
    if (noticeId_) QAccessible::deleteAccessibleInterface(noticeId_);
}

void EditWidget::Notify(const QString& message) {
    if (!ScreenReaderListens() || !hasFocus()) return;
    pendingNotice_ = pendingNotice_.isEmpty() ? message : pendingNotice_ + QStringLiteral(", ") + message;
    TellSoon();
}

void NotifyReader(const QString& message) {
    if (auto* field = dynamic_cast<EditWidget*>(QApplication::focusWidget())) field->Notify(message);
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
