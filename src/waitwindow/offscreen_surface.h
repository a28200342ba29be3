#pragma once

#include "wait_surface.h"

#include <mutex>

// The surface used without an X display and in tests: it keeps the last frame in memory.
// The window thread draws through the WaitSurface calls; any other thread may read the state
// and, like a user, move the mouse or press its button (all calls are locked).
class OffscreenSurface : public WaitSurface {
public:
    void create(const TRect& bounds, bool inputEnabled) override;
    void destroy() override;
    bool exists() const override;
    void show() override;
    void setGeometry(const TRect& bounds) override;
    void setOpacity(int alpha) override;
    void setInputEnabled(bool enabled) override;
    void present(const QImage& frame, const QRect& dirty) override;
    std::optional<QPoint> cursorPos() override;
    std::vector<SurfaceEvent> takeEvents() override;

    // ---- what a test sees and does ----------------------------------------------------------
    QImage frame() const;     // deep copy of the last whole frame; null before the first
    int presentCount() const; // how many times a frame was put on the surface
    QRect lastDirty() const;  // the part of the last frame that was put on it
    bool isShown() const;     // exists and shown
    TRect bounds() const;
    int opacity() const;
    bool inputEnabled() const;
    int createCount() const; // windows made so far
    void setCursorPos(const QPoint& screenPos);
    void injectEvent(const SurfaceEvent& event); // ignored while input is disabled
    int pendingEvents() const;                   // injected, not yet taken by the window thread

private:
    mutable std::mutex fMutex;
    QImage fFrame;
    QRect fLastDirty;
    int fPresentCount = 0;
    int fCreateCount = 0;
    bool fExists = false;
    bool fShown = false;
    TRect fBounds;
    int fOpacity = 255;
    bool fInputEnabled = false;
    std::optional<QPoint> fCursor;
    std::vector<SurfaceEvent> fEvents;
};
