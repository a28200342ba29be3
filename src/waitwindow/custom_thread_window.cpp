/*
 * Builds and places the wait window that a TCWindowThread owner shows. The static factory checks
 * the owner, constructs the window and then completes it. CalcDefaultRect runs in the window
 * thread: it sizes and positions the window from the owner's placement and writes the result back
 * to the owner.
 */
#include "custom_thread_window.h"

#include "cwindow_thread.h"
#include "thread_window_error.h"

std::unique_ptr<TCustomThreadWindow> TCustomThreadWindow::Show(TCWindowThread* AOwner,
                                                               const QString& AMessage) {
    if (!AOwner)
        throw EThreadWindow::invalidParameter(QStringLiteral("AOwner"), QStringLiteral("nil"));
    std::unique_ptr<TCustomThreadWindow> window(new TCustomThreadWindow(AOwner, AMessage));
    // Called only after the constructor has returned; virtual calls made during construction would
    // not reach this class's CalcDefaultRect.
    window->AfterConstruction();
    return window;
}

TCustomThreadWindow::TCustomThreadWindow(TCWindowThread* AOwner, const QString& AMessage)
    : TThreadWindow(AMessage), fOwner(AOwner) {
}

TCustomThreadWindow::~TCustomThreadWindow() {
    // The thread calls this class's CalcDefaultRect: end it while this part still exists.
    Terminate();
}

void TCustomThreadWindow::CalcDefaultRect(TRect& rect) {
    TThreadWindow::CalcDefaultRect(rect);
    const TCWindowThread::Placement placement = fOwner->placement();
    const TRect& owned = placement.boundsRect;
    // A stored width or height under 1 falls back to the base class's default size.
    const int width = owned.width() >= 1 ? owned.width() : rect.width();
    const int height = owned.height() >= 1 ? owned.height() : rect.height();
    const QRect screen = ScreenGeometry();
    const int SW = screen.width(), SH = screen.height(), C = SmallCaptionHeight();
    int left = screen.left() + (SW - width) / 2;
    // The default place is centred across and a third of the way down: a 400 by 120 window on a
    // 1920 by 1080 screen goes to (760, 320).
    int top = screen.top() + (SH - height) / 3;
    switch (placement.position) {
    case pwtDefault:
        break;
    case pwtDesigned:
        if (owned.width() > 0 || owned.height() > 0) {
            left = owned.Left;
            top = owned.Top;
        }
        break;
    case pwtTopLeft:
        left = screen.left() + C;
        top = screen.top() + C;
        break;
    case pwtBottomRight:
        // Bottom right keeps one small caption height from the right edge and two from the bottom:
        // in the same example with C 20 the window goes to (1500, 920).
        left = std::max(screen.left() + SW - C - width, 0);
        top = screen.top() + SH - 2 * C - height;
        break;
    }
    rect = {left, top, left + width, top + height};
    // Written back so that the owner's BoundsRect reports where the window went.
    fOwner->setPlacedBounds(rect);
}
