#pragma once

#include "x11_program_windows.h"

#include <QRect>
#include <QString>

// What the program shows on top, as a person at the screen tells it: the window in front
// ("step 200" for the main window on that step, "school picker", "About box", …), where it
// is, and the pop-up list or menu open over it.
struct ProgramScene {
    QString name;         // empty: none of the program's windows is on screen
    QRect window;         // the window in front, on the screen
    QRect popUp;          // a pop-up over it, or null
    std::uint32_t id = 0; // the window in front
    bool modal = false;

    bool mainWindow() const { return name.startsWith(u"step "); }
    // The scene of the windows, the one in front last.
    static ProgramScene of(const QList<X11ProgramWindows::Window>& windows);

private:
    static QString nameOf(const X11ProgramWindows::Window& window, bool mainShown);
    // The step the main window's step list marks as current: its row's colour differs from
    // the others'; 0 when that cannot be told.
    static int currentStep(const QRect& mainWindow);
};
