/*
 * Puts the popup on an X11 screen through xcb. create connects on first use and makes an
 * override-redirect window, a server-side pixmap of the same size and a graphics context. present
 * uploads frame rows into the pixmap and copies them to the window, and takeEvents answers Expose
 * events from that pixmap without a new frame. takeEvents also drains the connection, turning
 * left-button, motion, map, unmap and configure events for the live window into SurfaceEvents. It
 * raises the window again when it is obscured by something other than another wait window. Visible
 * changes call report, which records them through X11SurfaceActivity while something listens.
 */
#include "x11_surface.h"

#include "thread_window_error.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/shape.h>

namespace {

// The title every popup window gets. coveredByAnotherProgram uses it, together with
// override-redirect, to tell other wait windows apart from the windows of other programs.
const char WaitWindowTitle[] = "WaitNew";

// Frees a reply of xcb when it goes.
template <typename Reply> struct Owned {
    Reply* reply;
    explicit Owned(Reply* r) : reply(r) {}
    ~Owned() { std::free(reply); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    Reply* operator->() const { return reply; }
    explicit operator bool() const { return reply != nullptr; }
};

QString x11Error(const char* what) {
    return QStringLiteral("X11: %1").arg(QString::fromLatin1(what));
}

// True when the screen's root visual is 24-bit TrueColor with 32-bit pixels in the byte order
// of QImage::Format_RGB32 on this machine (blue, green, red, unused).
bool rgb32Compatible(const xcb_setup_t* setup, const xcb_screen_t* screen) {
    // Depth 24 and LSB-first byte order are required, so the frame's bytes can go to the server
    // unchanged.
    if (screen->root_depth != 24 || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    bool bpp32 = false;
    // The last depth-24 pixmap format listed decides whether pixels take 32 bits.
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == 24)
            bpp32 = it.data->bits_per_pixel == 32;
    if (!bpp32)
        return false;
    // The root visual must be TrueColor with red, green and blue in the masks that match RGB32's
    // layout.
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d))
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == screen->root_visual)
                return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                       v.data->red_mask == 0xFF0000 && v.data->green_mask == 0xFF00 &&
                       v.data->blue_mask == 0xFF;
    return false;
}

} // namespace

// Nothing is opened here; the connection is made on the first create.
X11Surface::X11Surface(const QByteArray& displayName) : fDisplayName(displayName) {
}

X11Surface::~X11Surface() {
    // destroy runs first because it sends requests over the connection that is closed next.
    destroy();
    if (fConnection)
        xcb_disconnect(fConnection);
}

void X11Surface::connect() {
    if (fConnection)
        return;
    int screenNumber = 0;
    // An empty display name passes null, so xcb takes the display from the DISPLAY environment
    // variable.
    fConnection =
        xcb_connect(fDisplayName.isEmpty() ? nullptr : fDisplayName.constData(), &screenNumber);
    // xcb_connect returns a connection object even when it fails, and that object still has to be
    // disconnected.
    if (xcb_connection_has_error(fConnection)) {
        xcb_disconnect(fConnection);
        fConnection = nullptr;
        throw EThreadWindow(x11Error("cannot open the display"));
    }
    const xcb_setup_t* setup = xcb_get_setup(fConnection);
    auto it = xcb_setup_roots_iterator(setup);
    // Walks to the screen number xcb_connect reported; too few screens leaves fScreen null, which
    // the check below throws on.
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    fScreen = it.data;
    if (!fScreen || !rgb32Compatible(setup, fScreen))
        throw EThreadWindow(x11Error("the screen is not 24-bit TrueColor"));
    // The limit comes in 4-byte units; present sizes its upload strips from this byte count.
    fMaxRequestBytes = xcb_get_maximum_request_length(fConnection) * 4;
}

xcb_atom_t X11Surface::atom(const char* name) {
    // A round trip on every call; when there is no reply the result is XCB_ATOM_NONE.
    auto cookie = xcb_intern_atom(fConnection, 0, std::uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(fConnection, cookie, nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

void X11Surface::create(const TRect& bounds, bool inputEnabled) {
    connect();
    // A second create replaces the earlier window, so a new window id is made each time.
    destroy();
    fWindow = xcb_generate_id(fConnection);
    const std::uint32_t mask = XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK;
    // Values follow the mask's bit order. No background pixmap keeps the server from clearing the
    // window before an Expose. Override-redirect 1 keeps window managers from placing or
    // decorating it. Then come the events takeEvents handles.
    const std::uint32_t values[] = {
        XCB_BACK_PIXMAP_NONE, 1,
        XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
            XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_STRUCTURE_NOTIFY |
            XCB_EVENT_MASK_VISIBILITY_CHANGE};
    // A checked request, so the error is fetched right away. Width and height are kept at least 1,
    // since X rejects zero sizes.
    auto cookie = xcb_create_window_checked(
        fConnection, XCB_COPY_FROM_PARENT, fWindow, fScreen->root, std::int16_t(bounds.Left),
        std::int16_t(bounds.Top), std::uint16_t(std::max(bounds.width(), 1)),
        std::uint16_t(std::max(bounds.height(), 1)), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
        fScreen->root_visual, mask, values);
    // On failure the id is dropped, so every later call sees no window and does nothing.
    if (xcb_generic_error_t* error = xcb_request_check(fConnection, cookie)) {
        std::free(error);
        fWindow = 0;
        throw EThreadWindow(x11Error("cannot create the window"));
    }
    xcb_change_property(fConnection, XCB_PROP_MODE_REPLACE, fWindow, XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, sizeof(WaitWindowTitle) - 1, WaitWindowTitle);
    // Never take the keyboard focus, should a window manager look at the hints anyway.
    const std::uint32_t hints[9] = {1 /* InputHint */, 0 /* input: false */};
    xcb_change_property(fConnection, XCB_PROP_MODE_REPLACE, fWindow, XCB_ATOM_WM_HINTS,
                        XCB_ATOM_WM_HINTS, 32, 9, hints);
    fGc = xcb_generate_id(fConnection);
    const std::uint32_t gcValues[] = {0};
    // Graphics exposures are off, so copy_area does not send GraphicsExpose or NoExpose events
    // back.
    xcb_create_gc(fConnection, fGc, fWindow, XCB_GC_GRAPHICS_EXPOSURES, gcValues);
    makePixmap(std::max(bounds.width(), 1), std::max(bounds.height(), 1));
    // The input shape is applied once the window exists; before that setInputEnabled returns at
    // once.
    setInputEnabled(inputEnabled);
    xcb_flush(fConnection);
}

void X11Surface::makePixmap(int width, int height) {
    // Any earlier pixmap is freed first so its id isn't leaked.
    if (fPixmap)
        xcb_free_pixmap(fConnection, fPixmap);
    fPixmap = xcb_generate_id(fConnection);
    // A pixmap of the screen's root depth, created for the window's screen; present writes 32-bit
    // pixels into it.
    xcb_create_pixmap(fConnection, fScreen->root_depth, fPixmap, fWindow, std::uint16_t(width),
                      std::uint16_t(height));
    fPixmapSize = QSize(width, height);
}

void X11Surface::destroy() {
    if (!fWindow)
        return;
    // All three ids are released together. Zeroing them makes show, present and the setters do
    // nothing until the next create.
    xcb_free_pixmap(fConnection, fPixmap);
    xcb_free_gc(fConnection, fGc);
    xcb_destroy_window(fConnection, fWindow);
    xcb_flush(fConnection);
    fWindow = fPixmap = fGc = 0;
    report(X11SurfaceActivity::Kind::Destroyed);
}

void X11Surface::raise() {
    const std::uint32_t above[] = {XCB_STACK_MODE_ABOVE};
    xcb_configure_window(fConnection, fWindow, XCB_CONFIG_WINDOW_STACK_MODE, above);
    xcb_flush(fConnection);
    report(X11SurfaceActivity::Kind::Raised);
}

// Raises only when a window of another program overlaps. Overlapping wait windows keep their
// order, so they don't keep raising one another.
void X11Surface::raiseUnlessCoveredByWaitWindowsOnly() {
    if (coveredByAnotherProgram())
        raise();
    report(X11SurfaceActivity::Kind::Covered);
}

bool X11Surface::coveredByAnotherProgram() {
    const Owned tree(
        xcb_query_tree_reply(fConnection, xcb_query_tree(fConnection, fScreen->root), nullptr));
    const Owned own(
        xcb_get_geometry_reply(fConnection, xcb_get_geometry(fConnection, fWindow), nullptr));
    // A missing reply counts as covered, so the window is raised.
    if (!tree || !own)
        return true;
    // Areas include the border on both sides.
    const QRect ownArea(own->x, own->y, own->width + 2 * own->border_width,
                        own->height + 2 * own->border_width);
    // The windows above this one, from the bottom up: ask for all of them, then read.
    const xcb_window_t* children = xcb_query_tree_children(tree.reply);
    const int count = xcb_query_tree_children_length(tree.reply);
    // If the window is not among the root's children, self equals count and no window is checked.
    const int self = int(std::find(children, children + count, fWindow) - children);
    struct Above {
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_geometry_cookie_t geometry;
        xcb_get_property_cookie_t name;
    };
    std::vector<Above> above;
    // Every request is sent before any reply is read, so the replies arrive in one pass instead of
    // one round trip per window.
    for (int i = self + 1; i < count; ++i)
        above.push_back({xcb_get_window_attributes(fConnection, children[i]),
                         xcb_get_geometry(fConnection, children[i]),
                         xcb_get_property(fConnection, 0, children[i], XCB_ATOM_WM_NAME,
                                          XCB_ATOM_STRING, 0, 16)});
    bool covered = false;
    for (const Above& window : above) {
        // Every reply is read, so that none is left waiting on the connection.
        const Owned attributes(
            xcb_get_window_attributes_reply(fConnection, window.attributes, nullptr));
        const Owned geometry(xcb_get_geometry_reply(fConnection, window.geometry, nullptr));
        const Owned name(xcb_get_property_reply(fConnection, window.name, nullptr));
        // Only viewable windows count. Once covered is set, the remaining replies are still read
        // and freed, but nothing more is checked.
        if (covered || !attributes || !geometry || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        const QRect area(geometry->x, geometry->y, geometry->width + 2 * geometry->border_width,
                         geometry->height + 2 * geometry->border_width);
        if (!area.intersects(ownArea))
            continue;
        // The title is compared over at most 16 32-bit units, enough for the wait window's title.
        const bool waitWindow =
            attributes->override_redirect && name &&
            QByteArray(static_cast<const char*>(xcb_get_property_value(name.reply)),
                       xcb_get_property_value_length(name.reply)) == WaitWindowTitle;
        // Any overlapping viewable window above that isn't a wait window makes the result true,
        // and it stays true.
        covered = !waitWindow;
    }
    return covered;
}

void X11Surface::report(X11SurfaceActivity::Kind kind) {
    // Without a listener there is no round trip.
    if (!X11SurfaceActivity::listening())
        return;
    // A round trip: the server has carried out every request before the listener looks.
    std::free(xcb_get_input_focus_reply(fConnection, xcb_get_input_focus(fConnection), nullptr));
    X11SurfaceActivity::record(kind);
}

void X11Surface::show() {
    if (!fWindow)
        return;
    // Mapping alone might leave other windows above it, so the window is raised right after.
    xcb_map_window(fConnection, fWindow);
    raise();
}

void X11Surface::setGeometry(const TRect& bounds) {
    if (!fWindow)
        return;
    // The values follow the mask's order x, y, width, height; sizes are kept at least 1 as in
    // create.
    const std::uint32_t values[] = {std::uint32_t(bounds.Left), std::uint32_t(bounds.Top),
                                    std::uint32_t(std::max(bounds.width(), 1)),
                                    std::uint32_t(std::max(bounds.height(), 1))};
    xcb_configure_window(fConnection, fWindow,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    // The pixmap is remade only when the size changes. The new pixmap's contents are undefined, so
    // the window shows correct pixels only after the next present.
    if (QSize(values[2], values[3]) != fPixmapSize)
        makePixmap(int(values[2]), int(values[3]));
    xcb_flush(fConnection);
}

void X11Surface::setOpacity(int alpha) {
    if (!fWindow)
        return;
    // The 0..255 alpha is spread over all four bytes, e.g. 128 gives 0x80808080, the full 32-bit
    // range of _NET_WM_WINDOW_OPACITY.
    const std::uint32_t opacity = std::uint32_t(std::clamp(alpha, 0, 255)) * 0x01010101u;
    xcb_change_property(fConnection, XCB_PROP_MODE_REPLACE, fWindow, atom("_NET_WM_WINDOW_OPACITY"),
                        XCB_ATOM_CARDINAL, 32, 1, &opacity);
    xcb_flush(fConnection);
}

void X11Surface::setInputEnabled(bool enabled) {
    if (!fWindow)
        return;
    if (enabled) // back to the default input shape: the whole window
        xcb_shape_mask(fConnection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, fWindow, 0, 0, XCB_NONE);
    else // an empty input shape: clicks go to the window below
        xcb_shape_rectangles(fConnection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT,
                             XCB_CLIP_ORDERING_UNSORTED, fWindow, 0, 0, 0, nullptr);
    xcb_flush(fConnection);
}

void X11Surface::present(const QImage& frame, const QRect& dirty) {
    if (!fWindow)
        return;
    // The dirty rect is cut to both the pixmap and the frame, so a stale pixmap size never lets
    // rows outside either be sent.
    const QRect area =
        dirty.intersected(QRect(QPoint(0, 0), fPixmapSize)) & QRect(QPoint(0, 0), frame.size());
    if (area.isEmpty())
        return;
    // Whole rows of the dirty band, in strips below the server's request limit.
    const int rowBytes = frame.width() * 4;
    // 64 bytes are left for the request header, with at least one row per strip. A 4 MiB limit and
    // a 300 px frame (1200 bytes a row) gives 3495 rows.
    const int rowsPerStrip = std::max(1, int((fMaxRequestBytes - 64) / std::uint32_t(rowBytes)));
    for (int y = area.top(); y <= area.bottom(); y += rowsPerStrip) {
        const int rows = std::min(rowsPerStrip, area.bottom() + 1 - y);
        // Rows are copied into one contiguous buffer for the request.
        QByteArray strip;
        strip.reserve(rowBytes * rows);
        for (int r = 0; r < rows; ++r)
            strip.append(reinterpret_cast<const char*>(frame.constScanLine(y + r)), rowBytes);
        // Each strip lands in the pixmap at x 0, y, in the screen's root depth.
        xcb_put_image(fConnection, XCB_IMAGE_FORMAT_Z_PIXMAP, fPixmap, fGc,
                      std::uint16_t(frame.width()), std::uint16_t(rows), 0, std::int16_t(y), 0,
                      fScreen->root_depth, std::uint32_t(strip.size()),
                      reinterpret_cast<const std::uint8_t*>(strip.constData()));
    }
    // One copy puts the full-width band of updated rows from the pixmap onto the window.
    copyToWindow(QRect(0, area.top(), frame.width(), area.height()));
    xcb_flush(fConnection);
    report(X11SurfaceActivity::Kind::Drawn);
}

void X11Surface::copyToWindow(const QRect& area) {
    xcb_copy_area(fConnection, fPixmap, fWindow, fGc, std::int16_t(area.x()),
                  std::int16_t(area.y()), std::int16_t(area.x()), std::int16_t(area.y()),
                  std::uint16_t(area.width()), std::uint16_t(area.height()));
}

std::optional<QPoint> X11Surface::cursorPos() {
    // Before the first create there is no connection, so the position is unknown.
    if (!fConnection)
        return std::nullopt;
    auto cookie = xcb_query_pointer(fConnection, fScreen->root);
    xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(fConnection, cookie, nullptr);
    if (!reply)
        return std::nullopt;
    // Root coordinates, which are screen coordinates here.
    const QPoint pos(reply->root_x, reply->root_y);
    std::free(reply);
    return pos;
}

std::vector<SurfaceEvent> X11Surface::takeEvents() {
    std::vector<SurfaceEvent> events;
    if (!fConnection)
        return events;
    // Non-blocking: only events that have already arrived are drained.
    while (xcb_generic_event_t* event = xcb_poll_for_event(fConnection)) {
        // The top bit marks events sent with SendEvent; masking it handles them like server
        // events.
        switch (event->response_type & 0x7F) {
        case XCB_EXPOSE: {
            const auto* e = reinterpret_cast<xcb_expose_event_t*>(event);
            if (fWindow && e->window == fWindow) {
                // The exposed part is restored from the pixmap, without waiting for a new frame.
                copyToWindow(QRect(e->x, e->y, e->width, e->height));
                xcb_flush(fConnection);
                report(X11SurfaceActivity::Kind::Drawn);
            }
            break;
        }
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE: {
            const auto* e = reinterpret_cast<xcb_button_press_event_t*>(event);
            // Only the left button (1) on this window becomes a press or release.
            if (e->detail == 1 && e->event == fWindow)
                events.push_back({(event->response_type & 0x7F) == XCB_BUTTON_PRESS
                                      ? SurfaceEvent::ButtonPress
                                      : SurfaceEvent::ButtonRelease,
                                  QPoint(e->event_x, e->event_y)});
            break;
        }
        case XCB_MOTION_NOTIFY: {
            const auto* e = reinterpret_cast<xcb_motion_notify_event_t*>(event);
            if (e->event == fWindow)
                events.push_back({SurfaceEvent::Motion, QPoint(e->event_x, e->event_y)});
            break;
        }
        // Only the live window's own notifications count: a window destroyed before it (this
        // connection makes a new one each time the window is shown again) sends its unmap
        // late, and that must not hide the new one.
        case XCB_MAP_NOTIFY:
            if (fWindow && reinterpret_cast<xcb_map_notify_event_t*>(event)->window == fWindow) {
                events.push_back({SurfaceEvent::Shown, {}});
                report(X11SurfaceActivity::Kind::Shown);
            }
            break;
        case XCB_UNMAP_NOTIFY:
            if (fWindow && reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window == fWindow)
                events.push_back({SurfaceEvent::Hidden, {}});
            break;
        case XCB_CONFIGURE_NOTIFY:
            if (fWindow &&
                reinterpret_cast<xcb_configure_notify_event_t*>(event)->window == fWindow)
                events.push_back({SurfaceEvent::Moved, {}});
            break;
        case XCB_VISIBILITY_NOTIFY: {
            const auto* e = reinterpret_cast<xcb_visibility_notify_event_t*>(event);
            // Partial or full obscuring starts the check; an unobscured change is ignored.
            if (fWindow && e->window == fWindow && e->state != XCB_VISIBILITY_UNOBSCURED)
                raiseUnlessCoveredByWaitWindowsOnly();
            break;
        }
        default:
            break;
        }
        // Every event is freed, handled or not.
        std::free(event);
    }
    return events;
}
