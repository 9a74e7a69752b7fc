// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the framework: the entry field's widget. The widget holds the state of its
// four jobs; their code is one job a file: the keys and the focus (edit.cpp), the text in
// the program's code page beside Qt's (edit_text.cpp), what a screen reader is told of
// it and may do with it (accessibility/edit_accessible.cpp), and the caret's blink
// (qt/caret_blink.h and .cpp).

#include <QAccessible>
#include <QLineEdit>
#include <QString>

#include <string>

#include "framework/edit.h"
#include "framework/qt/caret_blink.h"

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;

// The field's widget: it hands each typed character to OnKeyPress first, and reports
// every change of its text, whatever made it (keys, the clipboard, the context menu,
// undo, a drop, an input method, assistive tools), as one change after the OEM round
// trip.
class EditWidget : public QLineEdit {
public:
    explicit EditWidget(TEdit* owner);
    ~EditWidget() override;

    // The text in the program's code page.
    const std::string& Bytes() const { return bytes_; }
    // Whether Bytes() is the text character for character (no surrogate pairs, each of
    // which becomes one byte).
    bool BytesExact() const { return exact_; }
    // A write from code: no OEM conversion and no change signal; the caller raises
    // the change. `bytes` is `text` in the program's code page.
    void Write(const QString& text, const std::string& bytes);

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
    QRect CaretRect() const { return cursorRect(); }
    // Set while the held change is told, which passes on unheld.
    static inline bool telling_ = false;

protected:
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The only tab stop: Tab stays here and selects the text again.
    bool focusNextPrevChild(bool) override;

private:
    static bool CharacterOf(const QKeyEvent* event, char& key);
    void PreferNoShaping();
    // Every change of the text, from Qt; writes from code arrive with signals blocked.
    void TextChanged(const QString& now);

    void TellSoon();
    void TellHeldChange();
    void TellNetChange();
    void TellNotice();
    void DropNotice(QAccessible::Id& id);

    TEdit* owner_;
    bool focusedBefore_ = false;
    // While a change is held: whether its telling is queued, and the text a listening
    // reader last heard of.
    bool holding_ = false;
    bool tellQueued_ = false;
    QString heardText_;
    QString pendingNotice_;
    // The notice last shown, and the one before it.
    QAccessible::Id noticeId_ = 0;
    QAccessible::Id lastNoticeId_ = 0;
    // The text as last seen (shared with Qt's, not copied) and the same in the
    // program's code page.
    QString shown_;
    std::string bytes_;
    bool exact_ = true;
    CaretBlink blink_{this};
};

// Installs, once, how readers see the field (accessibility/edit_accessible.cpp).
void InstallEditAccessibility();
