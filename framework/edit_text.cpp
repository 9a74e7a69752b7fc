// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The entry field's text in the program's code page, kept beside Qt's: only the part a
// change replaced is converted, so that a key after a long pasted text costs little
// more than Qt's own work on the text.
#include <QSignalBlocker>

#include <algorithm>

#include "framework/qt/edit_widget.h"
#include "framework/qt/qt_text.h"
#include "framework/qt/text_change.h"
#include "runtime/code_page.h"

namespace {

bool HasSurrogates(QStringView text) {
    for (const QChar c : text)
        if (c.isSurrogate()) return true;
    return false;
}

}  // namespace

void EditWidget::Write(const QString& text, const std::string& bytes) {
    Hold();
    {
        QSignalBlocker block(this);
        setText(text);
    }
    shown_ = this->text();
    bytes_ = bytes;
    exact_ = true;
}

void EditWidget::TextChanged(const QString& now) {
    Hold();
    const TextChange change = ChangeBetween(shown_, now);
    const qsizetype prefix = change.position;
    const qsizetype suffix = now.size() - prefix - change.inserted;
    const QStringView inserted = QStringView(now).mid(prefix, change.inserted);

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
        bytes_.replace(static_cast<std::size_t>(prefix), static_cast<std::size_t>(change.removed), insertedBytes);
    } else {
        bytes_ = FromQt(shown);
        exact_ = !HasSurrogates(shown);
    }
    shown_ = shown;
    owner_->Change();
}
