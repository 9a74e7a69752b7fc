// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the framework: the guard that looks at every event of the X server before
// the toolkit does. Any client of the X server may send the program's windows any event,
// and the toolkit believes two kinds of them too far:
//
// - Drag messages. The toolkit takes the window an XdndEnter names as the drag source at
//   its word: it selects only property changes on that window and routes the window's
//   events to the drag, even when the window is one of the program's own. Named as the
//   source, the program's window is then told of nothing else by the server, and what
//   the server still delivers (the close and ping of a window manager) goes to the drag,
//   which drops it: the window hears no key, click, close or ping again. The guard lets
//   a drag message through only when it comes from a drag: an XdndEnter that names a
//   window of another program, and the XdndPosition, XdndDrop and XdndLeave of that same
//   drag. The toolkit hands a drag between the program's own windows over inside the
//   process, never through the server, so no drag message of the server's names them.
// - Sizes. The toolkit sizes a window, and the buffer it draws it in, after every
//   ConfigureNotify, whether the server reports it or another client sends it: 32767 x
//   32767 pixels are 4 GB. A sent one (as a window manager sends them to tell a window
//   where it is) may move the window but not resize it: a size that is not the window's
//   real one is replaced by the real one. And no window is taken to be larger than the
//   screens can show, or than the program lets it be: a window made larger is put back.
//
// The rules are here, apart from the X server and the toolkit (XWindows), so that a test
// can put any event to them.

#include <xcb/xproto.h>

#include <cstdint>
#include <optional>
#include <unordered_map>

struct XSize {
    uint32_t width = 0;
    uint32_t height = 0;
    bool operator==(const XSize&) const = default;
};

// The drag messages a drag's target receives.
struct XDragAtoms {
    xcb_atom_t enter = XCB_ATOM_NONE;
    xcb_atom_t position = XCB_ATOM_NONE;
    xcb_atom_t leave = XCB_ATOM_NONE;
    xcb_atom_t drop = XCB_ATOM_NONE;
};

// What the guard asks of the X server and the toolkit.
class XWindows {
public:
    virtual ~XWindows() = default;
    virtual XDragAtoms DragAtoms() = 0;
    // Whether the window is one of the program's own (made through its connection).
    virtual bool IsOwn(xcb_window_t window) const = 0;
    // Whether the window is the root window of a screen.
    virtual bool IsRoot(xcb_window_t window) const = 0;
    // The largest size in device pixels that the window may be taken to have, for a
    // window the toolkit draws; none for any other.
    virtual std::optional<XSize> LargestSize(xcb_window_t window) const = 0;
    // The window's size on the server, asked for now; none when it has gone.
    virtual std::optional<XSize> ServerSize(xcb_window_t window) = 0;
    // Asks the server (through the window manager, if there is one) for the size.
    virtual void Resize(xcb_window_t window, XSize size) = 0;
};

class XEventGuard {
public:
    explicit XEventGuard(XWindows& windows) : windows_(windows) {}

    // Whether the event is to go no further; an event that goes on may have been
    // corrected on its way.
    bool Stops(xcb_generic_event_t* event);

private:
    bool StopsDragMessage(const xcb_client_message_event_t& message);
    bool StopsConfigure(xcb_configure_notify_event_t& configure);

    XWindows& windows_;
    std::optional<XDragAtoms> atoms_;
    // The drag that has entered a window and not yet left it or dropped there.
    struct Drag {
        xcb_window_t target;
        xcb_window_t source;
    };
    std::optional<Drag> drag_;
    // The size the server last reported of each window the toolkit draws.
    std::unordered_map<xcb_window_t, XSize> realSizes_;
};

// Puts the guard before the toolkit, once, when the program runs on an X server.
void InstallXEventGuard();
