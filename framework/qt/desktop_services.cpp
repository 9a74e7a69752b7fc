// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/qt/desktop_services.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QUrl>

#include "framework/forms.h"
#include "framework/qt/impl.h"

namespace {

// ShellExecuteA's results: above 32 is success.
constexpr int kSucceeded = 42;
constexpr int kFileNotFound = 2;
constexpr int kNoAssociation = 31;

class TDesktopServices final : public TPlatformServices {
public:
    int OpenWithDesktop(const ShellRequest& request) override {
        if (request.Verb != "open" || request.File.empty()) return kNoAssociation;
        const QString target = ToQt(request.File);
        QUrl url(target, QUrl::StrictMode);
        if (url.scheme().isEmpty() || url.scheme().size() == 1) {
            const QFileInfo info(target);
            if (!info.exists()) return kFileNotFound;
            url = QUrl::fromLocalFile(info.absoluteFilePath());
        }
        return QDesktopServices::openUrl(url) ? kSucceeded : kNoAssociation;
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

    void ShowErrorBox(TForm* owner, const std::string& title, const std::string& text) override {
        QMessageBox box(QMessageBox::Critical, ToQt(title), ToQt(text), QMessageBox::Ok,
                        owner ? NativeWidget(owner) : nullptr);
        box.exec();
    }
};

}  // namespace

TSystemServices& DesktopServices() {
    static TDesktopServices desktop;
    return desktop;
}
