// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/forms.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "framework/application.h"
#include "framework/qt/accessibility/control_accessibles.h"
#include "framework/qt/colours.h"
#include "framework/qt/qt_text.h"
#include "framework/qt/widget_handle.h"
#include "framework/qt/x_event_guard.h"

namespace {

// What the screens can show together, in logical pixels.
QSize ScreensExtent() {
    QRect all;
    for (const QScreen* screen : QGuiApplication::screens()) all |= screen->geometry();
    return all.size();
}

// The top-level window: a scroll area whose inner widget is the form's client area.
// It shows scroll bars when the window is made smaller than the controls need.
class FormWindow : public QScrollArea, public ReaderForm {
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
        // A larger one only as large as the screens can show: beyond them the window
        // would be drawn, and held in memory, where nobody can see it.
        for (QScreen* screen : QGuiApplication::screens()) FollowScreen(screen);
        connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
            FollowScreen(screen);
            LimitToScreens();
        });
        connect(qApp, &QGuiApplication::screenRemoved, this, [this] { LimitToScreens(); });
        LimitToScreens();
    }
    QWidget* Client() const { return client_; }
    QWidget* ClientArea() const override { return client_; }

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
        opening_ = size;
        LimitToScreens();
        resize(size);
        client_->resize(size);
    }

    // The first showing: the window is made first, on the screen its place falls on, and
    // sized for that screen before it is mapped.
    void Open() {
        if (!isVisible()) {
            create();
            FitDesignedClient();
            KeepOnScreen();
            // The window manager's frame is known only once the window is mapped: then
            // the window is moved again if its frame reaches past the screen.
            if (QWindow* native = windowHandle()) native->installEventFilter(this);
        }
        show();
    }

    // Moves the window in, just far enough, where its frame would reach past the part of
    // its screen that windows may take (a high scale factor, a small screen); where it
    // cannot fit at all, its top-left corner, and with it the title bar, stays on the
    // screen. A window that fits stays where it was placed.
    void KeepOnScreen() {
        const QWindow* native = windowHandle();
        const QScreen* shownOn = native ? native->screen() : screen();
        if (!shownOn) return;
        const QRect area = shownOn->availableGeometry();
        const QRect frame = frameGeometry();
        const QPoint place(std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())),
                           std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height())));
        if (place != frame.topLeft()) move(place);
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
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == windowHandle() && e->type() == QEvent::Expose && windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            KeepOnScreen();
        }
        return QScrollArea::eventFilter(watched, e);
    }

    // A window without a maximise button is not maximised either: a window manager that
    // offers maximising all the same (from the title bar, with a double click) is asked
    // to give the window its size back at once.
    void changeEvent(QEvent* e) override {
        QScrollArea::changeEvent(e);
        if (e->type() != QEvent::WindowStateChange || (windowFlags() & Qt::WindowMaximizeButtonHint)) return;
        if (windowState() & Qt::WindowMaximized)
            QTimer::singleShot(0, this, [this] {
                if (windowState() & Qt::WindowMaximized) setWindowState(windowState() & ~Qt::WindowMaximized);
            });
    }

    bool event(QEvent* e) override {
        const bool done = QScrollArea::event(e);
        if (e->type() == QEvent::ApplicationPaletteChange || e->type() == QEvent::PaletteChange) ApplyColour();
        return done;
    }

private:
    void FollowScreen(const QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, [this] { LimitToScreens(); });
    }

    // The largest size is what the screens show, and never less than the size the window
    // opens at, which is whole on a screen too small for it as well.
    void LimitToScreens() {
        const QSize largest = ScreensExtent().expandedTo(opening_);
        if (!largest.isEmpty() && largest != maximumSize()) setMaximumSize(largest);
    }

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
    QSize opening_;
};

std::unique_ptr<TControlImpl> MakeFormImpl() {
    InstallControlAccessibles();
    InstallXEventGuard();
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
    if (Application) Application->Forget(this);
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
