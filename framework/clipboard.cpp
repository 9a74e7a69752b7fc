#include "framework/clipboard.h"

#include "framework/system_services.h"
#include "runtime/exceptions.h"

void TClipboard::SetAsText(const std::string& text) {
    if (!SystemServices().SetClipboardText(text)) throw EClipboardException();
}

std::string TClipboard::AsText() const {
    std::string text;
    if (!SystemServices().GetClipboardText(text)) throw EClipboardException();
    return text;
}
