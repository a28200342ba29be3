// The wait window's layout and painting operations: each takes the window's state as it is now
// and hands it to the pure layout or to the painter. All of it runs in the window thread.

#include "thread_window.h"
#include "wait_window_layout.h"
#include "wait_window_painter.h"

// The painter of one state whose element drawings go through the window's own operations, so
// that a window class that draws an element its own way is drawn that way.
class TThreadWindow::ElementPainter : public WaitWindowPainter {
public:
    // Keeps a reference to the window, not a copy, and draws from the state snapshot it is given.
    // Every painter in this file is a temporary that lives for one call only.
    ElementPainter(TThreadWindow& window, const WaitWindowState& state)
        : WaitWindowPainter(state), fWindow(window) {}

    // Each override sends the element back to the window's operation of the same name. That
    // operation builds a new painter and calls the base drawing by qualified name, which skips
    // these overrides, so the round trip stops after one step instead of recursing.
    void DrawProgress(QPainter& dc, const TRect& rect, int percent) override {
        fWindow.DrawProgress(dc, rect, percent);
    }
    void DrawButton(QPainter& dc, const TRect& rect, std::uint32_t state) override {
        fWindow.DrawButton(dc, rect, state);
    }
    void DrawTimer(QPainter& dc, const TRect& rect, double totalTime, double startTime) override {
        fWindow.DrawTimer(dc, rect, totalTime, startTime);
    }
    void DrawMessageText(QPainter& dc, const TRect& rect, const QString& text) override {
        fWindow.DrawMessageText(dc, rect, text);
    }
    void DrawCaption(QPainter& dc, const TRect& rect, const QString& text) override {
        fWindow.DrawCaption(dc, rect, text);
    }
    void DrawIcon(QPainter& dc, const TRect& rect, TColor brush, const QImage* icon) override {
        fWindow.DrawIcon(dc, rect, brush, icon);
    }
    void DrawBevel(QPainter& dc, const TRect& rect, bool sunken, TColor color, int rings,
                   bool raised) override {
        fWindow.DrawBevel(dc, rect, sunken, color, rings, raised);
    }
    void DrawFrame(QPainter& dc, const TRect& rect, bool raised) override {
        fWindow.DrawFrame(dc, rect, raised);
    }

private:
    // Element drawings reach the window through this reference, so the window must outlive the
    // painter.
    TThreadWindow& fWindow;
};

// Builds one snapshot of everything layout and drawing need. The atomic fields are loaded one at a
// time, so a snapshot may mix values stored at slightly different moments. Now is read here, so
// every element drawn from one snapshot shows the timer at one instant.
WaitWindowState TThreadWindow::State() const {
    WaitWindowState s;
    s.Text = fText;
    s.Caption = fCaption;
    // An unset font slot is resolved by GetFontIndirect against that slot's own default: message,
    // small caption or timer.
    s.Font = GetFontIndirect(fFont.get(), dMessageFont);
    s.CaptionFont = GetFontIndirect(fCaptionFont.get(), dSmCaptionFont);
    s.TimerFont = GetFontIndirect(fTimerFont.get(), dTimeFont);
    // Both 0 and -1 count as no icon to draw; -1 is the mark that CreateWindowHandle answers by
    // loading the default icon.
    s.HasIcon = fIcon != 0 && fIcon != -1;
    // The image is copied into the snapshot only while the window holds its own copy; otherwise
    // Icon stays as WaitWindowState leaves it.
    if (fIconCopy)
        s.Icon = *fIconCopy;
    s.IconSize = fIconSize.load();
    s.Percent = fPercent.load();
    s.Enabled = fEnabled.load();
    s.Ctl3D = fCtl3D.load();
    s.StateButton = fStateButton;
    s.StartTime = fStartTime.load();
    s.TotalTime = fTotalTime.load();
    s.Now = NowDays();
    s.Color = fColor.load();
    s.Brush = fBrush;
    s.CaptionBrush = fCaptionBrush;
    s.FontColor = fFontColor.load();
    s.CaptionColor = fCaptionColor.load();
    s.CaptionFontColor = fCaptionFontColor.load();
    s.ClientRect = fClientRect;
    return s;
}

QString TThreadWindow::CountdownText(double startTime, double totalTime, double now) {
    return WaitWindowLayout::CountdownText(startTime, totalTime, now);
}

int TThreadWindow::SmallCaptionHeight() const {
    return WaitWindowLayout::SmallCaptionHeight(
        GetFontIndirect(fCaptionFont.get(), dSmCaptionFont));
}

// The window rect is the bounds themselves, and the client rect has the same size at the origin.
// For example, bounds (100,50)-(400,250) give the client rect (0,0)-(300,200).
void TThreadWindow::CalcWindowRects(const TRect& bounds, TRect& windowRect, TRect& clientRect) {
    windowRect = bounds;
    clientRect = {0, 0, bounds.width(), bounds.height()};
}

void TThreadWindow::CalcDefaultRect(TRect& rect) {
    rect = WaitWindowLayout::DefaultRect(State(), WorkArea());
}

// Lays out for the given client rect rather than the stored fClientRect; every other value comes
// from the current state.
void TThreadWindow::CalcLayout(const TRect& clientRect, TElementPos& pos) {
    WaitWindowState state = State();
    state.ClientRect = clientRect;
    pos = WaitWindowLayout::Layout(state);
}

void TThreadWindow::Paint(QPainter& dc, const TRect& rect) {
    // The layout is recomputed only after CreateWindowHandle, ShowWND or a uaAll repaint has
    // cleared fLayoutUpdated. It is computed outside the lock, and only the finished result is
    // stored under fLayoutMutex.
    if (!fLayoutUpdated) {
        TElementPos layout;
        CalcLayout(rect, layout);
        std::lock_guard lock(fLayoutMutex);
        fElementPos = layout;
        fLayoutUpdated = true;
    }
    // The drawing snapshot is taken after the layout, so the layout and the drawing come from
    // close to the same state.
    const WaitWindowState state = State();
    ElementPainter(*this, state).Paint(dc, rect, fElementPos);
}

// Each element is drawn by the painter's own drawing; what it draws of other elements (the
// button's bevel) goes through the window's operations again.

void TThreadWindow::DrawProgress(QPainter& dc, const TRect& rect, int percent) {
    // The qualified call is what ends the recursion: a virtual call would reach
    // ElementPainter::DrawProgress, which would call this method again. The other element methods
    // below follow the same pattern.
    const WaitWindowState state = State();
    ElementPainter(*this, state).WaitWindowPainter::DrawProgress(dc, rect, percent);
}

void TThreadWindow::DrawIcon(QPainter& dc, const TRect& rect, TColor brush, const QImage* icon) {
    const WaitWindowState state = State();
    ElementPainter(*this, state).WaitWindowPainter::DrawIcon(dc, rect, brush, icon);
}

void TThreadWindow::DrawButton(QPainter& dc, const TRect& rect, std::uint32_t buttonState) {
    const WaitWindowState state = State();
    ElementPainter(*this, state).WaitWindowPainter::DrawButton(dc, rect, buttonState);
}

void TThreadWindow::DrawCaption(QPainter& dc, const TRect& rect, const QString& text) {
    const WaitWindowState state = State();
    ElementPainter(*this, state).WaitWindowPainter::DrawCaption(dc, rect, text);
}

void TThreadWindow::DrawTimer(QPainter& dc, const TRect& rect, double totalTime, double startTime) {
    const WaitWindowState state = State();
    ElementPainter(*this, state).WaitWindowPainter::DrawTimer(dc, rect, totalTime, startTime);
}

void TThreadWindow::DrawMessageText(QPainter& dc, const TRect& rect, const QString& text) {
    const WaitWindowState state = State();
    ElementPainter(*this, state).WaitWindowPainter::DrawMessageText(dc, rect, text);
}

void TThreadWindow::DrawFrame(QPainter& dc, const TRect& rect, bool raised) {
    const WaitWindowState state = State();
    ElementPainter(*this, state).WaitWindowPainter::DrawFrame(dc, rect, raised);
}

void TThreadWindow::DrawBevel(QPainter& dc, const TRect& rect, bool sunken, TColor color, int rings,
                              bool raised) {
    const WaitWindowState state = State();
    ElementPainter(*this, state)
        .WaitWindowPainter::DrawBevel(dc, rect, sunken, color, rings, raised);
}
