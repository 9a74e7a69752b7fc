// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/startup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QtGui/qguiapplication_platform.h>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

#include <cerrno>
#include <climits>
#include <csignal>
#include <dlfcn.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "framework/application.h"
#include "framework/base/desktop.h"
#include "framework/base/service_slot.h"
#include "framework/base/shortcut.h"
#include "framework/base/toolkit_options.h"
#include "framework/qt/desktop_services.h"
#include "framework/qt/program_style.h"
#include "framework/qt/qt_text.h"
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

// The toolkit ends a start on a display it cannot open, a platform that cannot start
// or a screen it cannot make (no graphics device, no frame buffer, no EGL surface) in
// a fatal message and an abort: the desktop is missing as surely as when none is named,
// and the program says so alike and ends with status 1. Only the toolkit's start
// passes through here.
void EndWhenNoPlatformStarts(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        messagesBefore(type, context, message);
        return;
    }
    std::fputs(unopenedDesktopAdvice.c_str(), stderr);
    // The toolkit's list of the platforms there are helps with a mistyped one; its
    // advice to reinstall does not. Any other reason is told as the toolkit gives it.
    const qsizetype available = message.indexOf(QLatin1String("Available platform plugins"));
    const QString reason = message.contains(QLatin1String("platform plugin"))
                               ? (available >= 0 ? message.mid(available) : QString())
                               : message;
    if (!reason.trimmed().isEmpty()) std::fprintf(stderr, "%s\n", reason.trimmed().toLocal8Bit().constData());
    std::fflush(stderr);
    _exit(1);
}

// The visual a -visual option names, as the X11 platform reads it (decimal, octal or
// hexadecimal); false when it reads none and so uses its own.
bool NamedVisual(const std::string& text, unsigned long& id) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    char* end = nullptr;
    errno = 0;
    id = std::strtoul(text.c_str(), &end, 0);
    return errno == 0 && *end == '\0' && id < UINT_MAX;
}

#if QT_CONFIG(xcb)
// The functions of the X connection library that the check of a visual needs, from the
// copy the X11 platform has loaded. Linked into the program, the library would cost
// every start its loading and relocation (0.3 M instructions) for a check that only a
// -visual option asks for.
struct XcbCalls {
    int (*parseDisplay)(const char*, char**, int*, int*);
    const xcb_setup_t* (*getSetup)(xcb_connection_t*);
    xcb_screen_iterator_t (*roots)(const xcb_setup_t*);
    void (*nextScreen)(xcb_screen_iterator_t*);
    xcb_depth_iterator_t (*depths)(const xcb_screen_t*);
    void (*nextDepth)(xcb_depth_iterator_t*);
    xcb_visualtype_iterator_t (*visuals)(const xcb_depth_t*);
    void (*nextVisual)(xcb_visualtype_iterator_t*);
};

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

bool FindXcbCalls(XcbCalls& xcb) {
    void* library = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!library) return false;
    const bool found =
        Find(library, "xcb_parse_display", xcb.parseDisplay) && Find(library, "xcb_get_setup", xcb.getSetup) &&
        Find(library, "xcb_setup_roots_iterator", xcb.roots) && Find(library, "xcb_screen_next", xcb.nextScreen) &&
        Find(library, "xcb_screen_allowed_depths_iterator", xcb.depths) &&
        Find(library, "xcb_depth_next", xcb.nextDepth) && Find(library, "xcb_depth_visuals_iterator", xcb.visuals) &&
        Find(library, "xcb_visualtype_next", xcb.nextVisual);
    dlclose(library);  // the platform still holds it
    return found;
}

// Whether the X screen the window opens on, the one DISPLAY names, has the visual
// `id`: the X11 platform makes its windows with a visual it does not find out of
// nothing and crashes. True when it cannot be told.
bool ScreenHasVisual(xcb_connection_t* connection, unsigned long id) {
    XcbCalls xcb{};
    if (!FindXcbCalls(xcb)) return true;
    char* host = nullptr;
    int display = 0, screen = 0;
    if (!xcb.parseDisplay(nullptr, &host, &display, &screen)) screen = 0;
    std::free(host);
    xcb_screen_iterator_t screens = xcb.roots(xcb.getSetup(connection));
    for (; screen > 0 && screens.rem; --screen) xcb.nextScreen(&screens);
    if (!screens.rem) return true;  // a screen the platform cannot find either; its own to report
    for (xcb_depth_iterator_t depths = xcb.depths(screens.data); depths.rem; xcb.nextDepth(&depths))
        for (xcb_visualtype_iterator_t visuals = xcb.visuals(depths.data); visuals.rem; xcb.nextVisual(&visuals))
            if (visuals.data->visual_id == id) return true;
    return false;
}
#endif

// Why the toolkit, started, cannot show a window on the desktop named: it found no
// screen there, or the visual named on the command line (`visualOption`, read before
// the toolkit took it from the command line) is none of the screen's. Empty when it
// can.
std::string WhyNoWindowCanOpen(const std::string& visualOption, const NoDesktopTexts& texts) {
    if (QGuiApplication::screens().isEmpty()) return texts.NoScreen;
    unsigned long visual = 0;
    if (!NamedVisual(visualOption, visual)) return {};
#if QT_CONFIG(xcb)
    if (auto* x11 = qtApp->nativeInterface<QNativeInterface::QX11Application>())
        if (x11->connection() && !ScreenHasVisual(x11->connection(), visual)) return "-visual " + visualOption;
#endif
    return {};
}

}  // namespace

bool InitFramework(int& argc, char** argv, const FrameworkSettings& settings) {
    // A platform or display named on the command line is as good as one named in the
    // environment, where the desktop is looked for before the toolkit reads its
    // options; a program the desktop opens later then finds the same display.
    const std::string platformOption = ToolkitOptionValue(argc, argv, "platform");
    const std::string displayOption = ToolkitOptionValue(argc, argv, "display");
    const std::string visualOption = ToolkitOptionValue(argc, argv, "visual");
    if (!platformOption.empty()) setenv("QT_QPA_PLATFORM", platformOption.c_str(), 1);
    if (!displayOption.empty()) setenv("DISPLAY", displayOption.c_str(), 1);
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* command = argc > 0 && argv[0] && *argv[0] ? argv[0] : "the program";
    const std::string program = settings.Title.empty() ? command : settings.Title;
    const std::string named = DesktopNamedInEnvironment(platform, wayland, display);
    if (named.empty()) {
        std::fputs(NoDesktopAdvice(settings.NoDesktop, program, {}, command).c_str(), stderr);
        return false;
    }
    unopenedDesktopAdvice = NoDesktopAdvice(settings.NoDesktop, program, named, command);
    // A screen larger than an image can be ends the platform's start in an allocation
    // that fails where nothing can catch it; a settings file that is a device or a FIFO
    // fills the memory or never ends.
    if (platform && (PlatformAsksForTooLargeScreen(platform) || PlatformReadsUnreadableFile(platform))) {
        std::fputs(unopenedDesktopAdvice.c_str(), stderr);
        return false;
    }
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
    if (const std::string why = WhyNoWindowCanOpen(visualOption, settings.NoDesktop); !why.empty()) {
        std::fputs(NoDesktopAdvice(settings.NoDesktop, program, named + ", " + why, command).c_str(), stderr);
        delete qtApp;
        qtApp = nullptr;
        return false;
    }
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
