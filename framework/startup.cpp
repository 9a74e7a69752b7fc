// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/startup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "framework/application.h"
#include "framework/desktop.h"
#include "framework/qt/desktop_services.h"
#include "framework/qt/impl.h"
#include "framework/qt/program_style.h"
#include "framework/service_slot.h"
#include "framework/shortcut.h"
#include "framework/toolkit_options.h"
#include "runtime/regional_settings.h"

namespace {

QApplication* qtApp = nullptr;
// The desktop in use before the toolkit's, given back when the framework ends.
TDesktop* desktopBefore = nullptr;

}  // namespace

namespace {

// What is said when the toolkit cannot start on the desktop that was named, and who
// handled the toolkit's messages before its start.
std::string unopenedDesktopAdvice;
QtMessageHandler messagesBefore = nullptr;

// The toolkit ends a start on a display it cannot open, or a platform that cannot
// start, in a fatal message and an abort: the desktop is missing as surely as when none
// is named, and the program says so alike and ends with status 1.
void EndWhenNoPlatformStarts(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg && message.contains(QLatin1String("platform plugin"))) {
        std::fputs(unopenedDesktopAdvice.c_str(), stderr);
        // The toolkit's list of the platforms there are helps with a mistyped one; its
        // advice to reinstall does not.
        const qsizetype available = message.indexOf(QLatin1String("Available platform plugins"));
        if (available >= 0) std::fprintf(stderr, "%s\n", message.mid(available).trimmed().toLocal8Bit().constData());
        std::fflush(stderr);
        _exit(1);
    }
    messagesBefore(type, context, message);
}

}  // namespace

bool InitFramework(int& argc, char** argv, const FrameworkSettings& settings) {
    // A platform or display named on the command line is as good as one named in the
    // environment, where the desktop is looked for before the toolkit reads its
    // options; a program the desktop opens later then finds the same display.
    const std::string platformOption = ToolkitOptionValue(argc, argv, "platform");
    const std::string displayOption = ToolkitOptionValue(argc, argv, "display");
    if (!platformOption.empty()) setenv("QT_QPA_PLATFORM", platformOption.c_str(), 1);
    if (!displayOption.empty()) setenv("DISPLAY", displayOption.c_str(), 1);
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* command = argc > 0 && argv[0] && *argv[0] ? argv[0] : "the program";
    const std::string program = settings.Title.empty() ? command : settings.Title;
    const std::string named = DesktopNamedInEnvironment(platform, wayland, display);
    if (named.empty()) {
        const std::string why = "none was found (DISPLAY and WAYLAND_DISPLAY are not set)";
        std::fputs(NoDesktopAdvice(program, why, command).c_str(), stderr);
        return false;
    }
    unopenedDesktopAdvice = NoDesktopAdvice(program, "the one named cannot be opened (" + named + ")", command);
    // Native on a Wayland desktop, through X11 otherwise.
    if ((!platform || !*platform) && wayland && *wayland) setenv("QT_QPA_PLATFORM", "wayland;xcb", 1);
    LoadFormatSettingsFromEnvironment();
    // A file growing past the size limit must fail the write, not end the program and
    // take what the user has done with it.
    std::signal(SIGXFSZ, SIG_IGN);
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "DejaVu Sans", "Sans Serif"});
    QFont::insertSubstitutions("MS Serif", {"Liberation Serif", "DejaVu Serif", "Serif"});
    messagesBefore = qInstallMessageHandler(EndWhenNoPlatformStarts);
    qtApp = new QApplication(argc, argv);
    qInstallMessageHandler(messagesBefore);
    desktopBefore = &ServiceSlot<TDesktop>::Instance().Use(ToolkitDesktop());
    QApplication::setStyle(new ProgramStyle);
    // The toolkit's own texts in the windows in the program's language.
    if (!settings.Language.empty()) {
        auto* translator = new QTranslator(qtApp);
        if (translator->load(QStringLiteral("qtbase_") + ToQt(settings.Language),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(translator);
    }
    SetShortCutLanguage(settings.Language);
    Application = new TApplication;
    Application->SetTitle(settings.Title);
    return true;
}

void DoneFramework() {
    delete Application;
    Application = nullptr;
    if (desktopBefore) ServiceSlot<TDesktop>::Instance().Use(*desktopBefore);
    desktopBefore = nullptr;
    delete qtApp;
    qtApp = nullptr;
}
