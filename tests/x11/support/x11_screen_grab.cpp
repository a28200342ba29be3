/*
 * Each query opens a short-lived X connection of its own, asks the server one thing and
 * disconnects when the function returns. This makes every call independent of the caller's event
 * loop and of any other connection. Every failure, whether no display, a failed reply or
 * unexpected data, yields a null image, 0 or a zero count instead of an error.
 */
#include "x11_screen_grab.h"

#include "x11_connection.h"

QImage X11ScreenGrab::grab(const QRect& area) {
    X11Connection x;
    // Only depth 24 is accepted, because the image data is read as 32-bit pixels in RGB32 layout.
    if (!x.ok() || x.screen()->root_depth != 24)
        return {};
    auto reply = XcbOwned(xcb_get_image_reply(
        x.get(),
        xcb_get_image(x.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, x.screen()->root, std::int16_t(area.x()),
                      std::int16_t(area.y()), std::uint16_t(area.width()),
                      std::uint16_t(area.height()), ~0u),
        nullptr));
    if (!reply)
        return {};
    const int bytes = xcb_get_image_data_length(reply.get());
    // The reply must hold 4 bytes per pixel; a 285 by 58 area needs 285 × 58 × 4 = 66120 bytes,
    // and less is refused.
    if (bytes < area.width() * area.height() * 4)
        return {};
    const QImage view(xcb_get_image_data(reply.get()), area.width(), area.height(),
                      area.width() * 4, QImage::Format_RGB32);
    // The QImage only points into the reply, which is freed when the function returns, so a deep
    // copy is returned.
    return view.copy();
}

std::uint32_t X11ScreenGrab::inputFocus() {
    X11Connection x;
    if (!x.ok())
        return 0;
    auto reply =
        XcbOwned(xcb_get_input_focus_reply(x.get(), xcb_get_input_focus(x.get()), nullptr));
    return reply ? reply->focus : 0;
}

// Counts viewable children of the root whose WM_NAME, read as STRING up to 256 bytes, equals the
// title exactly and that are override-redirect.
int X11ScreenGrab::mappedWindowsNamed(const QByteArray& title) {
    X11Connection x;
    if (!x.ok())
        return 0;
    auto tree =
        XcbOwned(xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), x.screen()->root), nullptr));
    if (!tree)
        return 0;
    int count = 0;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        auto attributes = XcbOwned(xcb_get_window_attributes_reply(
            x.get(), xcb_get_window_attributes(x.get(), children[i]), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        auto name = XcbOwned(xcb_get_property_reply(
            x.get(),
            xcb_get_property(x.get(), 0, children[i], XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 64),
            nullptr));
        if (!name)
            continue;
        const QByteArray value(static_cast<const char*>(xcb_get_property_value(name.get())),
                               xcb_get_property_value_length(name.get()));
        if (value == title && attributes->override_redirect)
            ++count;
    }
    return count;
}
