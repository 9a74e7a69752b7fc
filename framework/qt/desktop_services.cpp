// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/qt/desktop_services.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>
#include <QUrl>

#include "framework/qt/qt_text.h"

namespace {

// A message box is as wide as its text and buttons; a short text leaves its title bar too
// narrow for the title, the window icon and the buttons the window manager puts beside
// it, and the title is cut. The box keeps room for all of them: the title in the
// desktop's title font, bold as title bars draw it, and a square as high as a line of it
// for each of the other four (the icon; minimise, maximise, close), with two more for
// the gaps between them.
constexpr int kTitleBarSquares = 6;

void MakeRoomForTheTitle(QMessageBox& box) {
    QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    title.setBold(true);
    const QFontMetrics metrics(title);
    const int width = metrics.horizontalAdvance(box.windowTitle()) + kTitleBarSquares * metrics.height();
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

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
        MakeRoomForTheTitle(box);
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
