/*
 * Keeps its own copy of every wait-window setting and, while visible, drives a TCustomThreadWindow
 * that runs in its own thread. Showing builds the window and pushes all the stored settings,
 * fonts, icon and placement into it. Setters store the value, call Touch and forward it when
 * Forwarding() holds. Getters of values the window can change reread them whenever a window
 * exists. Hiding copies the window's state back before ending its thread, and position and bounds
 * sit behind fPlacementMutex because the window thread reads and writes them.
 */
#include "cwindow_thread.h"

#include "color_luma.h"
#include "custom_thread_window.h"
#include "icon_resources.h"

#include <cmath>
#include <cstdlib>

namespace {
constexpr double SecondsPerDay = 86400.0;
}

// The colour defaults are system colours; they are stored as such and turned into RGB only when
// sent to a window.
TCWindowThread::TCWindowThread()
    : fColor(cl3DLight), fCaptionColor(clInactiveCaption), fFontColor(clWindowText),
      fCaptionFontColor(clInactiveCaptionText), fTimerFontColor(clWindowText) {
    TThreadWindow::CaptureSystemDefaults();
    fFont = TThreadWindow::GetFontIndirect(nullptr, dMessageFont);
    fCaptionFont = TThreadWindow::GetFontIndirect(nullptr, dSmCaptionFont);
    fTimerFont = TThreadWindow::GetFontIndirect(nullptr, dTimeFont);
}

TCWindowThread::~TCWindowThread() {
    try {
        FreeWindowThread();
    } catch (...) {
        // The window is gone either way; a destructor has no one to report to.
    }
}

// ---- show and hide
// --------------------------------------------------------------------------------

void TCWindowThread::SetVisible(bool value) {
    if (!value) {
        // Hiding first copies the window's settings back, as FreeWindowThread does; with no window
        // it does nothing.
        FreeWindowThread();
        return;
    }
    if (fWindow && !fWindow->Visible()) // a window that went away on its own
        FreeWindowThread();
    // A visible window is kept as it is; otherwise a new one is built from the stored settings.
    if (!fWindow)
        fWindow = CreateWindowThread();
}

std::unique_ptr<TCustomThreadWindow> TCWindowThread::CreateWindowThread() {
    // A class factory set in fClassWindow takes the place of the default Show.
    std::unique_ptr<TCustomThreadWindow> window =
        fClassWindow ? fClassWindow(this, fText) : TCustomThreadWindow::Show(this, fText);
    // On an error the unique_ptr frees the half-made window (ending its thread) and the error
    // goes on to the caller of Visible := true.
    TCustomThreadWindow& w = *window;
    // Plain settings go in first, icon size and index before SendIcon sends the picture, and
    // placement comes last.
    w.SetCanceled(fCanceled);
    w.SetInterval(fInterval);
    w.SetAlphaShow(fAlphaShow);
    // The window gets RGB values; CopyBack later stores the window's colours, so a system colour
    // set here comes back as its RGB value once the window is hidden.
    w.SetColor(ColorToRGB(fColor));
    w.SetCaptionColor(ColorToRGB(fCaptionColor));
    w.SetText(fText);
    w.SetCaption(fCaption);
    w.SetEnabled(fEnabled);
    w.SetCtl3D(fCtl3d);
    w.SetPercent(fPercent);
    w.SetStartTime(fStartTime);
    w.SetTotalTime(fTotalTime);
    w.SetIconSize(fIconSize);
    w.SetIconIndex(fIconIndex);
    if (!fUseSysFont)
        SendFonts(w, false);
    SendIcon(w);
    PlaceWindow(w);
    return window;
}

void TCWindowThread::PlaceWindow(TCustomThreadWindow& window) {
    const Placement place = placement();
    // Designed puts the window at the stored rectangle; any other position with a positive stored
    // size gets the window's DefaultRect, and a zero-size stored rectangle leaves the window where
    // it is.
    if (place.position == pwtDesigned)
        window.SetBoundsRect(place.boundsRect);
    else if (place.boundsRect.width() > 0 && place.boundsRect.height() > 0)
        window.SetBoundsRect(window.DefaultRect());
}

void TCWindowThread::FreeWindowThread() {
    if (!fWindow)
        return;
    // Whatever the copy-back does, the window is freed and its thread ended.
    const auto finish = [this] {
        fSetProp = false;
        fWindow->Terminate();
        // The error is read after Terminate and before reset, while the window object still
        // exists.
        fLastThreadError = fWindow->TerminateError();
        fWindow.reset();
    };
    try {
        CopyBack();
    } catch (...) {
        finish();
        // The copy-back error reaches the caller only after the window is gone.
        throw;
    }
    finish();
}

void TCWindowThread::CopyBack() {
    // Raised for the whole copy and lowered at its end; if a getter throws, FreeWindowThread's
    // finish lowers it.
    fSetProp = true;
    TCustomThreadWindow& w = *fWindow;
    fText = w.Text();
    fCaption = w.Caption();
    fInterval = w.Interval();
    fEnabled = w.Enabled();
    fCanceled = w.Canceled();
    fCtl3d = w.Ctl3D();
    fPercent = w.Percent();
    fStartTime = w.StartTime();
    fTotalTime = w.TotalTime();
    fColor = w.Color();
    fCaptionColor = w.CaptionColor();
    // Read before the lock is taken: the window thread takes fPlacementMutex in CalcDefaultRect
    // while this thread waits on the window, so holding the lock across this call could deadlock.
    const TRect bounds = w.BoundsRect();
    {
        std::lock_guard lock(fPlacementMutex);
        fBoundsRect = bounds;
    }
    fIconSize = w.IconSize();
    fIconIndex = w.IconIndex();
    // In system-font mode the window holds the system colours, and copying them would overwrite
    // the component's own font colours.
    if (!fUseSysFont) {
        fFontColor = w.FontColor();
        fCaptionFontColor = w.CaptionFontColor();
    }
    fSetProp = false;
    fChanged = false;
}

void TCWindowThread::SendIcon(TCustomThreadWindow& window) {
    if (!fIconResourceName.isEmpty()) {
        // Loaded at the screen's device pixels; the window draws it into its icon's place.
        const int size = fIconSize > 0 ? fIconSize : IconResources::SystemIconSize;
        // The icon is loaded in device pixels: a 32-pixel icon on a screen with ratio 1.5 loads at
        // 48.
        const QImage loaded = IconResources::load(
            fIconResourceName, int(std::lround(size * window.DevicePixelRatio())));
        if (!loaded.isNull()) {
            // A resource that loads wins over a stored image, which is dropped.
            fIcon = QImage();
            // The address of a local image is passed, and that image is gone when this function
            // returns, so the window has to take what it needs during SetIcon.
            window.SetIcon(reinterpret_cast<std::intptr_t>(&loaded));
            return;
        }
    }
    // With no icon of its own the window keeps its default one.
    if (!fIcon.isNull())
        window.SetIcon(reinterpret_cast<std::intptr_t>(&fIcon));
}

void TCWindowThread::SendFonts(TCustomThreadWindow& window, bool useSysFont) {
    if (useSysFont) {
        // System mode sends null fonts and the system text colours; the component's own fonts and
        // colours stay stored for a later switch back.
        window.SetFont(nullptr);
        window.SetCaptionFont(nullptr);
        window.SetTimerFont(nullptr);
        window.SetFontColor(ColorToRGB(clWindowText));
        window.SetCaptionFontColor(ColorToRGB(clInactiveCaptionText));
        return;
    }
    // The fonts are sent as pointers to this component's members.
    window.SetFont(&fFont);
    window.SetFontColor(ColorToRGB(fFontColor));
    window.SetCaptionFont(&fCaptionFont);
    window.SetCaptionFontColor(ColorToRGB(fCaptionFontColor));
    window.SetTimerFont(&fTimerFont);
}

// ---- placement (also read by the window thread) -----------------------------------------------

TCWindowThread::Placement TCWindowThread::placement() const {
    // Both fields are read under one lock, so a caller gets a position and bounds from the same
    // moment.
    std::lock_guard lock(fPlacementMutex);
    return {fPosition, fBoundsRect};
}

void TCWindowThread::setPlacedBounds(const TRect& rect) {
    std::lock_guard lock(fPlacementMutex);
    fBoundsRect = rect;
}

TPosWindowThread TCWindowThread::Position() const {
    return placement().position;
}

void TCWindowThread::SetPosition(TPosWindowThread value) {
    {
        std::lock_guard lock(fPlacementMutex);
        // The lock is released before PlaceWindow, which takes it again through placement(); the
        // mutex is not recursive, so holding it here would deadlock.
        fPosition = value;
    }
    Touch();
    if (Forwarding())
        PlaceWindow(*fWindow);
}

TRect TCWindowThread::BoundsRect() {
    // The window's rectangle is fetched before setPlacedBounds takes the lock, leaving the lock
    // free for the window thread meanwhile.
    if (Forwarding())
        setPlacedBounds(fWindow->BoundsRect());
    return placement().boundsRect;
}

void TCWindowThread::SetBoundsRect(const TRect& value) {
    setPlacedBounds(value);
    Touch();
}

int TCWindowThread::Height() {
    return BoundsRect().height();
}
int TCWindowThread::Width() {
    return BoundsRect().width();
}

void TCWindowThread::SetHeight(int value) {
    {
        std::lock_guard lock(fPlacementMutex);
        // Top stays and Bottom moves to Top plus the absolute value: Top 100 and value -80 give
        // Bottom 180.
        fBoundsRect.Bottom = fBoundsRect.Top + std::abs(value);
    }
    Touch();
    if (Forwarding())
        PlaceWindow(*fWindow);
}

void TCWindowThread::SetWidth(int value) {
    {
        std::lock_guard lock(fPlacementMutex);
        // Left stays and Right follows, as in SetHeight.
        fBoundsRect.Right = fBoundsRect.Left + std::abs(value);
    }
    Touch();
    if (Forwarding())
        PlaceWindow(*fWindow);
}

// ---- settings forwarded through the property protocol -------------------------------------------

void TCWindowThread::SetText(const QString& value) {
    fText = value;
    Touch();
    if (Forwarding())
        fWindow->SetText(value);
}

void TCWindowThread::SetCaption(const QString& value) {
    fCaption = value;
    Touch();
    if (Forwarding())
        fWindow->SetCaption(value);
}

bool TCWindowThread::Canceled() {
    // Reread whenever a window exists, since the window can change it itself; without a window the
    // stored copy answers.
    if (fWindow)
        fCanceled = fWindow->Canceled();
    return fCanceled;
}

void TCWindowThread::SetCanceled(bool value) {
    fCanceled = value;
    Touch();
    if (Forwarding())
        fWindow->SetCanceled(value);
}

void TCWindowThread::SetColor(TColor value) {
    fColor = value;
    Touch();
    // Forwarded only when the window's current RGB differs from the new value.
    if (Forwarding() && fWindow->Color() != ColorToRGB(value))
        fWindow->SetColor(ColorToRGB(value));
}

void TCWindowThread::SetCaptionColor(TColor value) {
    fCaptionColor = value;
    Touch();
    if (Forwarding() && fWindow->CaptionColor() != ColorToRGB(value))
        fWindow->SetCaptionColor(ColorToRGB(value));
}

void TCWindowThread::SetIconSize(int value) {
    fIconSize = value;
    Touch();
    if (Forwarding()) {
        // The picture is sent again because SendIcon loads resource icons at fIconSize.
        fWindow->SetIconSize(value);
        SendIcon(*fWindow);
    }
}

void TCWindowThread::SetIconIndex(int value) {
    fIconIndex = value;
    Touch();
    if (Forwarding()) {
        fWindow->SetIconIndex(value);
        SendIcon(*fWindow);
    }
}

void TCWindowThread::SetIcon(const QImage& value) {
    fIcon = value;
    // Clearing the name lets this image take effect, since SendIcon prefers a resource name.
    fIconResourceName.clear();
    Touch();
    if (Forwarding())
        SendIcon(*fWindow);
}

void TCWindowThread::SetIconResourceName(const QString& value) {
    // Stored trimmed and in upper case, so "  logo " becomes "LOGO"; a name that trims to empty
    // makes SendIcon fall back to fIcon.
    fIconResourceName = value.trimmed().toUpper();
    Touch();
    if (Forwarding())
        SendIcon(*fWindow);
}

void TCWindowThread::SetFont(const QFont& value, TColor color) {
    fFont = value;
    fFontColor = color;
    Touch();
    // With system fonts on, the font is only stored; it reaches the window when
    // SetUseSysFont(false) calls SendFonts.
    if (Forwarding() && !fUseSysFont) {
        fWindow->SetFont(&fFont);
        fWindow->SetFontColor(ColorToRGB(color));
    }
}

void TCWindowThread::SetCaptionFont(const QFont& value, TColor color) {
    fCaptionFont = value;
    fCaptionFontColor = color;
    Touch();
    if (Forwarding() && !fUseSysFont) {
        fWindow->SetCaptionFont(&fCaptionFont);
        fWindow->SetCaptionFontColor(ColorToRGB(color));
    }
}

void TCWindowThread::SetTimerFont(const QFont& value, TColor color) {
    fTimerFont = value;
    fTimerFontColor = color;
    Touch();
    if (Forwarding() && !fUseSysFont)
        fWindow->SetTimerFont(&fTimerFont);
}

void TCWindowThread::SetUseSysFont(bool value) {
    // An unchanged value returns before Touch or any forwarding.
    if (fUseSysFont == value)
        return;
    fUseSysFont = value;
    Touch();
    if (Forwarding())
        SendFonts(*fWindow, value);
}

// ---- settings written straight into the window's fields -----------------------------------------

std::uint32_t TCWindowThread::Interval() {
    if (fWindow)
        fInterval = fWindow->Interval();
    return fInterval;
}

void TCWindowThread::SetInterval(std::uint32_t value) {
    fInterval = value;
    Touch();
    if (Forwarding())
        fWindow->SetInterval(value);
}

bool TCWindowThread::Enabled() {
    if (fWindow)
        fEnabled = fWindow->Enabled();
    return fEnabled;
}

void TCWindowThread::SetEnabled(bool value) {
    fEnabled = value;
    Touch();
    if (Forwarding())
        fWindow->SetEnabled(value);
}

int TCWindowThread::Percent() {
    // Progress that the window reports is reread each time a window exists.
    if (fWindow)
        fPercent = fWindow->Percent();
    return fPercent;
}

void TCWindowThread::SetPercent(int value) {
    fPercent = value;
    Touch();
    if (Forwarding())
        fWindow->SetPercent(value);
}

void TCWindowThread::SetCtl3d(bool value) {
    fCtl3d = value;
    Touch();
    if (Forwarding())
        fWindow->SetCtl3D(value);
}

void TCWindowThread::SetAlphaShow(bool value) {
    fAlphaShow = value;
    Touch();
    if (Forwarding())
        fWindow->SetAlphaShow(value);
}

double TCWindowThread::StartTime() {
    if (fWindow)
        fStartTime = fWindow->StartTime();
    return fStartTime;
}

void TCWindowThread::SetStartTime(double value) {
    fStartTime = value;
    Touch();
    if (Forwarding())
        fWindow->SetStartTime(value);
}

double TCWindowThread::TotalTime() {
    if (fWindow)
        fTotalTime = fWindow->TotalTime();
    return fTotalTime;
}

void TCWindowThread::SetTotalTime(double value) {
    fTotalTime = value;
    Touch();
    if (Forwarding())
        fWindow->SetTotalTime(value);
}

int TCWindowThread::TotalTimeSec() {
    // TotalTime is in days: 0.5 gives 43200 seconds, rounded to the nearest second.
    return int(std::lround(TotalTime() * SecondsPerDay));
}

void TCWindowThread::SetTotalTimeSec(int value) {
    // The division is done in double: 90 seconds become 90 / 86400 days, about 0.00104.
    SetTotalTime(value / SecondsPerDay);
}
