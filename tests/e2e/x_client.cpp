// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// Another program on the same X server, for the end-to-end tests: it sends the calculator's
// window what any X client may send it, the forged and the genuine alike.
//   x_client enter <window> <source>            an XdndEnter naming <source> as the drag source
//   x_client position <window> <source> <x> <y> an XdndPosition at root x,y
//   x_client drop <window> <source>             an XdndDrop
//   x_client leave <window> <source>            an XdndLeave
//   x_client configure <window> <width> <height>
//       a ConfigureNotify of that size sent as an event (what a window manager sends
//       to tell a window where it is), the window's real place kept
//   x_client ping <window>
//       a _NET_WM_PING as a window manager sends it; succeeds when the window answers
//       within five seconds
//   x_client close <window>
//       asks the window to close (WM_DELETE_WINDOW), as a window manager's close button does
//   x_client drag <window> <x> <y> <text>
//       a whole drag of <text> from a window of this program's own, dropped at root
//       x,y over <window>: succeeds when the window accepts the drop and takes the text
// A window is a number (decimal, or hexadecimal with 0x); a source may also be "self"
// for the window itself or "root" for the screen's root window. Exit status 0 on success, 1 when the window did not do
// what was asked of it, 2 on a usage or connection error.

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

xcb_connection_t* connection = nullptr;
xcb_screen_t* screen = nullptr;

int Usage() {
    std::fputs("usage: x_client enter|drop|leave <window> <source>\n"
               "       x_client position <window> <source> <x> <y>\n"
               "       x_client configure <window> <width> <height>\n"
               "       x_client ping|close <window>\n"
               "       x_client drag <window> <x> <y> <text>\n",
               stderr);
    return 2;
}

xcb_window_t WindowArgument(const char* text, xcb_window_t self) {
    if (std::strcmp(text, "self") == 0) return self;
    if (std::strcmp(text, "root") == 0) return screen->root;
    return static_cast<xcb_window_t>(std::strtoul(text, nullptr, 0));
}

xcb_atom_t Atom(const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

void SendClientMessage(xcb_window_t window, xcb_atom_t type, const uint32_t (&data)[5],
                       uint32_t mask = XCB_EVENT_MASK_NO_EVENT, xcb_window_t destination = XCB_NONE) {
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    for (int i = 0; i < 5; ++i) event.data.data32[i] = data[i];
    xcb_send_event(connection, 0, destination ? destination : window, mask, reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

// The next event that `wanted` accepts, within `seconds`; nullptr when none came.
template <class Wanted>
xcb_generic_event_t* WaitFor(double seconds, Wanted wanted) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            if (wanted(event)) return event;
            std::free(event);
        }
        if (xcb_connection_has_error(connection)) return nullptr;
        struct timespec pause = {0, 10 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    return nullptr;
}

uint8_t TypeOf(const xcb_generic_event_t* event) { return event->response_type & 0x7F; }

bool IsClientMessage(const xcb_generic_event_t* event, xcb_atom_t type) {
    return TypeOf(event) == XCB_CLIENT_MESSAGE &&
           reinterpret_cast<const xcb_client_message_event_t*>(event)->type == type;
}

int Configure(xcb_window_t window, int width, int height) {
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, screen->root, 0, 0), nullptr);
    if (!geometry || !place) {
        std::fprintf(stderr, "x_client: no window 0x%x\n", window);
        return 2;
    }
    xcb_configure_notify_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CONFIGURE_NOTIFY;
    event.event = window;
    event.window = window;
    event.above_sibling = XCB_NONE;
    event.x = place->dst_x;
    event.y = place->dst_y;
    event.width = static_cast<uint16_t>(width);
    event.height = static_cast<uint16_t>(height);
    event.border_width = geometry->border_width;
    std::free(geometry);
    std::free(place);
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
    return 0;
}

int Ping(xcb_window_t window) {
    // The answer goes to the root window, where a window manager listens for it; clients
    // send it to those who select either of these there.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t protocols = Atom("WM_PROTOCOLS");
    const xcb_atom_t ping = Atom("_NET_WM_PING");
    const uint32_t stamp = 0x5EED;
    SendClientMessage(window, protocols, {ping, stamp, window, 0, 0});
    xcb_generic_event_t* answer = WaitFor(5, [&](const xcb_generic_event_t* event) {
        if (!IsClientMessage(event, protocols)) return false;
        const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
        return message->window == screen->root && message->data.data32[0] == ping && message->data.data32[1] == stamp &&
               message->data.data32[2] == window;
    });
    std::free(answer);
    if (!answer) std::fprintf(stderr, "x_client: window 0x%x did not answer the ping\n", window);
    return answer ? 0 : 1;
}

int Close(xcb_window_t window) {
    SendClientMessage(window, Atom("WM_PROTOCOLS"), {Atom("WM_DELETE_WINDOW"), XCB_CURRENT_TIME, 0, 0, 0});
    return 0;
}

uint32_t Point(int x, int y) { return (static_cast<uint32_t>(x) << 16) | (static_cast<uint32_t>(y) & 0xFFFF); }

// A drag as a drag source does it: it owns the drag selection, enters the window,
// moves over it, drops when the window accepts, hands over the text when asked, and
// waits for the end.
int Drag(xcb_window_t target, int x, int y, const std::string& text) {
    const xcb_window_t source = xcb_generate_id(connection);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, source, screen->root, -10, -10, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t selection = Atom("XdndSelection");
    const xcb_atom_t plain = Atom("text/plain;charset=utf-8");
    const xcb_atom_t utf8 = Atom("UTF8_STRING");
    const xcb_atom_t copy = Atom("XdndActionCopy");
    const xcb_atom_t status = Atom("XdndStatus");
    const xcb_atom_t finished = Atom("XdndFinished");
    xcb_set_selection_owner(connection, source, selection, XCB_CURRENT_TIME);
    SendClientMessage(target, Atom("XdndEnter"), {source, 5u << 24, plain, utf8, 0});
    SendClientMessage(target, Atom("XdndPosition"), {source, 0, Point(x, y), XCB_CURRENT_TIME, copy});
    xcb_generic_event_t* answer = WaitFor(5, [&](const xcb_generic_event_t* e) { return IsClientMessage(e, status); });
    if (!answer) {
        std::fputs("x_client: the window did not answer the drag (no XdndStatus)\n", stderr);
        return 1;
    }
    const bool accepted = reinterpret_cast<const xcb_client_message_event_t*>(answer)->data.data32[1] & 1;
    std::free(answer);
    if (!accepted) {
        SendClientMessage(target, Atom("XdndLeave"), {source, 0, 0, 0, 0});
        std::fputs("x_client: the window refused the drop\n", stderr);
        return 1;
    }
    SendClientMessage(target, Atom("XdndDrop"), {source, 0, XCB_CURRENT_TIME, 0, 0});
    // Serve the text until the window says it has finished.
    xcb_generic_event_t* end = WaitFor(5, [&](const xcb_generic_event_t* e) {
        if (TypeOf(e) == XCB_SELECTION_REQUEST) {
            const auto* request = reinterpret_cast<const xcb_selection_request_event_t*>(e);
            xcb_selection_notify_event_t notify;
            std::memset(&notify, 0, sizeof notify);
            notify.response_type = XCB_SELECTION_NOTIFY;
            notify.time = request->time;
            notify.requestor = request->requestor;
            notify.selection = request->selection;
            notify.target = request->target;
            notify.property = XCB_NONE;
            if (request->target == plain || request->target == utf8) {
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request->requestor, request->property,
                                    request->target, 8, static_cast<uint32_t>(text.size()), text.data());
                notify.property = request->property;
            }
            xcb_send_event(connection, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                           reinterpret_cast<const char*>(&notify));
            xcb_flush(connection);
            return false;
        }
        return IsClientMessage(e, finished);
    });
    if (!end) {
        std::fputs("x_client: the window did not finish the drop (no XdndFinished)\n", stderr);
        return 1;
    }
    const bool taken = reinterpret_cast<const xcb_client_message_event_t*>(end)->data.data32[1] & 1;
    std::free(end);
    if (!taken) std::fputs("x_client: the window did not take the dropped text\n", stderr);
    return taken ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string command = argv[1];
    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fputs("x_client: cannot connect to the X server\n", stderr);
        return 2;
    }
    screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = WindowArgument(argv[2], XCB_NONE);
    const auto xdnd = [&](const char* type, uint32_t second, uint32_t third) {
        const xcb_window_t source = WindowArgument(argv[3], window);
        SendClientMessage(window, Atom(type), {source, second, third, XCB_CURRENT_TIME, 0});
        return 0;
    };
    int rc = 2;
    if (command == "enter" && argc == 4) {
        rc = xdnd("XdndEnter", 5u << 24, Atom("text/plain;charset=utf-8"));
    } else if (command == "position" && argc == 6) {
        rc = xdnd("XdndPosition", 0, Point(std::atoi(argv[4]), std::atoi(argv[5])));
    } else if (command == "drop" && argc == 4) {
        rc = xdnd("XdndDrop", 0, XCB_CURRENT_TIME);
    } else if (command == "leave" && argc == 4) {
        rc = xdnd("XdndLeave", 0, 0);
    } else if (command == "configure" && argc == 5) {
        rc = Configure(window, std::atoi(argv[3]), std::atoi(argv[4]));
    } else if (command == "ping" && argc == 3) {
        rc = Ping(window);
    } else if (command == "close" && argc == 3) {
        rc = Close(window);
    } else if (command == "drag" && argc == 6) {
        rc = Drag(window, std::atoi(argv[3]), std::atoi(argv[4]), argv[5]);
    } else {
        return Usage();
    }
    // A round trip before leaving: the server drops whatever it has not yet read of a
    // client that has hung up, and a message sent just before would never arrive.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
    return rc;
}
