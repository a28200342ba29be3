#include "x11_screen_grab.h"

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

struct Connection {
    xcb_connection_t* c = nullptr;
    xcb_screen_t* screen = nullptr;
    Connection() {
        int number = 0;
        c = xcb_connect(nullptr, &number);
        if (xcb_connection_has_error(c))
            return;
        auto it = xcb_setup_roots_iterator(xcb_get_setup(c));
        for (int i = 0; i < number && it.rem; ++i)
            xcb_screen_next(&it);
        screen = it.data;
    }
    ~Connection() { xcb_disconnect(c); }
    bool ok() const { return screen != nullptr; }
};

template <typename T> std::unique_ptr<T, decltype(&std::free)> owned(T* p) {
    return {p, &std::free};
}

} // namespace

QImage X11ScreenGrab::grab(const QRect& area) {
    Connection x;
    if (!x.ok() || x.screen->root_depth != 24)
        return {};
    auto reply = owned(xcb_get_image_reply(
        x.c,
        xcb_get_image(x.c, XCB_IMAGE_FORMAT_Z_PIXMAP, x.screen->root, std::int16_t(area.x()),
                      std::int16_t(area.y()), std::uint16_t(area.width()),
                      std::uint16_t(area.height()), ~0u),
        nullptr));
    if (!reply)
        return {};
    const int bytes = xcb_get_image_data_length(reply.get());
    if (bytes < area.width() * area.height() * 4)
        return {};
    const QImage view(xcb_get_image_data(reply.get()), area.width(), area.height(),
                      area.width() * 4, QImage::Format_RGB32);
    return view.copy();
}

std::uint32_t X11ScreenGrab::inputFocus() {
    Connection x;
    if (!x.ok())
        return 0;
    auto reply = owned(xcb_get_input_focus_reply(x.c, xcb_get_input_focus(x.c), nullptr));
    return reply ? reply->focus : 0;
}

int X11ScreenGrab::mappedWindowsNamed(const QByteArray& title) {
    Connection x;
    if (!x.ok())
        return 0;
    auto tree = owned(xcb_query_tree_reply(x.c, xcb_query_tree(x.c, x.screen->root), nullptr));
    if (!tree)
        return 0;
    int count = 0;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        auto attributes = owned(xcb_get_window_attributes_reply(
            x.c, xcb_get_window_attributes(x.c, children[i]), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        auto name = owned(xcb_get_property_reply(
            x.c, xcb_get_property(x.c, 0, children[i], XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 64),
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
