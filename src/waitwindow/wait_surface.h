#pragma once

#include "wait_types.h"

#include <QImage>
#include <QPoint>
#include <optional>
#include <vector>

// What the windowing system reports about the popup window, in the terms the window thread
// turns into its own messages.
struct SurfaceEvent {
    enum Kind { ButtonPress, ButtonRelease, Motion, Shown, Hidden, Moved };
    Kind kind = Motion;
    QPoint pos; // client coordinates
};

// Where the window thread puts its popup window: a real X11 window, or a frame kept in memory.
// Every call comes from the window thread; frames are finished QImages (Format_RGB32) of the
// client size.
class WaitSurface {
public:
    virtual ~WaitSurface() = default;
    // Makes the (hidden) popup window; throws EThreadWindow when that fails.
    virtual void create(const TRect& bounds, bool inputEnabled) = 0;
    virtual void destroy() = 0;
    virtual bool exists() const = 0;
    // Shows the window above the others without taking the focus.
    virtual void show() = 0;
    virtual void setGeometry(const TRect& bounds) = 0;
    // 0..255
    virtual void setOpacity(int alpha) = 0;
    // Disabled: clicks pass through the window to what is below it.
    virtual void setInputEnabled(bool enabled) = 0;
    // Puts the part of the frame inside dirty on screen.
    virtual void present(const QImage& frame, const QRect& dirty) = 0;
    // The mouse position in screen coordinates, when known.
    virtual std::optional<QPoint> cursorPos() = 0;
    // The events that arrived since the last call.
    virtual std::vector<SurfaceEvent> takeEvents() = 0;
};
