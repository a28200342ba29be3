#pragma once

#include "wait_surface.h"

#include <memory>

// A surface seen in the window's own (logical) coordinates over one that works in the screen's
// device pixels: bounds and dirty areas are multiplied by the screen's device-pixel ratio on the
// way in, the mouse's positions divided by it on the way out. Frames arrive already painted at
// the device size. Used by the window thread only, like the surface underneath.
class ScaledSurface : public WaitSurface {
public:
    ScaledSurface(std::shared_ptr<WaitSurface> device, double ratio);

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

    double ratio() const { return fRatio; }
    // Logical to device pixels and back; edges are rounded each on their own, so neighbouring
    // rectangles stay neighbours.
    TRect toDevice(const TRect& rect) const;
    QRect toDevice(const QRect& rect) const;
    QPoint fromDevice(const QPoint& point) const;

private:
    std::shared_ptr<WaitSurface> fDevice;
    double fRatio;
};
