// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// How a screen reader sees the entry field and what it is told of it: the field's text,
// caret and selection, its changes held and told as one per action, and the notices
// the field gives of what happened elsewhere.
#include <QAccessibleWidget>
#include <QApplication>

#include "framework/qt/accessibility/part_accessible.h"
#include "framework/qt/accessibility/readers.h"
#include "framework/qt/accessibility/text_boundaries.h"
#include "framework/qt/accessibility/text_extents.h"
#include "framework/qt/edit_widget.h"
#include "framework/qt/text_change.h"

namespace {

bool IsTextEvent(QAccessible::Event type) {
    return type == QAccessible::TextInserted || type == QAccessible::TextRemoved || type == QAccessible::TextUpdated ||
           type == QAccessible::TextCaretMoved;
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
// selection. Every offset is clamped to the text, and the pieces of the text are found
// without the toolkit's own search, which loops for ever at the end of the text.
class EditAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface,
                       public RangeBoxInterface {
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
        if (t == QAccessible::Value && AssistiveActionAllowed(Field())) Field()->setText(text);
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
    void setSelection(int, int start, int end) override {
        const TextRange range = ClampedRange(start, end, characterCount());
        Field()->setSelection(range.start, range.end - range.start);
    }
    int cursorPosition() const override { return Field()->cursorPosition(); }
    void setCursorPosition(int position) override {
        Field()->setCursorPosition(ClampedOffset(position, characterCount()));
    }
    QString text(int start, int end) const override {
        const QString all = Field()->text();
        const TextRange range = ClampedRange(start, end, static_cast<int>(all.size()));
        return all.mid(range.start, range.end - range.start);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        return TextBeforeOffset(Field()->text(), offset, type, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        return TextAtOffset(Field()->text(), offset, type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        return TextAfterOffset(Field()->text(), offset, type, start, end);
    }
    int characterCount() const override { return static_cast<int>(Field()->text().size()); }
    QRect characterRect(int offset) const override {
        if (offset < 0 || offset >= characterCount()) return QRect();
        return CharacterBox(Line(), offset).translated(Field()->mapToGlobal(QPoint(0, 0)));
    }
    QRect rangeRect(int start, int end) const override {
        // A range of boxes of no size at all is no box, wherever they stand.
        const QRect box = RangeBox(Line(), start, end);
        return box.isNull() ? box : box.translated(Field()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Field()->cursorPositionAt(Field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int end) override { setCursorPosition(end); }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        // The whole text is one run of plain text.
        const int count = characterCount();
        *startOffset = 0;
        *endOffset = count;
        if (offset < 0 || offset > count) *startOffset = *endOffset = -1;
        return QString();
    }

    // Editable text, as typing would edit it: not while a modal box blocks the window.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        if (!AssistiveActionAllowed(Field())) return;
        QString all = Field()->text();
        const TextRange range = ClampedRange(start, end, static_cast<int>(all.size()));
        all.replace(range.start, range.end - range.start, text);
        // As Qt's own line edit does: the caret goes to the end, as after any write.
        Field()->setText(all);
    }

private:
    // The field's line for the boxes of its characters, measured from the caret, which
    // Qt places.
    CaretLine Line() const {
        EditWidget* f = Field();
        return {f->text(), f->font(), f->cursorPosition(), f->CaretRect()};
    }
};

// A notice the field gives: a notification a reader presents when it is shown, made
// new for each notice, as readers read one. It has no name and one child, a label
// holding the text: a reader speaks the notification's labels, and shows them on a
// braille display for a while (one with a name and no label flashes an empty
// display); and a reader that keeps an object's name from the first time it read it
// would say the first notice again and again if the object were the same.
class NoticeAccessible : public PartAccessible<EditWidget> {
public:
    NoticeAccessible(EditWidget* field, const QString& text);
    // Lets go of the label, before the notice goes: a bridge told of the label's end
    // asks for its parent.
    void DropLabel();
    QString text(QAccessible::Text) const override { return QString(); }
    QRect rect() const override {
        return Widget() ? QRect(Widget()->mapToGlobal(QPoint(0, 0)), Widget()->size()) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    QAccessibleInterface* child(int index) const override;
    int childCount() const override { return label_ ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QAccessible::Id label_ = 0;
};

// The notice's text: a label, shown where the notice is.
class NoticeLabelAccessible : public QAccessibleInterface {
public:
    NoticeLabelAccessible(NoticeAccessible* notice, const QString& text) : notice_(notice), text_(text) {}
    bool isValid() const override { return notice_->isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return notice_->window(); }
    QAccessibleInterface* parent() const override { return notice_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? text_ : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return notice_->rect(); }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override { return {}; }

private:
    NoticeAccessible* notice_;  // which lets go of the label before it goes
    QString text_;
};

NoticeAccessible::NoticeAccessible(EditWidget* field, const QString& text) : PartAccessible(field) {
    label_ = QAccessible::registerAccessibleInterface(new NoticeLabelAccessible(this, text));
}

void NoticeAccessible::DropLabel() {
    if (label_) QAccessible::deleteAccessibleInterface(label_);
    label_ = 0;
}

QAccessibleInterface* NoticeAccessible::child(int index) const {
    return index == 0 && label_ ? QAccessible::accessibleInterface(label_) : nullptr;
}

int NoticeAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return child && label_ && child == QAccessible::accessibleInterface(label_) ? 0 : -1;
}

QAccessibleInterface* EditAccessibleFactory(const QString&, QObject* object) {
    if (auto* w = dynamic_cast<EditWidget*>(object)) return new EditAccessible(w);
    return nullptr;
}

}  // namespace

void InstallEditAccessibility() {
    InstallAccessibleFactory(&EditAccessibleFactory);
    AddAccessibilityEventFilter(&HoldsEditEvent);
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
    QMetaObject::invokeMethod(
        this, [this] { TellHeldChange(); }, Qt::QueuedConnection);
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
    const TextChange change = ChangeBetween(was, now);
    const QString removed = was.mid(change.position, change.removed);
    const QString inserted = now.mid(change.position, change.inserted);
    const int position = static_cast<int>(change.position);
    telling_ = true;
    if (removed.isEmpty() && inserted.isEmpty()) {
        QAccessibleTextCursorEvent caret(this, cursorPosition());
        Announce(&caret);
    } else if (removed.isEmpty()) {
        QAccessibleTextInsertEvent event(this, position, inserted);
        event.setCursorPosition(cursorPosition());
        Announce(&event);
    } else if (inserted.isEmpty()) {
        QAccessibleTextRemoveEvent event(this, position, removed);
        event.setCursorPosition(cursorPosition());
        Announce(&event);
    } else {
        QAccessibleTextUpdateEvent event(this, position, removed, inserted);
        event.setCursorPosition(cursorPosition());
        Announce(&event);
    }
    telling_ = false;
    heardText_.clear();
}

// After the text: the notice is what the action did besides. The notice before it
// stays until the next one, for a reader still reading it.
void EditWidget::TellNotice() {
    DropNotice(lastNoticeId_);
    lastNoticeId_ = noticeId_;
    noticeId_ = QAccessible::registerAccessibleInterface(new NoticeAccessible(this, pendingNotice_));
    pendingNotice_.clear();
    QAccessibleEvent shown(QAccessible::accessibleInterface(noticeId_), QAccessible::ObjectShow);
    Announce(&shown);
}

// The label first, then the notice.
void EditWidget::DropNotice(QAccessible::Id& id) {
    if (!id) return;
    if (auto* notice = static_cast<NoticeAccessible*>(QAccessible::accessibleInterface(id))) notice->DropLabel();
    QAccessible::deleteAccessibleInterface(id);
    id = 0;
}

EditWidget::~EditWidget() {
    DropNotice(lastNoticeId_);
    DropNotice(noticeId_);
}

void EditWidget::Notify(const QString& message) {
    if (!ScreenReaderListens() || !hasFocus()) return;
    pendingNotice_ = pendingNotice_.isEmpty() ? message : pendingNotice_ + QStringLiteral(", ") + message;
    TellSoon();
}

void NotifyReader(const QString& message) {
    if (auto* field = dynamic_cast<EditWidget*>(QApplication::focusWidget())) field->Notify(message);
}
