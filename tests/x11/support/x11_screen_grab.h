#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>

// Looks at an X display from outside, through a connection of its own: what is on the screen
// and who has the keyboard focus. Used by the wait-window demo and the X11 tests to check the
// window while the interface thread is blocked.
class X11ScreenGrab {
public:
    // The area of the root window as the server shows it; null when there is no display.
    static QImage grab(const QRect& area);
    // The window that has the input focus (0 when none or no display).
    static std::uint32_t inputFocus();
    // The top-level override-redirect windows that are mapped, by title; their count.
    static int mappedWindowsNamed(const QByteArray& title);
};
