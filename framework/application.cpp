// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/application.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <new>

#include "framework/base/desktop.h"
#include "framework/qt/resource_image.h"
#include "runtime/exceptions.h"

TApplication* Application = nullptr;

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() {
    if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {}

void TApplication::SetDesktopIdentity(const std::string& desktopFileName, const char* iconResource) {
    QGuiApplication::setDesktopFileName(QString::fromStdString(desktopFileName));
    const QImage image = ResourceImage(iconResource);
    // Every size a desktop asks for (title bar, task bar, switcher), so none of them has
    // to scale the icon itself; whole enlargements stay pixel for pixel.
    QIcon windowIcon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const bool whole = !image.isNull() && size % image.width() == 0;
        // Kept in the format the window system takes the icon in (the icon is opaque, so
        // the pixels are the same), so that it is not converted again for every window.
        windowIcon.addPixmap(QPixmap::fromImage(
            image.scaled(size, size, Qt::IgnoreAspectRatio, whole ? Qt::FastTransformation : Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_ARGB32),
            Qt::NoFormatConversion));
    }
    QGuiApplication::setWindowIcon(windowIcon);
}

int TApplication::Run() {
    if (!mainWindow_) return 0;
    mainWindow_->Show();
    return QApplication::exec();
}

void TApplication::Forget(const TMainWindow* window) {
    if (window != mainWindow_) return;
    mainWindow_ = nullptr;
    mainForm_ = nullptr;
}

bool TApplication::Dispatch(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const Exception& e) {
        ShowException(e);
    } catch (const std::bad_alloc&) {
        ShowException(EOutOfMemory());
    } catch (const std::exception& e) {
        ShowException(Exception(e.what()));
    }
    return false;
}

std::string TApplication::MessageWithFullStop(const std::string& text) {
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') return text + ".";
    return text;
}

void TApplication::ShowException(const Exception& error) {
    // One error box at a time: an error raised while one is open (by a timer, say) is
    // not stacked over it, box upon box.
    static bool showing = false;
    if (showing) return;
    struct Showing {
        Showing() { showing = true; }
        ~Showing() { showing = false; }
    } scope;
    const std::string text = MessageWithFullStop(error.Message());
    Desktop().ShowErrorBox(mainWindow_ ? mainWindow_->Handle() : 0, title_, text);
}
