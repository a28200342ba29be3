/*
 * Counts every call, then rings the X11 keyboard bell and flushes it when there is a display.
 */
#include "beep.h"

#include "x11_display.h"

#include <X11/XKBlib.h>

namespace {
int beeps = 0;
}

void Beep::play() {
    ++beeps;
    if (Display* display = x11Display()) {
        XBell(display, 0);
        XFlush(display);
    }
}

int Beep::count() {
    return beeps;
}

void Beep::resetCount() {
    beeps = 0;
}
