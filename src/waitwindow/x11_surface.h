#pragma once

#include "wait_surface.h"
#include "x11_surface_activity.h"

#include <QByteArray>
#include <xcb/xcb.h>

// The popup window on an X11 display, through a connection of its own that the window thread
// opens (Qt's connection belongs to the interface thread). The window is override-redirect
// (no window manager decorates, places or focuses it), kept on top, never given the focus,
// and made translucent through _NET_WM_WINDOW_OPACITY. Kept on top: it raises itself when
// another program's window covers it, never over another wait window (two at one place would
// raise themselves over each other for ever). Frames go into a server pixmap that is copied
// onto the window on every expose. What it does is counted in X11SurfaceActivity while a test
// listens.
class X11Surface : public WaitSurface {
public:
    // displayName empty: the DISPLAY of the environment.
    explicit X11Surface(const QByteArray& displayName);
    ~X11Surface() override;

    void create(const TRect& bounds, bool inputEnabled) override;
    void destroy() override;
    bool exists() const override { return fWindow != 0; }
    void show() override;
    void setGeometry(const TRect& bounds) override;
    void setOpacity(int alpha) override;
    void setInputEnabled(bool enabled) override;
    void present(const QImage& frame, const QRect& dirty) override;
    std::optional<QPoint> cursorPos() override;
    std::vector<SurfaceEvent> takeEvents() override;

private:
    void connect();
    void makePixmap(int width, int height);
    void copyToWindow(const QRect& area);
    void raise();
    void raiseUnlessCoveredByWaitWindowsOnly();
    bool coveredByAnotherProgram();
    void report(X11SurfaceActivity::Kind kind);
    xcb_atom_t atom(const char* name);

    QByteArray fDisplayName;
    xcb_connection_t* fConnection = nullptr;
    xcb_screen_t* fScreen = nullptr;
    xcb_window_t fWindow = 0;
    xcb_pixmap_t fPixmap = 0;
    xcb_gcontext_t fGc = 0;
    QSize fPixmapSize;
    std::uint32_t fMaxRequestBytes = 0;
};
