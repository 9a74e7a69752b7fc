// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Every way text reaches an entry field, as one table of actions on the real widget:
// keys, the field's own context menu, drag and drop, an input method and a screen
// reader's editing. Each layer's tests run every action and compare with their own
// results (the framework: the text and its changes; the calculator: the display, the
// operand and the tape), looked up by the action's name.

#include <QString>
#include <QtCore/qnamespace.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class QAccessibleEditableTextInterface;
class QLineEdit;

struct TextPath {
    const char* name;
    // On the field reading "12" with the caret at its end.
    std::function<void(QLineEdit*)> act;
};

const std::vector<TextPath>& TextPaths();  // name the cases with NamedCaseName

// A layer's row of results for the action named `path` (rows with a member `path`);
// nullptr when the layer has none, which its test reports.
template <class Row, std::size_t N>
const Row* ResultFor(const Row (&rows)[N], const char* path) {
    for (const Row& row : rows)
        if (std::string(row.path) == path) return &row;
    return nullptr;
}

// A key with modifiers, pressed and released on the field.
void Key(QLineEdit* field, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Chooses the entry of the field's own context menu with this caption (without its "&"
// and shortcut), as a click on it would; fails the test when it is missing or disabled.
void ChooseFromContextMenu(QLineEdit* field, const char* caption);
// A dead key composing, then the input method committing `text`.
void ComposeAndCommit(QLineEdit* field, const QString& text);
// The input method committing `text` straight away.
void Commit(QLineEdit* field, const QString& text);
// The field's editable text as a screen reader reaches it.
QAccessibleEditableTextInterface* EditableText(QLineEdit* field);
// A screen reader setting the field's whole value.
void SetAccessibleValue(QLineEdit* field, const QString& text);
