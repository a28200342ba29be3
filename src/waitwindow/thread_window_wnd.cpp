// The wait window's popup: making and ending it, its frames, its 10 ms tick and the mouse. All
// of it runs in the window thread.

#include "offscreen_surface.h"
#include "platform/process_lock.h"
#include "scaled_surface.h"
#include "thread_window.h"
#include "thread_window_error.h"
#include "wait_lock_names.h"
#include "x11_surface.h"

#include <QPainter>
#include <cmath>

namespace {

// A process-wide lock not taken: the protocol's time-out, or why its file cannot be used (then
// the thread ends with that error and the program goes on without the wait window).
EThreadWindow lockError(const ProcessLockGuard& guard) {
    // An unusable lock file reports that file's own error text; any other failure to acquire is a
    // time-out.
    if (guard.result() == ProcessLock::Result::CannotOpen)
        return EThreadWindow(guard.lock().errorText());
    return EThreadWindow::timeout();
}

} // namespace

// ---- the window --------------------------------------------------------------------------------

void TThreadWindow::ShowWND() {
    // The window is made and announced, the layout is marked stale, and the first frame is painted
    // before the surface is shown. Errors get a "ShowWND:" prefix and keep their kind:
    // EThreadWindow stays EThreadWindow and everything else becomes std::runtime_error. Because
    // EThreadWindow derives from std::runtime_error, its catch must come first.
    try {
        CreateWindowHandle();
        DoWindowCreated(fWND.load());
        fLayoutUpdated = false;
        // The first frame goes through the window's own procedure before it is shown, so the
        // window never appears unpainted.
        Invalidate(fClientRect);
        TMessage paint;
        paint.Msg = wm::EraseBkgnd;
        paint.Wnd = fWND.load();
        // The message goes straight to WindowProc rather than through the queue, so the frame is
        // painted before show() runs.
        WindowProc(paint);
        fSurface->show();
    } catch (const EThreadWindow& error) {
        throw EThreadWindow(QStringLiteral("ShowWND:\r\n") + error.message());
    } catch (const std::exception& error) {
        throw std::runtime_error(std::string("ShowWND:\r\n") + error.what());
    }
}

void TThreadWindow::CreateWindowHandle() {
    // The allocation lock is held until this method returns, which covers the make lock taken
    // inside as well.
    ProcessLockGuard allocate(WaitLockNames::Allocate(), waitTimeout());
    if (!allocate.acquired())
        throw lockError(allocate);
    // Any earlier window is destroyed first, so each call starts from no window.
    DestroyWindowHandle();
    fLayoutUpdated = false;
    // Passing each slot's own font back in keeps a set font unchanged and gives an empty slot a
    // copy of its default.
    SetFontProp(0, fFont ? fFont.get() : nullptr);
    SetFontProp(1, fCaptionFont ? fCaptionFont.get() : nullptr);
    SetFontProp(2, fTimerFont ? fTimerFont.get() : nullptr);
    if (fIcon == -1)
        LoadDefaultIcon();
    // Zero-width bounds mean none were set, so the default rect is used.
    if (fBoundsRect.Left == fBoundsRect.Right)
        CalcDefaultRect(fBoundsRect);
    fBrush = fColor.load();
    fCaptionBrush = fCaptionColor.load();
    CalcWindowRects(fBoundsRect, fWindowRect, fClientRect);
    // The surface is built once, on X11 or the shared offscreen device, wrapped for the device
    // pixel ratio, and reused by later creations.
    if (!fSurface) {
        std::shared_ptr<WaitSurface> device;
        if (fUseX11)
            device = std::make_shared<X11Surface>(fDisplayName);
        else
            device = fOffscreen;
        fSurface = std::make_shared<ScaledSurface>(std::move(device), fDevicePixelRatio);
    }
    try {
        fSurface->create(fWindowRect, fEnabled.load());
        fWND = fNextWindowId++;
        fHandleCreatedTick = TickCount();
        ResetOldValues();
        // A fade-in starts almost transparent, at opacity 1, and Tick raises it toward
        // fAlphaBlendValue.
        SetOpacity(fAlphaShow.load() ? 1 : fAlphaBlendValue);
        // Routing the window's events to this object is serialised across all wait windows
        // of every running copy, as its making is.
        ProcessLockGuard make(WaitLockNames::Make(), waitTimeout());
        if (!make.acquired())
            throw lockError(make);
    } catch (...) {
        DestroyWindowHandle();
        throw;
    }
}

void TThreadWindow::ResetOldValues() {
    // Sets the baselines CheckUpdates compares against, so the first tick sees no false changes.
    // The button starts pressed when the call is already canceled.
    fOldPercent = std::int16_t(fPercent.load());
    fOldStartTime = fStartTime.load();
    fOldEnabled = fEnabled.load();
    fOldCtl3d = fCtl3D.load();
    fOldTimeText.clear();
    fStateButton = fCanceled.load() ? bsPressed : 0;
    fUpdateAreas = 0;
}

void TThreadWindow::DestroyWindowHandle() {
    // DoWindowDestroying is called only when a window exists.
    if (fWND.load()) {
        std::uintptr_t wnd = fWND.load();
        DoWindowDestroying(wnd);
    }
    if (fSurface && fSurface->exists())
        fSurface->destroy();
    fWND = 0;
    // Clearing the frame makes the next WMEraseBkgnd allocate a new one and repaint the whole
    // client area.
    fDirty = QRegion();
    fPaintPending = false;
    fFrame = QImage();
}

void TThreadWindow::EndVisiblePhase() {
    DestroyWindowHandle();
    fBrush = fCaptionBrush = clNoColor;
    fVisible = false;
    fShowTick = 0;
}

void TThreadWindow::PumpSurfaceEvents() {
    if (!fSurface || !fSurface->exists())
        return;
    // Surface events become posted window messages: a press carries WParam 1, release and motion
    // carry 0, and shown or hidden become ShowWindow with 1 or 0.
    for (const SurfaceEvent& event : fSurface->takeEvents()) {
        switch (event.kind) {
        case SurfaceEvent::ButtonPress:
            PostMessage(wm::LButtonDown, 1, PointParam(event.pos.x(), event.pos.y()), true);
            break;
        case SurfaceEvent::ButtonRelease:
            PostMessage(wm::LButtonUp, 0, PointParam(event.pos.x(), event.pos.y()), true);
            break;
        case SurfaceEvent::Motion:
            PostMessage(wm::MouseMove, 0, PointParam(event.pos.x(), event.pos.y()), true);
            break;
        case SurfaceEvent::Shown:
            PostMessage(wm::ShowWindow, 1, 0, true);
            break;
        case SurfaceEvent::Hidden:
            PostMessage(wm::ShowWindow, 0, 0, true);
            break;
        case SurfaceEvent::Moved:
            PostMessage(wm::WindowPosChanged, 0, 0, true);
            break;
        }
    }
}

void TThreadWindow::SetOpacity(int alpha) {
    // The opacity is remembered even when no surface exists.
    fOpacity = alpha;
    if (fSurface && fSurface->exists())
        fSurface->setOpacity(alpha);
}

QSize TThreadWindow::DeviceSize(const QSize& size) const {
    // Each side is rounded to the nearest device pixel: a width of 101 at ratio 1.25 becomes 126.
    return QSize(int(std::lround(size.width() * fDevicePixelRatio)),
                 int(std::lround(size.height() * fDevicePixelRatio)));
}

QPoint TThreadWindow::ScreenPoint(const QPoint& client) const {
    return client + QPoint(fWindowRect.Left, fWindowRect.Top);
}

// ---- window messages ---------------------------------------------------------------------------

void TThreadWindow::UpdateArea(TUpdateAreas areas) {
    // Only collects flags; Tick merges them with detected changes and turns them into
    // invalidations.
    fUpdateAreas |= areas;
}

void TThreadWindow::Invalidate(const TRect& rect) {
    // Does nothing without a live surface or for an empty rect.
    if (!fSurface || !fSurface->exists() || rect.isEmpty())
        return;
    fDirty += rect.toQRect();
    // At most one EraseBkgnd is queued until it is handled, so many invalidations are merged into
    // one paint.
    if (fPaintPending)
        return;
    fPaintPending = true;
    PostMessage(wm::EraseBkgnd, 0, 0, true);
}

void TThreadWindow::RepaintAreas(TUpdateAreas areas) {
    // uaAll also forces a new layout and wins over every other flag; uaWindow repaints the whole
    // client area with the current layout. Otherwise only the named element rects are repainted,
    // and the timer uses the Reserv rect.
    if (areas & ua(uaAll)) {
        fLayoutUpdated = false;
        Invalidate(fClientRect);
    } else if (areas & ua(uaWindow)) {
        Invalidate(fClientRect);
    } else {
        if (areas & ua(uaIcon))
            Invalidate(fElementPos.IconRect);
        if (areas & ua(uaProgress))
            Invalidate(fElementPos.ProgressRect);
        if (areas & ua(uaButton))
            Invalidate(fElementPos.ButtonRect);
        if (areas & ua(uaCaption))
            Invalidate(fElementPos.CaptionRect);
        if (areas & ua(uaTimer))
            Invalidate(fElementPos.Reserv);
    }
}

void TThreadWindow::WMEraseBkgnd(TMessage& message) {
    // Paints only while dispatching in the window, with a live surface and no termination.
    if (fCallDispath != cdInWindow || !fSurface || !fSurface->exists() || fTerminated)
        return;
    // Cleared first so that an Invalidate that comes later can queue the next paint.
    fPaintPending = false;
    const QSize size(fClientRect.width(), fClientRect.height());
    if (size.isEmpty())
        return;
    // The frame has the screen's device pixels; it is painted in the window's own coordinates.
    const QSize deviceSize = DeviceSize(size);
    // A new size or ratio needs a new image, and a new image has no content yet, so the whole
    // client area becomes dirty. A 300×200 client at ratio 1.5 gives a 450×300 frame.
    if (fFrame.size() != deviceSize) {
        fFrame = QImage(deviceSize, QImage::Format_RGB32);
        fFrame.setDevicePixelRatio(fDevicePixelRatio);
        fFrame.fill(Qt::black);
        fDirty = QRegion(QRect(QPoint(0, 0), size));
    }
    // The region is taken and reset in one step, so anything invalidated while painting goes to
    // the next frame.
    const QRegion dirty = std::exchange(fDirty, QRegion());
    if (dirty.isEmpty())
        return;
    {
        // The painter is scoped so it finishes before the frame is presented. The clip limits
        // drawing to the dirty region, and only its bounding rect is presented.
        QPainter dc(&fFrame);
        dc.setClipRegion(dirty);
        Paint(dc, fClientRect);
    }
    fSurface->present(fFrame, dirty.boundingRect());
    message.Result = 1;
}

void TThreadWindow::WMTimer(TMessage& message) {
    // Only this window's own timer id runs a tick.
    if (fTimer != 0 && message.WParam == fTimer)
        Tick(message);
}

void TThreadWindow::Tick(const TMessage& /*message*/) {
    // While the window is visible, queued flags and changes found by CheckUpdates are repainted
    // together, and the queue is emptied.
    if (fVisible && !fTerminated) {
        TUpdateAreas areas = fUpdateAreas;
        CheckUpdates(areas);
        fUpdateAreas = 0;
        RepaintAreas(areas);
    }
    const int fadeMs = fIntervalAlphaShow.load();
    if (fAlphaShow.load() && fCallDispath == cdInWindow && fadeMs > 0) {
        // The fade uses the milliseconds since the handle was made. The int32 cast keeps a
        // tick-counter wrap small. For a 200 ms fade at alpha 255, 50 ms gives x = 0.25 and
        // opacity 64.
        const double x =
            std::abs(double(std::int32_t(TickCount() - fHandleCreatedTick))) / double(fadeMs);
        if (x >= 1) {
            fAlphaShow = false;
            SetOpacity(fAlphaBlendValue);
        } else {
            SetOpacity(int(std::lround(x * fAlphaBlendValue)));
        }
    }
    // Hover and dragging are tracked only while the window is enabled and a surface exists.
    if (!fEnabled.load() || !fSurface)
        return;
    const std::optional<QPoint> mouse = fSurface->cursorPos();
    if (!mouse)
        return;
    const QPoint client = *mouse - QPoint(fWindowRect.Left, fWindowRect.Top);
    const std::uint32_t before = fStateButton;
    // Leaving the button clears hot and, unless the call is canceled, pressed, so releasing after
    // dragging off the button does not cancel.
    if (fElementPos.ButtonRect.contains(client.x(), client.y())) {
        fStateButton |= bsHot;
    } else {
        fStateButton &= ~bsHot;
        if (!fCanceled.load())
            fStateButton &= ~bsPressed;
    }
    if (fStateButton != before)
        Invalidate(fElementPos.ButtonRect);
    // fHotPoint is set by a press outside the button. Each tick moves the window by the cursor's
    // travel since the last tick, with fHandleCreated reset during the move and set again after
    // it.
    if (fHotPoint != QPoint(-1, -1) && *mouse != fHotPoint) {
        fHandleCreated->reset();
        const QPoint delta = *mouse - fHotPoint;
        SetBoundsRect(fBoundsRect.moved(delta.x(), delta.y()));
        fHotPoint = *mouse;
        fHandleCreated->set();
    }
}

void TThreadWindow::CheckUpdates(TUpdateAreas& areas) {
    const int percent = fPercent.load();
    if (percent != fOldPercent) {
        // A percent changing to or from -1 changes the layout, so everything is repainted; 40→41
        // repaints only the progress rect, while 40→-1 repaints all.
        areas |= (percent == -1 || fOldPercent == -1) ? ua(uaAll) : ua(uaProgress);
        fOldPercent = std::int16_t(percent);
    }
    const double start = fStartTime.load();
    if (start != fOldStartTime) {
        // A start time changing to or from 0 changes the layout.
        if (start == 0 || fOldStartTime == 0)
            areas |= ua(uaAll);
        fOldStartTime = start;
    }
    // The timer area is repainted only when the displayed countdown text changes, not on every
    // tick.
    if (start > 0) {
        const QString text = CountdownText(start, fTotalTime.load(), NowDays());
        if (text != fOldTimeText) {
            fOldTimeText = text;
            areas |= ua(uaTimer);
        }
    }
    const bool enabled = fEnabled.load();
    if (enabled != fOldEnabled) {
        areas |= ua(uaAll);
        fOldEnabled = enabled;
        // Input follows the enabled state, and disabling also ends any drag in progress.
        if (fSurface && fSurface->exists())
            fSurface->setInputEnabled(enabled);
        if (!enabled)
            fHotPoint = QPoint(-1, -1);
    }
    const bool ctl3d = fCtl3D.load();
    if (ctl3d != fOldCtl3d) {
        // A Ctl3D change repaints the whole client area but keeps the current layout.
        areas |= ua(uaWindow);
        fOldCtl3d = ctl3d;
    }
}

void TThreadWindow::WMLButtonDown(TMessage& message) {
    const QPoint point = PointFromParam(message.LParam);
    // A press on the button presses it and starts no drag; a press elsewhere records the screen
    // point where a drag starts.
    if (fElementPos.ButtonRect.contains(point.x(), point.y())) {
        fHotPoint = QPoint(-1, -1);
        fStateButton |= bsPressed;
        Invalidate(fElementPos.ButtonRect);
    } else {
        fHotPoint = ScreenPoint(point);
    }
}

void TThreadWindow::WMLButtonUp(TMessage& message) {
    const QPoint point = PointFromParam(message.LParam);
    fHotPoint = QPoint(-1, -1);
    // Only a release on the button after a press on it cancels, through the Canceled property
    // handler, which keeps the button pressed. Any other release clears pressed unless the call is
    // already canceled.
    if (fElementPos.ButtonRect.contains(point.x(), point.y()) && (fStateButton & bsPressed)) {
        SetCanceled(true);
        Invalidate(fElementPos.ButtonRect);
        return;
    }
    if (!fCanceled.load())
        fStateButton &= ~bsPressed;
    Invalidate(fElementPos.ButtonRect);
}

void TThreadWindow::WMShowWindow(TMessage& message) {
    // Only the live window's own notifications count; a late one of a destroyed window not.
    if (fCallDispath == cdInWindow)
        fVisible = message.WParam != 0;
}
