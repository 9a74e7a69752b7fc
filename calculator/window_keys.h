// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Every key of the main window, in one table: the layout binds the buttons', the link's
// and the menu item's keys from it, and --help lists it. Plain C++, no Qt.

#include <string>
#include <vector>

#include "framework/base/shortcut.h"

// Where the focus is for the keys to work. The keys with Ctrl work anywhere in the
// window; they are listed with the entry field, where the focus nearly always is.
enum class KeyPlace { EntryField, Tape };

struct WindowKey {
    TShortCut Key;
    // The component whose action the key runs and reports as its key; nullptr for a key
    // the focused field or the tape handles itself.
    const char* Component = nullptr;
};

struct WindowKeyRow {
    KeyPlace Place;
    std::vector<WindowKey> Keys;
    // The keys are a run, named by the first and the last ("0 bis 9"); otherwise they
    // are alternatives, each named.
    bool Run = false;
    // What the keys do, for --help (UTF-8).
    const char* Description;
};

// In the order --help lists them.
const std::vector<WindowKeyRow>& WindowKeys();

// The key of a component, from the table; empty for a component without one.
TShortCut KeyOfComponent(const std::string& component);

// The row's keys as a list names them: "0 bis 9", "= oder Eingabetaste",
// "F6, Umschalt+F6 oder Escape" in German ("de"), with "to" and "or" otherwise; UTF-8.
std::string KeyColumnText(const WindowKeyRow& row, const std::string& language);

// The names a document about the keys names for the row: every key, or a run's first
// and last; UTF-8.
std::vector<std::string> NamedKeys(const WindowKeyRow& row, const std::string& language);
