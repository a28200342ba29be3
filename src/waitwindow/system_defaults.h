#pragma once

#include "wait_visual_types.h"

#include <QByteArray>
#include <QFont>
#include <QRect>

// What the interface thread saw of the screen and the fonts, kept for the window threads: Qt's
// screens may only be asked on the interface thread, so it is asked there, and the window
// threads read the values.
class SystemDefaults {
public:
    // Where and how a window is made: the display and the screen's device-pixel ratio.
    struct Display {
        bool x11 = false;
        QByteArray name;
        double ratio = 1.0; // device pixels per logical pixel
    };

    // Remembers the screen, its work area, its ratio and the default fonts; does nothing off the
    // interface thread.
    static void Capture();
    static QFont Font(TDefaultFont font);
    static QRect Screen();
    static QRect WorkArea();
    static Display CurrentDisplay();
};
