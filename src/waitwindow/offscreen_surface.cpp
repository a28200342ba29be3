/*
 * Holds a window's state in memory under one mutex: the window thread creates, shows, moves and
 * presents frames, while tests read the state back and inject cursor positions and events. create
 * resets the shown flag and the kept frame, and present only takes effect while the surface
 * exists.
 */
#include "offscreen_surface.h"

#include <QPainter>

void OffscreenSurface::create(const TRect& bounds, bool inputEnabled) {
    std::lock_guard lock(fMutex);
    fExists = true;
    fShown = false;
    fBounds = bounds;
    fInputEnabled = inputEnabled;
    // Clearing the frame makes the next present copy the whole new frame, because a null image's
    // size differs from any real frame.
    fFrame = QImage();
    ++fCreateCount;
}

void OffscreenSurface::destroy() {
    std::lock_guard lock(fMutex);
    fExists = false;
    fShown = false;
    // Events queued for the old window are dropped, so they are not handed to a later window.
    fEvents.clear();
}

bool OffscreenSurface::exists() const {
    std::lock_guard lock(fMutex);
    return fExists;
}

void OffscreenSurface::show() {
    std::lock_guard lock(fMutex);
    // show before create has no effect, and both create and destroy clear the flag again.
    if (fExists)
        fShown = true;
}

void OffscreenSurface::setGeometry(const TRect& bounds) {
    std::lock_guard lock(fMutex);
    fBounds = bounds;
}

void OffscreenSurface::setOpacity(int alpha) {
    std::lock_guard lock(fMutex);
    fOpacity = alpha;
}

void OffscreenSurface::setInputEnabled(bool enabled) {
    std::lock_guard lock(fMutex);
    fInputEnabled = enabled;
}

void OffscreenSurface::present(const QImage& frame, const QRect& dirty) {
    std::lock_guard lock(fMutex);
    if (!fExists)
        return;
    // Keep what was on the surface outside the dirty part, as a real window would.
    if (fFrame.size() != frame.size())
        fFrame = frame.copy();
    else {
        QPainter painter(&fFrame);
        painter.drawImage(dirty.topLeft(), frame, dirty);
    }
    fLastDirty = dirty;
    ++fPresentCount;
}

std::optional<QPoint> OffscreenSurface::cursorPos() {
    std::lock_guard lock(fMutex);
    return fCursor;
}

std::vector<SurfaceEvent> OffscreenSurface::takeEvents() {
    std::lock_guard lock(fMutex);
    // Hands over the queue and leaves it empty, so each event is taken once.
    return std::exchange(fEvents, {});
}

QImage OffscreenSurface::frame() const {
    std::lock_guard lock(fMutex);
    return fFrame.copy();
}

int OffscreenSurface::presentCount() const {
    std::lock_guard lock(fMutex);
    return fPresentCount;
}

QRect OffscreenSurface::lastDirty() const {
    std::lock_guard lock(fMutex);
    return fLastDirty;
}

bool OffscreenSurface::isShown() const {
    std::lock_guard lock(fMutex);
    return fExists && fShown;
}

TRect OffscreenSurface::bounds() const {
    std::lock_guard lock(fMutex);
    return fBounds;
}

int OffscreenSurface::opacity() const {
    std::lock_guard lock(fMutex);
    return fOpacity;
}

bool OffscreenSurface::inputEnabled() const {
    std::lock_guard lock(fMutex);
    return fInputEnabled;
}

int OffscreenSurface::createCount() const {
    std::lock_guard lock(fMutex);
    return fCreateCount;
}

void OffscreenSurface::setCursorPos(const QPoint& screenPos) {
    std::lock_guard lock(fMutex);
    fCursor = screenPos;
}

void OffscreenSurface::injectEvent(const SurfaceEvent& event) {
    std::lock_guard lock(fMutex);
    // Also ignored when no window exists.
    if (fExists && fInputEnabled)
        fEvents.push_back(event);
}

int OffscreenSurface::pendingEvents() const {
    std::lock_guard lock(fMutex);
    return int(fEvents.size());
}
