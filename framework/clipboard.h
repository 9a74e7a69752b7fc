// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The desktop's clipboard, for plain text.

#include <string>

#include "framework/base/classes.h"

class TClipboard : public TObject {
public:
    // Replaces whatever the clipboard holds, in any format, by this text. Throws
    // EClipboardException when the clipboard cannot be opened.
    void SetAsText(const std::string& text);
    std::string AsText() const;
};
