#pragma once

#include "x11_connection.h"

#include <QList>
#include <QRect>
#include <QString>
#include <cstdint>

// The program's windows as a window manager sees them, through a connection of its own: which
// are on screen and in what order, whether the program still answers for them, and the close
// request a window manager sends for Alt+F4 (the test's display has no window manager).
class X11ProgramWindows {
public:
    struct Window {
        std::uint32_t id = 0;
        QString title;
        QRect geometry;                // on the screen
        bool modal = false;            // _NET_WM_STATE_MODAL
        bool overrideRedirect = false; // pop-up lists, menus, tips
    };

    X11ProgramWindows();
    X11ProgramWindows(const X11ProgramWindows&) = delete;
    X11ProgramWindows& operator=(const X11ProgramWindows&) = delete;

    bool connected() const;
    // The mapped top-level windows, the bottom one first.
    QList<Window> mapped() const;
    // Sends _NET_WM_PING to the window and waits for its answer on the root window; false when
    // none came within ceilingMs.
    bool answersPing(std::uint32_t window, int ceilingMs);
    // Waits until a window is mapped, unmapped or changed, or ceilingMs pass; false then.
    bool waitForChange(int ceilingMs);
    // WM_DELETE_WINDOW, as a window manager sends it when the user closes the window.
    void askToClose(std::uint32_t window);

private:
    std::uint32_t atom(const char* name) const;
    QString title(std::uint32_t window) const;
    bool hasState(std::uint32_t window, std::uint32_t state) const;
    QRect geometry(std::uint32_t window) const;

    X11Connection fDisplay;
    xcb_connection_t* fConnection = fDisplay.get();
    std::uint32_t fRoot = 0;
    std::uint32_t fPingSerial = 0;
};
