// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/text_paths.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <memory>

#include "tests/support/gui_test_support.h"

void Key(QLineEdit* field, int key, Qt::KeyboardModifiers modifiers) {
    // The key is passed as an int and cast back, so callers hand in Qt::Key values; keyClick
    // presses and then releases it.
    QTest::keyClick(field, static_cast<Qt::Key>(key), modifiers);
}

void ChooseFromContextMenu(QLineEdit* field, const char* caption) {
    // The menu is built fresh on each call and handed to the caller, so the unique_ptr deletes it
    // when this function returns.
    std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    for (QAction* a : menu->actions()) {
        // Mnemonic ampersands and everything after the tab (the shortcut text) are left out, so
        // "&Rückgängig\tCtrl+Z" compares as "Rückgängig"; the German captions in the table match
        // only a menu that shows German text.
        if (a->text().remove('&').section('\t', 0, 0) != QString::fromUtf8(caption)) continue;
        // A failed ASSERT returns from this helper only, so the action that called it goes on with
        // its next step.
        ASSERT_TRUE(a->isEnabled()) << caption;
        a->trigger();
        return;
    }
    FAIL() << "no " << caption << " in the context menu";
}

void Commit(QLineEdit* field, const QString& text) {
    // An event with only a commit string and no composing text inserts the text at the caret, as
    // an input method does once it has finished.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(field, &commit);
}

void ComposeAndCommit(QLineEdit* field, const QString& text) {
    // The first event sets "¨" as composing text with no attributes, as a pending dead key would;
    // the commit that follows ends that composition.
    QInputMethodEvent compose(QString::fromUtf8("\u00A8"), {});  // a dead key, composing
    QApplication::sendEvent(field, &compose);
    Commit(field, text);
}

QAccessibleEditableTextInterface* EditableText(QLineEdit* field) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(field);
    // This is nullptr when the field has no accessible interface or that interface offers no
    // editable text.
    return iface ? iface->editableTextInterface() : nullptr;
}

void SetAccessibleValue(QLineEdit* field, const QString& text) {
    QAccessible::queryAccessibleInterface(field)->setText(QAccessible::Value, text);
}

const std::vector<TextPath>& TextPaths() {
    // The table is built once, on the first call, and the returned reference stays valid for the
    // rest of the program.
    static const std::vector<TextPath> paths = {
        {"typing", [](QLineEdit* f) { QTest::keyClick(f, '3'); }},
        {"Backspace", [](QLineEdit* f) { Key(f, Qt::Key_Backspace); }},
        {"Delete",
         [](QLineEdit* f) {
             // The caret moves to the start without selecting anything, so Delete removes the "1"
             // instead of finding nothing after the end.
             f->home(false);
             Key(f, Qt::Key_Delete);
         }},
        {"Ctrl+V",
         [](QLineEdit* f) {
             // The clipboard gets known content first, which also overwrites whatever it held
             // before.
             QApplication::clipboard()->setText("4.5");
             Key(f, Qt::Key_V, Qt::ControlModifier);
         }},
        {"Shift+Insert",
         [](QLineEdit* f) {
             QApplication::clipboard()->setText("6");
             Key(f, Qt::Key_Insert, Qt::ShiftModifier);
         }},
        {"Ctrl+Z",
         [](QLineEdit* f) {
             // The Backspace gives the undo something to take back.
             Key(f, Qt::Key_Backspace);
             Key(f, Qt::Key_Z, Qt::ControlModifier);
         }},
        {"Ctrl+Shift+Z",
         [](QLineEdit* f) {
             Key(f, Qt::Key_Backspace);
             Key(f, Qt::Key_Z, Qt::ControlModifier);
             // Redo after the undo, so the Backspace is applied again.
             Key(f, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
         }},
        {"menu Rueckgaengig",
         [](QLineEdit* f) {
             Key(f, Qt::Key_Backspace);
             ChooseFromContextMenu(f, "R\u00FCckg\u00E4ngig");
         }},
        {"menu Wiederherstellen",
         [](QLineEdit* f) {
             Key(f, Qt::Key_Backspace);
             ChooseFromContextMenu(f, "R\u00FCckg\u00E4ngig");
             ChooseFromContextMenu(f, "Wiederherstellen");
         }},
        {"menu Ausschneiden",
         [](QLineEdit* f) {
             // Selecting "1" is what enables Ausschneiden; without a selection, the enabled check
             // in ChooseFromContextMenu would fail.
             f->setSelection(0, 1);
             ChooseFromContextMenu(f, "Ausschneiden");
         }},
        {"menu Einfuegen",
         [](QLineEdit* f) {
             QApplication::clipboard()->setText("7");
             ChooseFromContextMenu(f, "Einf\u00FCgen");
         }},
        {"menu Loeschen",
         [](QLineEdit* f) {
             // This selects the "2", the one character that Löschen then removes.
             f->setSelection(1, 1);
             ChooseFromContextMenu(f, "L\u00F6schen");
         }},
        {"drop", [](QLineEdit* f) { Drop(f, "8", QPoint(f->width() - 4, f->height() / 2)); }},
        {"input method", [](QLineEdit* f) { Commit(f, "9"); }},
        {"input method umlaut", [](QLineEdit* f) { Commit(f, QString::fromUtf8("\u00E4")); }},
        {"dead key", [](QLineEdit* f) { ComposeAndCommit(f, QString::fromUtf8("\u00E4")); }},
        {"accessible value", [](QLineEdit* f) { SetAccessibleValue(f, "3.25"); }},
        {"accessible insert", [](QLineEdit* f) { EditableText(f)->insertText(0, "-"); }},
        {"accessible replace", [](QLineEdit* f) { EditableText(f)->replaceText(1, 2, "5"); }},
        {"accessible delete", [](QLineEdit* f) { EditableText(f)->deleteText(0, 1); }},
    };
    return paths;
}
