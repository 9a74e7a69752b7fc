#pragma once
// The desktop's clipboard, for plain text.

#include <functional>
#include <string>

#include "framework/classes.h"

class TClipboard : public TObject {
public:
    // Replaces whatever the clipboard holds, in any format, by this text. Throws
    // EClipboardException when the clipboard cannot be opened.
    void SetAsText(const std::string& text);
    std::string AsText() const;
};

// Test seam: when set, it is asked before the clipboard is opened; returning false
// makes the open fail.
void SetClipboardOpenCheck(std::function<bool()> check);
