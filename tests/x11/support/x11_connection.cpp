/*
 * Opens an XCB connection and steps the setup's screen iterator to the screen number xcb_connect
 * reports; a failed connect leaves the screen null.
 */
#include "x11_connection.h"

X11Connection::X11Connection() {
    int number = 0;
    fConnection = xcb_connect(nullptr, &number);
    if (xcb_connection_has_error(fConnection))
        return;
    auto it = xcb_setup_roots_iterator(xcb_get_setup(fConnection));
    for (int i = 0; i < number && it.rem; ++i)
        xcb_screen_next(&it);
    fScreen = it.rem ? it.data : nullptr;
}

X11Connection::~X11Connection() {
    xcb_disconnect(fConnection);
}
