/*
 * Creates a white top-level window through its own X connection and maps it, then on request waits
 * until the server reports it viewable and gives it the input focus. When the connection has no
 * screen, the constructor stops early and the window id stays 0. With that id, takeFocus returns
 * false and the destructor destroys nothing.
 */
#include "x11_focused_window.h"

#include <chrono>
#include <cstdlib>
#include <thread>

X11FocusedWindow::X11FocusedWindow(const QRect& geometry) {
    const xcb_screen_t* screen = fDisplay.screen();
    if (!screen)
        return;
    fWindow = xcb_generate_id(fConnection);
    // Only the background pixel is set, so the server fills the window white without the client
    // ever drawing.
    const std::uint32_t white[] = {screen->white_pixel};
    xcb_create_window(fConnection, XCB_COPY_FROM_PARENT, fWindow, screen->root,
                      std::int16_t(geometry.x()), std::int16_t(geometry.y()),
                      std::uint16_t(geometry.width()), std::uint16_t(geometry.height()), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, white);
    xcb_map_window(fConnection, fWindow);
    xcb_flush(fConnection);
}

X11FocusedWindow::~X11FocusedWindow() {
    if (fWindow)
        xcb_destroy_window(fConnection, fWindow);
}

bool X11FocusedWindow::takeFocus(int ceilingMs) {
    if (!fWindow)
        return false;
    // The focus can go only to a viewable window: wait until the server has mapped it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ceilingMs);
    for (;;) {
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            fConnection, xcb_get_window_attributes(fConnection, fWindow), nullptr);
        // A failed query gives a null reply, which counts as not viewable and is retried until the
        // deadline.
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        if (viewable)
            break;
        // The deadline is checked only after a query, so even a ceilingMs of 0 gets one attempt;
        // later attempts come every 5 ms.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    xcb_void_cookie_t cookie = xcb_set_input_focus_checked(
        fConnection, XCB_INPUT_FOCUS_POINTER_ROOT, fWindow, XCB_CURRENT_TIME);
    // The checked request waits for the server's verdict, so a refused focus is reported here
    // instead of arriving later as an asynchronous error.
    xcb_generic_error_t* error = xcb_request_check(fConnection, cookie);
    std::free(error);
    return error == nullptr;
}
