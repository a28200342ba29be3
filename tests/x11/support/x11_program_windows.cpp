/*
 * Watches the program's top-level windows from a separate X connection subscribed to the root
 * window's structure and substructure notifications. mapped() lists the viewable children of the
 * root with title, screen geometry, modal state and override-redirect flag, each read through its
 * own round trip. answersPing and waitForChange both read events from the same connection. An
 * event consumed by one is therefore not seen by the other. When no screen exists, fRoot stays 0
 * and connected() is false.
 */
#include "x11_program_windows.h"

#include <QDeadlineTimer>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <xcb/xcb.h>

X11ProgramWindows::X11ProgramWindows() {
    // Without a screen, fRoot stays 0, which connected() reports.
    if (!fDisplay.ok())
        return;
    fRoot = fDisplay.screen()->root;
    // The answers to _NET_WM_PING come to the root window as structure events, and mapping
    // and unmapping as substructure events; only notification is asked for, so that mapping
    // stays the server's business.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(fConnection, fRoot, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(fConnection);
}

bool X11ProgramWindows::connected() const {
    return fRoot != 0;
}

// Interns the atom on each call; a failed reply gives 0, which matches no real property or state.
std::uint32_t X11ProgramWindows::atom(const char* name) const {
    auto reply = XcbOwned(xcb_intern_atom_reply(
        fConnection, xcb_intern_atom(fConnection, 0, std::uint16_t(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : 0;
}

QString X11ProgramWindows::title(std::uint32_t window) const {
    // A window without a title of its own has an empty WM_NAME; its _NET_WM_NAME is the
    // program's name.
    auto plain = XcbOwned(xcb_get_property_reply(
        fConnection,
        xcb_get_property(fConnection, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 1),
        nullptr));
    if (!plain || xcb_get_property_value_length(plain.get()) == 0)
        return {};
    // Up to 256 units, that is 1024 bytes, of _NET_WM_NAME are read as UTF-8; a longer name is cut
    // at that length.
    auto reply = XcbOwned(xcb_get_property_reply(
        fConnection,
        xcb_get_property(fConnection, 0, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 256),
        nullptr));
    if (!reply)
        return {};
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                             xcb_get_property_value_length(reply.get()));
}

bool X11ProgramWindows::hasState(std::uint32_t window, std::uint32_t state) const {
    // At most 32 atoms of _NET_WM_STATE are fetched; the byte length divided by 4 gives their
    // count, so a window with no state property yields 0 and false.
    auto reply = XcbOwned(xcb_get_property_reply(
        fConnection,
        xcb_get_property(fConnection, 0, window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 32),
        nullptr));
    if (!reply)
        return false;
    const auto* states = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(states, states + count, state) != states + count;
}

QRect X11ProgramWindows::geometry(std::uint32_t window) const {
    auto size = XcbOwned(
        xcb_get_geometry_reply(fConnection, xcb_get_geometry(fConnection, window), nullptr));
    // Translating the window's (0, 0) into root coordinates gives its place on the screen; the
    // size comes from its own geometry.
    auto origin = XcbOwned(xcb_translate_coordinates_reply(
        fConnection, xcb_translate_coordinates(fConnection, window, fRoot, 0, 0), nullptr));
    if (!size || !origin)
        return {};
    // Either query failing, for example for a window destroyed meanwhile, gives an empty
    // rectangle.
    return QRect(origin->dst_x, origin->dst_y, size->width, size->height);
}

QList<X11ProgramWindows::Window> X11ProgramWindows::mapped() const {
    QList<Window> windows;
    auto tree =
        XcbOwned(xcb_query_tree_reply(fConnection, xcb_query_tree(fConnection, fRoot), nullptr));
    if (!tree)
        return windows;
    // The modal atom is interned once, not once per window.
    const std::uint32_t modalState = atom("_NET_WM_STATE_MODAL");
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    // The query tree returns children in stacking order, bottom first, which is the order the list
    // keeps.
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        auto attributes = XcbOwned(xcb_get_window_attributes_reply(
            fConnection, xcb_get_window_attributes(fConnection, children[i]), nullptr));
        // Unmapped windows, and mapped ones under an unmapped parent, are not viewable and are
        // skipped.
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        Window window;
        window.id = children[i];
        window.title = title(children[i]);
        window.geometry = geometry(children[i]);
        window.modal = hasState(children[i], modalState);
        window.overrideRedirect = attributes->override_redirect;
        windows << window;
    }
    return windows;
}

bool X11ProgramWindows::answersPing(std::uint32_t window, int ceilingMs) {
    const std::uint32_t protocols = atom("WM_PROTOCOLS");
    const std::uint32_t ping = atom("_NET_WM_PING");
    // Each ping gets a fresh serial; with serials 1, 2, 3 in turn, a late answer carrying 2 cannot
    // satisfy the wait for 3.
    const std::uint32_t serial = ++fPingSerial;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = protocols;
    // The time slot carries a serial of our own, so that a late answer to an earlier ping is
    // not taken for this one.
    message.data.data32[0] = ping;
    message.data.data32[1] = serial;
    message.data.data32[2] = window;
    // With no event mask, the message goes to the client that created the window.
    xcb_send_event(fConnection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(fConnection);
    const QDeadlineTimer deadline(ceilingMs);
    while (!deadline.hasExpired()) {
        // Everything already queued is drained first; events that are not the matching answer are
        // dropped.
        while (auto event = XcbOwned(xcb_poll_for_event(fConnection))) {
            // The top bit marks an event delivered through SendEvent, which the answer is, so it
            // is masked off before comparing the type.
            if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
                continue;
            const auto* answer = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
            if (answer->type == protocols && answer->data.data32[0] == ping &&
                answer->data.data32[1] == serial && answer->data.data32[2] == window)
                return true;
        }
        // A broken connection ends the wait at once instead of polling a dead socket until the
        // deadline.
        if (xcb_connection_has_error(fConnection))
            return false;
        pollfd readable{xcb_get_file_descriptor(fConnection), POLLIN, 0};
        // Sleeps until the socket is readable or the time left runs out; the outer loop then
        // rechecks the deadline.
        poll(&readable, 1, int(deadline.remainingTime()));
    }
    return false;
}

// Any event counts as a change, a stray ping answer included.
bool X11ProgramWindows::waitForChange(int ceilingMs) {
    bool changed = false;
    while (auto event = XcbOwned(xcb_poll_for_event(fConnection)))
        changed = true;
    // Events already queued answer at once without blocking.
    if (changed)
        return true;
    pollfd readable{xcb_get_file_descriptor(fConnection), POLLIN, 0};
    // A timeout or a poll error both give false.
    if (poll(&readable, 1, ceilingMs) <= 0)
        return false;
    while (auto event = XcbOwned(xcb_poll_for_event(fConnection)))
        changed = true;
    return changed;
}

// The time slot is CURRENT_TIME, the same request a window manager sends for Alt+F4.
void X11ProgramWindows::askToClose(std::uint32_t window) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(fConnection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(fConnection);
}
