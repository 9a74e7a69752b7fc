// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/clipboard.h"

#include "framework/base/desktop.h"
#include "runtime/exceptions.h"

void TClipboard::SetAsText(const std::string& text) {
    if (!Desktop().SetClipboardText(text)) throw EClipboardException();
}

std::string TClipboard::AsText() const {
    std::string text;
    if (!Desktop().GetClipboardText(text)) throw EClipboardException();
    return text;
}
