// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/forms.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QPalette>
#include <QTranslator>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QWindow>
#include <QStyleOption>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <unistd.h>

#include "framework/graphics.h"
#include "framework/qt/desktop_services.h"
#include "framework/qt/accessibility/readers.h"
#include "framework/qt/impl.h"
#include "framework/shortcut.h"
#include "framework/toolkit_options.h"
#include "framework/desktop.h"
#include "runtime/exceptions.h"
#include "runtime/regional_settings.h"

TApplication* Application = nullptr;

namespace {

QApplication* qtApp = nullptr;
// The desktop in use before the toolkit's, given back when the framework ends.
TDesktop* desktopBefore = nullptr;

// The desktop's style, with hints shown after the pointer has rested 500 ms (each
// control keeps its hint on screen for 2.5 s), and entry fields in a plain sunken
// two-pixel frame.
class ProgramStyle : public QProxyStyle {
public:
    // A field is redrawn with every key, often in the same pass as other controls: a
    // flat fill and four bevel lines cost a fraction of the rounded, shaded panel.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_PanelLineEdit) {
            const auto* panel = qstyleoption_cast<const QStyleOptionFrame*>(option);
            const QPalette& pal = option->palette;
            const QRect r = option->rect;
            if (!panel || panel->lineWidth <= 0 || r.width() < 4 || r.height() < 4) {
                painter->fillRect(r, pal.brush(QPalette::Base));
                return;
            }
            // Solid one-pixel rectangles: the painter's fastest path.
            const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
            painter->fillRect(x, y, w - 1, 1, pal.color(QPalette::Dark));
            painter->fillRect(x, y, 1, h - 1, pal.color(QPalette::Dark));
            painter->fillRect(x, y + h - 1, w, 1, pal.color(QPalette::Light));
            painter->fillRect(x + w - 1, y, 1, h, pal.color(QPalette::Light));
            painter->fillRect(x + 1, y + 1, w - 3, 1, pal.color(QPalette::Shadow));
            painter->fillRect(x + 1, y + 1, 1, h - 3, pal.color(QPalette::Shadow));
            painter->fillRect(x + 1, y + h - 2, w - 2, 1, pal.color(QPalette::Button));
            painter->fillRect(x + w - 2, y + 1, 1, h - 2, pal.color(QPalette::Button));
            painter->fillRect(x + 2, y + 2, w - 4, h - 4, pal.brush(QPalette::Base));
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay) return 500;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The top-level window: a scroll area whose inner widget is the form's client area.
// It shows scroll bars when the window is made smaller than the controls need.
class FormWindow : public QScrollArea {
public:
    FormWindow() {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setFocusPolicy(Qt::NoFocus);
        client_ = new QWidget;
        client_->setAutoFillBackground(true);
        setWidget(client_);
        // Any smaller size is the user's to choose (the window scrolls): said outright,
        // since without a minimum a window manager takes the base size (below) for it.
        setMinimumSize(1, 1);
    }
    QWidget* Client() const { return client_; }

    // The controls need the designed area; a window made smaller scrolls.
    void SetDesignedClient(QSize size) {
        designed_ = size;
        client_->setMinimumSize(size);
        FitDesignedClient();
    }

    // Sizes the window so that the designed area is whole on the window's screen: at a
    // fractional device pixel ratio the designed area ends inside a device pixel, and the
    // window takes the smallest size in logical pixels that covers that pixel too.
    void FitDesignedClient() {
        if (designed_.isEmpty()) return;
        const QWindow* native = windowHandle();
        const QScreen* shownOn = native ? native->screen() : screen();
        const qreal ratio = shownOn ? shownOn->devicePixelRatio() : 1.0;
        const QSize size(CoveringLength(designed_.width(), ratio), CoveringLength(designed_.height(), ratio));
        // Above a ratio of 1 the toolkit asks the window manager to resize the window in
        // steps of a logical pixel's device size, counted from a base of its own, and the
        // window manager moves the first size down onto the step below it: up to a step
        // short of the content. Counted from the size the window opens at, that size is
        // a step itself; the user still resizes in steps of the same length.
        setBaseSize(size);
        // The toolkit hands the widget's base size to the window only when the window
        // already exists.
        if (QWindow* created = windowHandle()) created->setBaseSize(size);
        resize(size);
        client_->resize(size);
    }

    // The first showing: the window is made first, on the screen its place falls on, and
    // sized for that screen before it is mapped.
    void Open() {
        if (!isVisible()) {
            create();
            FitDesignedClient();
        }
        show();
    }

    // The smallest logical length, from `designed` up, whose device length covers the
    // designed length at `ratio`. The toolkit turns a logical size into device pixels
    // by rounding to the nearest, which can fall short by up to half a pixel.
    static int CoveringLength(int designed, qreal ratio) {
        const qreal needed = designed * ratio - 1e-6;  // a product that should be whole may miss by an ulp
        int length = designed;
        while (std::round(length * ratio) < needed) ++length;
        return length;
    }

    // The form's colour; a system colour is taken from the theme again whenever the
    // theme changes, as it would be on a desktop whose colours change under a window.
    void SetColour(TColor colour) {
        colour_ = colour;
        hasColour_ = true;
        ApplyColour();
    }

protected:
    bool event(QEvent* e) override {
        const bool done = QScrollArea::event(e);
        if (e->type() == QEvent::ApplicationPaletteChange || e->type() == QEvent::PaletteChange) ApplyColour();
        return done;
    }

private:
    void ApplyColour() {
        if (!hasColour_) return;
        const QColor colour = ToQColor(colour_);
        for (QWidget* w : {static_cast<QWidget*>(client_), static_cast<QWidget*>(this)}) {
            if (w->palette().color(QPalette::Window) == colour &&
                w->palette().isBrushSet(QPalette::Active, QPalette::Window))
                continue;
            QPalette pal = w->palette();
            pal.setColor(QPalette::Window, colour);
            w->setPalette(pal);
        }
    }

    QWidget* client_;
    TColor colour_ = clBtnFace;
    bool hasColour_ = false;
    QSize designed_;
};

// To a screen reader the form is a window (a frame) named by its caption; a scroll
// area on its own would be read as an anonymous filler.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(FormWindow* w) : QAccessibleWidget(w, QAccessible::Window) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return widget()->windowTitle();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* FormAccessibleFactory(const QString&, QObject* object) {
    if (auto* w = dynamic_cast<FormWindow*>(object)) return new FormAccessible(w);
    // A window of its own over the form (a message box) is no part of it: it keeps what
    // the toolkit makes of it, an alert, which a reader speaks whole as it opens.
    auto* inner = qobject_cast<QWidget*>(object);
    if (inner && inner->isWindow()) return nullptr;
    // The client area, the viewport around it and the scroll bars' holders are panels
    // to a reader, not fillers.
    QWidget* up = inner ? inner->parentWidget() : nullptr;
    auto* window = up ? dynamic_cast<FormWindow*>(up) : nullptr;
    if (!window && up && up->parentWidget()) window = dynamic_cast<FormWindow*>(up->parentWidget());
    if (window && (up == window ? !qobject_cast<QScrollBar*>(inner) : window->Client() == inner))
        return new QAccessibleWidget(inner, QAccessible::Pane);
    return nullptr;
}

std::unique_ptr<TControlImpl> MakeFormImpl() {
    InstallAccessibleFactory(&FormAccessibleFactory);
    auto* window = new FormWindow;
    auto impl = std::make_unique<TControlImpl>(window);
    impl->container = window->Client();
    return impl;
}

FormWindow* WindowOf(const TForm* form) { return static_cast<FormWindow*>(NativeWidget(form)); }

}  // namespace

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner, MakeFormImpl()) {
    SetBorderIcons(static_cast<int>(TBorderIcon::biSystemMenu) | static_cast<int>(TBorderIcon::biMinimize) |
                   static_cast<int>(TBorderIcon::biMaximize));
}

TForm::~TForm() {
    if (Application && Application->mainForm_ == this) Application->mainForm_ = nullptr;
}

std::string TForm::Caption() const { return FromQt(WindowOf(this)->windowTitle()); }
void TForm::SetCaption(const std::string& caption) { WindowOf(this)->setWindowTitle(ToQt(caption)); }

void TForm::SetBorderIcons(int icons) {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (icons & static_cast<int>(TBorderIcon::biSystemMenu))
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (icons & static_cast<int>(TBorderIcon::biMinimize)) flags |= Qt::WindowMinimizeButtonHint;
    if (icons & static_cast<int>(TBorderIcon::biMaximize)) flags |= Qt::WindowMaximizeButtonHint;
    WindowOf(this)->setWindowFlags(flags);
}

void TForm::SetColor(TColor color) { WindowOf(this)->SetColour(color); }

void TForm::SetPosition(int left, int top) { WindowOf(this)->move(left, top); }

void TForm::SetClientSize(int width, int height) { WindowOf(this)->SetDesignedClient(QSize(width, height)); }

void TForm::AfterConstruction() {
    if (OnCreate) Application->Dispatch([this] { OnCreate(this); });
}

void TForm::Show() { WindowOf(this)->Open(); }
std::uintptr_t TForm::Handle() const { return static_cast<std::uintptr_t>(WindowOf(this)->winId()); }

// --- TApplication ----------------------------------------------------------------

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() {
    if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {}

void TApplication::SetDesktopIdentity(const std::string& desktopFileName, const char* iconResource) {
    QGuiApplication::setDesktopFileName(QString::fromStdString(desktopFileName));
    TBitmap icon;
    icon.LoadFromResourceName(iconResource);
    // Every size a desktop asks for (title bar, task bar, switcher), so none of them has
    // to scale the icon itself; whole enlargements stay pixel for pixel.
    const QImage& image = icon.Impl()->image;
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
    if (!mainForm_) return 0;
    mainForm_->Show();
    return QApplication::exec();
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
    Desktop().ShowErrorBox(mainForm_ ? mainForm_->Handle() : 0, title_, text);
}

// --- framework start ---------------------------------------------------------------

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
