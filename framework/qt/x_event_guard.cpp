// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/qt/x_event_guard.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QWindow>

#include <dlfcn.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

bool XEventGuard::Stops(xcb_generic_event_t* event) {
    switch (event->response_type & 0x7F) {
        case XCB_CLIENT_MESSAGE: return StopsDragMessage(*reinterpret_cast<xcb_client_message_event_t*>(event));
        case XCB_CONFIGURE_NOTIFY: return StopsConfigure(*reinterpret_cast<xcb_configure_notify_event_t*>(event));
        case XCB_DESTROY_NOTIFY: {
            const xcb_window_t gone = reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window;
            realSizes_.erase(gone);
            if (drag_ && drag_->target == gone) drag_.reset();
            return false;
        }
        default: return false;
    }
}

bool XEventGuard::StopsDragMessage(const xcb_client_message_event_t& message) {
    if (message.format != 32) return false;
    if (!atoms_) atoms_ = windows_.DragAtoms();
    const xcb_window_t source = message.data.data32[0];
    if (message.type == atoms_->enter) {
        if (source == XCB_NONE || windows_.IsOwn(source) || windows_.IsRoot(source)) return true;
        drag_ = Drag{message.window, source};
        return false;
    }
    const bool ends = message.type == atoms_->drop || message.type == atoms_->leave;
    if (!ends && message.type != atoms_->position) return false;
    if (!drag_ || drag_->target != message.window || drag_->source != source) return true;
    if (ends) drag_.reset();
    return false;
}

bool XEventGuard::StopsConfigure(xcb_configure_notify_event_t& configure) {
    // The toolkit takes the event as news of the window it is reported to.
    const xcb_window_t window = configure.event;
    const std::optional<XSize> largest = windows_.LargestSize(window);
    if (!largest) return false;
    const XSize reported{configure.width, configure.height};
    const bool sent = configure.response_type & 0x80;
    if (sent) {
        const auto known = realSizes_.find(window);
        if (known == realSizes_.end() || !(known->second == reported)) {
            // The server's last word may be waiting behind this event: ask it.
            const std::optional<XSize> real = windows_.ServerSize(window);
            if (!real) return true;
            realSizes_[window] = *real;
            configure.width = static_cast<uint16_t>(real->width);
            configure.height = static_cast<uint16_t>(real->height);
        }
    } else {
        realSizes_[window] = reported;
    }
    if (configure.width <= largest->width && configure.height <= largest->height) return false;
    const XSize bounded{std::min<uint32_t>(configure.width, largest->width),
                        std::min<uint32_t>(configure.height, largest->height)};
    configure.width = static_cast<uint16_t>(bounded.width);
    configure.height = static_cast<uint16_t>(bounded.height);
    // Put back once, when the server reports the size; a sent event only repeats it.
    if (!sent) windows_.Resize(window, bounded);
    return false;
}

namespace {

// The functions of libxcb that the guard calls, from the copy the toolkit has loaded by
// the time the guard starts. Linked into the program, the library would be loaded with
// it at exec and lengthen every symbol lookup of its start: 0.4 % of the instructions
// to the first frame.
struct Xcb {
    decltype(&xcb_get_setup) get_setup = nullptr;
    decltype(&xcb_setup_roots_iterator) setup_roots_iterator = nullptr;
    decltype(&xcb_screen_next) screen_next = nullptr;
    decltype(&xcb_intern_atom) intern_atom = nullptr;
    decltype(&xcb_intern_atom_reply) intern_atom_reply = nullptr;
    decltype(&xcb_get_geometry) get_geometry = nullptr;
    decltype(&xcb_get_geometry_reply) get_geometry_reply = nullptr;
    decltype(&xcb_configure_window) configure_window = nullptr;
    decltype(&xcb_flush) flush = nullptr;

    // None when the toolkit has not loaded the library.
    static const Xcb* Loaded() {
        static const std::optional<Xcb> functions = [] {
            std::optional<Xcb> found;
            void* library = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
            if (!library) return found;
            Xcb f;
            if (Take(library, "xcb_get_setup", f.get_setup) &&
                Take(library, "xcb_setup_roots_iterator", f.setup_roots_iterator) &&
                Take(library, "xcb_screen_next", f.screen_next) && Take(library, "xcb_intern_atom", f.intern_atom) &&
                Take(library, "xcb_intern_atom_reply", f.intern_atom_reply) &&
                Take(library, "xcb_get_geometry", f.get_geometry) &&
                Take(library, "xcb_get_geometry_reply", f.get_geometry_reply) &&
                Take(library, "xcb_configure_window", f.configure_window) && Take(library, "xcb_flush", f.flush))
                found = f;
            return found;
        }();
        return functions ? &*functions : nullptr;
    }

private:
    template <class Function>
    static bool Take(void* library, const char* name, Function& function) {
        function = reinterpret_cast<Function>(dlsym(library, name));
        return function != nullptr;
    }
};

// The X server and the toolkit's windows, as the guard sees them.
class XServerWindows : public XWindows {
public:
    XServerWindows(const Xcb& xcb, xcb_connection_t* connection) : xcb_(xcb), connection_(connection) {
        const xcb_setup_t* setup = xcb.get_setup(connection);
        ownBase_ = setup->resource_id_base;
        ownMask_ = setup->resource_id_mask;
        for (auto screen = xcb.setup_roots_iterator(setup); screen.rem; xcb.screen_next(&screen))
            roots_.push_back(screen.data->root);
        // Asked now, read when the first client message comes: the start waits for no
        // answer of the server's.
        for (std::size_t i = 0; i < kDragNames.size(); ++i)
            atomCookies_[i] =
                xcb.intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(kDragNames[i])), kDragNames[i]);
    }

    XDragAtoms DragAtoms() override {
        std::array<xcb_atom_t, 4> atoms{};
        for (std::size_t i = 0; i < atoms.size(); ++i) {
            xcb_intern_atom_reply_t* reply = xcb_.intern_atom_reply(connection_, atomCookies_[i], nullptr);
            // An atom the server could not name matches no message.
            atoms[i] = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
            std::free(reply);
        }
        return {atoms[0], atoms[1], atoms[2], atoms[3]};
    }

    bool IsOwn(xcb_window_t window) const override { return (window & ~ownMask_) == ownBase_; }

    bool IsRoot(xcb_window_t window) const override {
        return std::find(roots_.begin(), roots_.end(), window) != roots_.end();
    }

    std::optional<XSize> LargestSize(xcb_window_t window) const override {
        const QWindow* shown = ToolkitWindow(window);
        if (!shown) return std::nullopt;
        const qreal ratio = shown->devicePixelRatio();
        // What the screens can show together, in device pixels.
        QRect screens;
        const QList<QScreen*> all = QGuiApplication::screens();
        if (all.isEmpty()) return std::nullopt;
        for (const QScreen* screen : all) {
            const QRect area = screen->geometry();
            const qreal r = screen->devicePixelRatio();
            screens |=
                QRect(static_cast<int>(std::floor(area.x() * r)), static_cast<int>(std::floor(area.y() * r)),
                      static_cast<int>(std::ceil(area.width() * r)), static_cast<int>(std::ceil(area.height() * r)));
        }
        // More where the program needs it (its minimum) or lets the window have it (a
        // maximum of its own).
        QSize largest = screens.size().expandedTo(Device(shown->minimumSize(), ratio));
        const QSize most = shown->maximumSize();
        if (most.width() < kUnbounded && most.height() < kUnbounded) largest = largest.expandedTo(Device(most, ratio));
        return XSize{static_cast<uint32_t>(largest.width()), static_cast<uint32_t>(largest.height())};
    }

    std::optional<XSize> ServerSize(xcb_window_t window) override {
        xcb_generic_error_t* error = nullptr;
        xcb_get_geometry_reply_t* reply =
            xcb_.get_geometry_reply(connection_, xcb_.get_geometry(connection_, window), &error);
        std::free(error);
        if (!reply) return std::nullopt;
        const XSize size{reply->width, reply->height};
        std::free(reply);
        return size;
    }

    void Resize(xcb_window_t window, XSize size) override {
        const uint32_t values[] = {size.width, size.height};
        xcb_.configure_window(connection_, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
        xcb_.flush(connection_);
    }

private:
    static constexpr std::array<const char*, 4> kDragNames = {"XdndEnter", "XdndPosition", "XdndLeave", "XdndDrop"};
    // The toolkit's size of a window without a limit.
    static constexpr int kUnbounded = (1 << 24) - 1;

    static QSize Device(QSize logical, qreal ratio) {
        return QSize(static_cast<int>(std::ceil(logical.width() * ratio)),
                     static_cast<int>(std::ceil(logical.height() * ratio)));
    }

    // The toolkit's window of that X window, if it has made it.
    static const QWindow* ToolkitWindow(xcb_window_t window) {
        for (const QWindow* w : QGuiApplication::allWindows())
            if (w->handle() && w->winId() == window) return w;
        return nullptr;
    }

    const Xcb& xcb_;
    xcb_connection_t* connection_;
    uint32_t ownBase_ = 0;
    uint32_t ownMask_ = 0;
    std::vector<xcb_window_t> roots_;
    std::array<xcb_intern_atom_cookie_t, 4> atomCookies_{};
};

class XEventFilter : public QAbstractNativeEventFilter {
public:
    explicit XEventFilter(XEventGuard& guard) : guard_(guard) {}
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        return type == "xcb_generic_event_t" && guard_.Stops(static_cast<xcb_generic_event_t*>(message));
    }

private:
    XEventGuard& guard_;
};

// The guard with what it needs, living as long as the application it guards.
class InstalledGuard : public QObject {
public:
    InstalledGuard(QCoreApplication* application, const Xcb& xcb, xcb_connection_t* connection)
        : QObject(application), windows_(xcb, connection), guard_(windows_), filter_(guard_) {
        application->installNativeEventFilter(&filter_);
    }

private:
    XServerWindows windows_;
    XEventGuard guard_;
    XEventFilter filter_;
};

}  // namespace

void InstallXEventGuard() {
    static QPointer<InstalledGuard> installed;
    if (installed) return;
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application) return;
    auto* x11 = application->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    const Xcb* xcb = Xcb::Loaded();
    if (!xcb) return;
    installed = new InstalledGuard(application, *xcb, x11->connection());
}
