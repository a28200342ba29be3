#pragma once

#include "wait_window_state.h"

class QPainter;

// Draws a wait window's state: the frame, the message, the icon, the caption strip, the
// progress bar, the cancel button and the countdown. Needs no thread and no window; the
// elements' drawings can be replaced one by one.
class WaitWindowPainter {
public:
    explicit WaitWindowPainter(const WaitWindowState& state) : fState(state) {}
    virtual ~WaitWindowPainter() = default;
    WaitWindowPainter(const WaitWindowPainter&) = delete;
    WaitWindowPainter& operator=(const WaitWindowPainter&) = delete;

    // The whole client area rect, with the elements at pos; each element's place is kept out
    // of the background once it is drawn.
    void Paint(QPainter& dc, const TRect& rect, const TElementPos& pos);
    // The state laid out and painted into a new frame of the client size at ratio device
    // pixels per pixel.
    QImage Render(qreal ratio = 1.0);

    virtual void DrawProgress(QPainter& dc, const TRect& rect, int percent);
    virtual void DrawButton(QPainter& dc, const TRect& rect, std::uint32_t state);
    virtual void DrawTimer(QPainter& dc, const TRect& rect, double totalTime, double startTime);
    virtual void DrawMessageText(QPainter& dc, const TRect& rect, const QString& text);
    virtual void DrawCaption(QPainter& dc, const TRect& rect, const QString& text);
    virtual void DrawIcon(QPainter& dc, const TRect& rect, TColor brush, const QImage* icon);
    virtual void DrawBevel(QPainter& dc, const TRect& rect, bool sunken, TColor color, int rings,
                           bool raised);
    virtual void DrawFrame(QPainter& dc, const TRect& rect, bool raised);

private:
    const WaitWindowState& fState;
};
