// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/qt/desktop_services.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QUrl>

#include "framework/qt/impl.h"

namespace {

class TDesktopServices final : public TDesktop {
public:
    int OpenWithDesktop(const ShellRequest& request) override {
        if (request.Verb != "open" || request.File.empty()) return kShellNoAssociation;
        const QString target = ToQt(request.File);
        QUrl url(target, QUrl::StrictMode);
        // A name without a scheme is a file, and so is one whose "scheme" is a single
        // letter: the shell reads "C:\Notes.txt" as a path on drive C, and no address
        // scheme is one letter long, so a name like "a:b.txt" is looked up as a file
        // rather than handed over as an address the desktop cannot open.
        if (url.scheme().isEmpty() || url.scheme().size() == 1) {
            const QFileInfo info(target);
            if (!info.exists()) return kShellFileNotFound;
            url = QUrl::fromLocalFile(info.absoluteFilePath());
        }
        return QDesktopServices::openUrl(url) ? kShellSucceeded : kShellNoAssociation;
    }

    bool SetClipboardText(const std::string& text) override {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard) return false;
        clipboard->setText(ToQt(text), QClipboard::Clipboard);
        return true;
    }

    bool GetClipboardText(std::string& text) override {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard) return false;
        text = FromQt(clipboard->text(QClipboard::Clipboard));
        return true;
    }

    void ShowErrorBox(std::uintptr_t ownerWindow, const std::string& title, const std::string& text) override {
        QWidget* owner = ownerWindow ? QWidget::find(static_cast<WId>(ownerWindow)) : nullptr;
        QMessageBox box(QMessageBox::Critical, ToQt(title), ToQt(text), QMessageBox::Ok, owner);
        box.exec();
        // The window the box was over takes the keyboard back, with the focus where it
        // was, also where no window manager hands the activation back on its own.
        if (QPointer<QWidget> window = owner ? owner->window() : nullptr; window && window->isVisible())
            window->activateWindow();
    }
};

}  // namespace

TDesktop& ToolkitDesktop() {
    static TDesktopServices desktop;
    return desktop;
}
