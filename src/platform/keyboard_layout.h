#pragma once

#include <QString>

// The keyboard layout of the session. On X11 a layout is an XKB group of the server; the
// layout identifier "00000422" (Ukrainian) selects the first group whose name starts with
// "Ukrainian". Groups are server-wide, so the group that was active before the first switch
// is put back when the application quits (or by restore()).
class KeyboardLayout {
public:
    // Switches to the layout and lets pending events run. False when the display is not X11,
    // the identifier is unknown or no such group is configured.
    static bool activate(const QString& layoutId);
    // Puts back the group that was active before the first successful activate(), if any.
    static void restore();
    // The name prefix of an identifier's XKB group ("" when unknown).
    static QString groupNamePrefix(const QString& layoutId);
};
