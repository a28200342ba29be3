#pragma once

#include "x11_connection.h"

#include <QRect>
#include <cstdint>

// A plain top-level window on the X display, made through a connection of its own, mapped and
// given the keyboard focus: something the wait window must never take the focus from. It is
// made without Qt, so that no Qt machinery starts for it (a shown QWindow brings up Qt's
// accessibility bridge with a D-Bus thread of its own, which the thread checks would see too).
class X11FocusedWindow {
public:
    explicit X11FocusedWindow(const QRect& geometry);
    ~X11FocusedWindow();
    X11FocusedWindow(const X11FocusedWindow&) = delete;
    X11FocusedWindow& operator=(const X11FocusedWindow&) = delete;

    std::uint32_t id() const { return fWindow; }
    // Gives the window the focus once it is on screen; false when that does not happen within
    // ceilingMs.
    bool takeFocus(int ceilingMs);

private:
    X11Connection fDisplay;
    xcb_connection_t* fConnection = fDisplay.get();
    xcb_window_t fWindow = 0;
};
