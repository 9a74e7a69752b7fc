#include "framework/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "framework/qt/impl.h"
#include "runtime/exceptions.h"

namespace {
std::function<bool()> openCheck;
}

void SetClipboardOpenCheck(std::function<bool()> check) { openCheck = std::move(check); }

void TClipboard::SetAsText(const std::string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || (openCheck && !openCheck())) throw EClipboardException();
    clipboard->setText(ToQt(text), QClipboard::Clipboard);
}

std::string TClipboard::AsText() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) throw EClipboardException();
    return FromQt(clipboard->text(QClipboard::Clipboard));
}
