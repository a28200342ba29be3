/*
 * Wraps a device surface, converting logical bounds and dirty rectangles to device pixels on the
 * way in and device positions back to logical ones on the way out; everything else is passed
 * through unchanged.
 */
#include "scaled_surface.h"

#include <cmath>

ScaledSurface::ScaledSurface(std::shared_ptr<WaitSurface> device, double ratio)
    : fDevice(std::move(device)), fRatio(ratio > 0 ? ratio : 1.0) {
}

TRect ScaledSurface::toDevice(const TRect& rect) const {
    const auto scale = [this](int v) { return std::int32_t(std::lround(v * fRatio)); };
    return {scale(rect.Left), scale(rect.Top), scale(rect.Right), scale(rect.Bottom)};
}

QRect ScaledSurface::toDevice(const QRect& rect) const {
    // Dirty rectangles grow outward to whole pixels: at ratio 1.5 the rect (1,1,3×3) becomes
    // (1.5,1.5,4.5×4.5) and aligns to (1,1,5×5).
    return QRectF(rect.x() * fRatio, rect.y() * fRatio, rect.width() * fRatio,
                  rect.height() * fRatio)
        .toAlignedRect();
}

QPoint ScaledSurface::fromDevice(const QPoint& point) const {
    // Floor rather than rounding, so at ratio 2 device pixels 4 and 5 both map to logical 2,
    // keeping a point inside the logical pixel that covers it.
    return QPoint(int(std::floor(point.x() / fRatio)), int(std::floor(point.y() / fRatio)));
}

void ScaledSurface::create(const TRect& bounds, bool inputEnabled) {
    fDevice->create(toDevice(bounds), inputEnabled);
}

void ScaledSurface::destroy() {
    fDevice->destroy();
}

bool ScaledSurface::exists() const {
    return fDevice->exists();
}

void ScaledSurface::show() {
    fDevice->show();
}

void ScaledSurface::setGeometry(const TRect& bounds) {
    fDevice->setGeometry(toDevice(bounds));
}

void ScaledSurface::setOpacity(int alpha) {
    fDevice->setOpacity(alpha);
}

void ScaledSurface::setInputEnabled(bool enabled) {
    fDevice->setInputEnabled(enabled);
}

void ScaledSurface::present(const QImage& frame, const QRect& dirty) {
    fDevice->present(frame, toDevice(dirty));
}

std::optional<QPoint> ScaledSurface::cursorPos() {
    const std::optional<QPoint> pos = fDevice->cursorPos();
    if (!pos)
        return std::nullopt;
    return fromDevice(*pos);
}

std::vector<SurfaceEvent> ScaledSurface::takeEvents() {
    std::vector<SurfaceEvent> events = fDevice->takeEvents();
    for (SurfaceEvent& event : events)
        event.pos = fromDevice(event.pos);
    return events;
}
