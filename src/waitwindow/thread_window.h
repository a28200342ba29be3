#pragma once

#include "platform/scoped_override.h"
#include "thread_event.h"
#include "thread_message_queue.h"
#include "wait_lock_names.h"
#include "wait_surface.h"
#include "wait_types.h"
#include "wait_window_state.h"

#include <QFont>
#include <QImage>
#include <QRegion>
#include <QString>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

class OffscreenSurface;
class QPainter;

// A wait window with a thread of its own: the thread creates, pumps and paints a borderless,
// topmost popup that never takes the focus, so it stays painted while the interface thread is
// busy. Other threads read and write its properties through Perform (a synchronous message
// guarded by the fBusy event with a 20-second limit) or, for a few plain values, by writing
// fields that the thread polls every 10 ms.
//
// Make one with Show(); a subclass runs AfterConstruction() once it is fully built and calls
// Terminate() first thing in its destructor. Everything here except the thread body runs on
// the thread that made the object.
class TThreadWindow {
public:
    static std::unique_ptr<TThreadWindow> Show(const QString& AMessage);
    virtual ~TThreadWindow();
    TThreadWindow(const TThreadWindow&) = delete;
    TThreadWindow& operator=(const TThreadWindow&) = delete;

    // The synchronous property call: returns the result the window thread gave (−1 when
    // nothing was processed). Throws EThreadWindow on a time-out or a message number ≤ 1024.
    std::intptr_t Perform(std::uint32_t message, std::uintptr_t first, std::intptr_t second);
    // Posts a message to the window thread's queue without waiting (toWindow: to the popup).
    void PostMessage(std::uint32_t message, std::uintptr_t first, std::intptr_t second,
                     bool toWindow = false);
    // A get-property call with a buffer of the given size. Throws EThreadWindow when the size
    // is 0 or less or there is no buffer; returns the protocol's result.
    std::intptr_t GetProp(int index, int subIndex, void* buffer, int bytes);
    // Ends the thread (and so the window) and waits for it; idempotent.
    void Terminate();
    bool Terminated() const { return fTerminated.load(); }
    // The error that ended the thread, formatted as EThreadWindow does; empty when none.
    QString TerminateError() const;

    // ---- properties through the protocol ----------------------------------------------------
    bool Visible();
    void SetVisible(bool value);
    TColor Color() const { return fColor.load(); }
    void SetColor(TColor value);
    TColor CaptionColor() const { return fCaptionColor.load(); }
    void SetCaptionColor(TColor value);
    TColor FontColor() const { return fFontColor.load(); }
    void SetFontColor(TColor value);
    TColor CaptionFontColor() const { return fCaptionFontColor.load(); }
    void SetCaptionFontColor(TColor value);
    std::intptr_t Icon();
    // handle: a QImage* that stays valid during the call; −1 the default icon; 0 none.
    void SetIcon(std::intptr_t handle);
    int IconIndex() const { return fIconIndex.load(); }
    void SetIconIndex(int value);
    int IconSize() const { return fIconSize.load(); }
    void SetIconSize(int value);
    TRect BoundsRect();
    void SetBoundsRect(const TRect& value);
    QString Text();
    void SetText(const QString& value);
    QString Message() { return Text(); }
    void SetMessage(const QString& value) { SetText(value); }
    QString Caption();
    void SetCaption(const QString& value);
    int AlphaBlendValue();
    // Returns the protocol's result: 0 when the value was already set.
    std::intptr_t SetAlphaBlendValue(int value);
    // Font handles are QFont pointers; the window copies the font.
    std::intptr_t Font();
    void SetFont(const QFont* font);
    std::intptr_t CaptionFont();
    void SetCaptionFont(const QFont* font);
    std::intptr_t TimerFont();
    void SetTimerFont(const QFont* font);
    bool Canceled() const { return fCanceled.load(); }
    void SetCanceled(bool value);
    TRect DefaultRect();

    // ---- plain fields, polled by the window thread ------------------------------------------
    bool Enabled() const { return fEnabled.load(); }
    void SetEnabled(bool value) { fEnabled.store(value); }
    bool Ctl3D() const { return fCtl3D.load(); }
    void SetCtl3D(bool value) { fCtl3D.store(value); }
    int Percent() const { return fPercent.load(); }
    void SetPercent(int value) { fPercent.store(value); }
    std::uint32_t Interval() const { return fInterval.load(); }
    void SetInterval(std::uint32_t value) { fInterval.store(value); }
    bool AlphaShow() const { return fAlphaShow.load(); }
    void SetAlphaShow(bool value) { fAlphaShow.store(value); }
    int IntervalAlphaShow() const { return fIntervalAlphaShow.load(); }
    void SetIntervalAlphaShow(int value) { fIntervalAlphaShow.store(value); }
    // Date-times in days since 30 December 1899.
    double StartTime() const { return fStartTime.load(); }
    void SetStartTime(double value) { fStartTime.store(value); }
    double TotalTime() const { return fTotalTime.load(); }
    void SetTotalTime(double value) { fTotalTime.store(value); }

    // ---- read-only --------------------------------------------------------------------------
    std::uintptr_t WND() const { return fWND.load(); }
    TColor Brush() const { return fBrush; }
    std::uint32_t ShowTick() const { return fShowTick.load(); }
    TRect WindowRect() const { return fWindowRect; }
    TRect ClientRect() const { return fClientRect; }
    TCallDispath CallDispath() const { return fCallDispath; }
    // The surface in memory when the window does not draw on X11; null otherwise.
    OffscreenSurface* offscreenSurface() const { return fOffscreen.get(); }
    // The layout last computed in the window thread.
    TElementPos ElementPos() const {
        std::lock_guard lock(fLayoutMutex);
        return fElementPos;
    }
    // The id of the window thread while it runs; empty before it starts and once it has ended.
    std::thread::id ThreadId() const { return fThreadId.load(); }
    // Device pixels per pixel of the window's own coordinates: the screen's ratio as the
    // interface thread saw it when the window was made. Bounds, layout and the mouse are in
    // the window's own coordinates; the surface gets frames and bounds in device pixels.
    double DevicePixelRatio() const { return fDevicePixelRatio; }

    // The logical font of a font handle, or the default font when there is none.
    static QFont GetFontIndirect(const QFont* font, TDefaultFont defaultFont);
    // Countdown text for the start, length and current time (days).
    static QString CountdownText(double startTime, double totalTime, double now);
    // Current local time in days since 30 December 1899.
    static double NowDays();
    // Remembers the screen, work area and default fonts; must run on the interface thread
    // before a window is shown (the constructor does it when there is a QGuiApplication).
    static void CaptureSystemDefaults();

    // The 20,000 ms wait of property calls and of the process-wide locks.
    static int waitTimeout();
    // Shortens that wait for the lifetime of the guard (tests).
    class WaitTimeoutForTesting : public ScopedOverride<int> {
    public:
        explicit WaitTimeoutForTesting(int ms);
    };
    // Gives the two process-wide locks names of their own for the lifetime of the guard, so
    // that a test waits neither on a running program nor on another test; their files are
    // removed at the end.
    class LockNamesForTesting {
    public:
        LockNamesForTesting();
        ~LockNamesForTesting();
        const QString& allocate() const { return fNames.allocate; }
        const QString& make() const { return fNames.make; }

    private:
        WaitLockNames::Names fNames;
        WaitLockNames::Override fOverride;
    };

protected:
    explicit TThreadWindow(const QString& AMessage);
    // Starts the thread and waits until its queue is ready.
    void AfterConstruction();

    // ---- hooks and drawing, overridable -----------------------------------------------------
    virtual void DoCreate() {}
    virtual void DoDestroy() {}
    virtual void DoWindowCreated(std::uintptr_t /*wnd*/) {}
    virtual void DoWindowDestroying(std::uintptr_t& /*wnd*/) {}
    virtual void DoMessage(TMessage& /*message*/) {}
    // The layout and the drawings take State() to WaitWindowLayout and WaitWindowPainter; the
    // painter draws each element through these operations, so a subclass may draw one its way.
    virtual void Paint(QPainter& dc, const TRect& rect);
    virtual void DrawProgress(QPainter& dc, const TRect& rect, int percent);
    virtual void DrawButton(QPainter& dc, const TRect& rect, std::uint32_t state);
    virtual void DrawTimer(QPainter& dc, const TRect& rect, double totalTime, double startTime);
    virtual void CalcWindowRects(const TRect& bounds, TRect& windowRect, TRect& clientRect);
    virtual void CalcLayout(const TRect& clientRect, TElementPos& elementPos);
    virtual void DrawMessageText(QPainter& dc, const TRect& rect, const QString& text);
    virtual void DrawCaption(QPainter& dc, const TRect& rect, const QString& text);
    virtual void DrawIcon(QPainter& dc, const TRect& rect, TColor brush, const QImage* icon);
    virtual void DrawBevel(QPainter& dc, const TRect& rect, bool sunken, TColor color, int rings,
                           bool raised);
    virtual void DrawFrame(QPainter& dc, const TRect& rect, bool raised);
    virtual void CheckUpdates(TUpdateAreas& areas);
    virtual void CalcDefaultRect(TRect& rect);

    // Height of the small caption strip, from the caption font.
    int SmallCaptionHeight() const;
    // What the window shows now, as the layout and the painter take it (window thread).
    WaitWindowState State() const;
    // The screen and its work area as the interface thread saw them.
    static QRect ScreenGeometry();
    static QRect WorkArea();

private:
    class ElementPainter;

    // ---- thread ----------------------------------------------------------------------------
    static std::uint32_t TickCount();
    void Execute();
    void ExecuteBody();
    void DoTerminate();
    bool PumpStep();
    void Flush();
    void ProcessMessage(TMessage& message);
    void CompleteCall(const TMessage& message);
    std::intptr_t PerformHere(std::uint32_t message, std::uintptr_t first, std::intptr_t second);
    std::intptr_t PerformAfterEnd(std::uint32_t message, std::uintptr_t first,
                                  std::intptr_t second);
    void WindowProc(TMessage& message);
    void Dispatch(TMessage& message);
    bool InWindowThread() const;
    bool WaitBusyAndCreated();

    // ---- handlers --------------------------------------------------------------------------
    void WMGetProperty(TMessage& message);
    void WMSetProperty(TMessage& message);
    void WMTimer(TMessage& message);
    void WMEraseBkgnd(TMessage& message);
    void WMLButtonDown(TMessage& message);
    void WMLButtonUp(TMessage& message);
    void WMShowWindow(TMessage& message);
    void CopyOut(const TMessage& message, const void* value, int bytes);
    void CopyOutText(const TMessage& message, const QString& text);

    // ---- window ----------------------------------------------------------------------------
    void CreateWindowHandle();
    void DestroyWindowHandle();
    void EndVisiblePhase();
    void ShowWND();
    void LoadDefaultIcon();
    void SetOwnIcon(const QImage& image);
    void UpdateArea(TUpdateAreas areas);
    void Invalidate(const TRect& rect);
    void RepaintAreas(TUpdateAreas areas);
    void Tick(const TMessage& message);
    void SetOpacity(int alpha);
    QPoint ScreenPoint(const QPoint& client) const;
    QSize DeviceSize(const QSize& size) const;
    void PumpSurfaceEvents();
    void SetThreadPriority();
    void ResetOldValues();

    // ---- property call helpers ------------------------------------------------------------
    std::intptr_t SetProp(int index, int subIndex, std::intptr_t value);
    QString GetTextProp(int subIndex);
    std::intptr_t GetHandleProp(int index, int subIndex);
    bool SetFontProp(int subIndex, const QFont* font);
    QFont* OwnFont(int subIndex);

protected:
    // ---- state (names as the window's own) --------------------------------------------------
    std::shared_ptr<EventHub> fHub;
    std::unique_ptr<ThreadEvent> fBusy;          // auto-reset
    std::unique_ptr<ThreadEvent> fHandleCreated; // manual-reset
    QString fTextError;
    QString fErrorClass;
    bool fVisible = false;
    std::atomic<std::uint32_t> fShowTick{0};
    std::uint32_t fHandleCreatedTick = 0;
    std::uint32_t fTimer = 0;
    std::atomic<std::uint32_t> fInterval{500};
    std::atomic<std::uintptr_t> fWND{0};
    std::atomic<TColor> fColor{0};
    TColor fBrush = clNoColor, fCaptionBrush = clNoColor;
    TRect fBoundsRect, fWindowRect, fClientRect;
    TCallDispath fCallDispath = cdNone;
    TMessage fLastMessage;
    std::unique_ptr<QFont> fFont, fCaptionFont, fTimerFont;
    std::atomic<TColor> fFontColor{0};
    std::intptr_t fIcon = 0;
    std::unique_ptr<QImage> fIconCopy;
    std::atomic<int> fIconSize{-1};
    std::atomic<int> fIconIndex{0};
    QString fText, fCaption;
    std::atomic<int> fPercent{-1};
    std::int16_t fOldPercent = -1;
    TElementPos fElementPos;
    std::atomic<bool> fAlphaShow{true};
    std::uint8_t fAlphaBlendValue = 255;
    std::atomic<int> fIntervalAlphaShow{1000};
    std::atomic<bool> fEnabled{true};
    bool fOldEnabled = true;
    TUpdateAreas fUpdateAreas = 0;
    QPoint fHotPoint{-1, -1};
    int fCountInStack = 0;
    bool fLayoutUpdated = false;
    std::uint32_t fStateButton = 0;
    std::atomic<bool> fCtl3D{false};
    bool fOldCtl3d = false;
    std::atomic<bool> fCanceled{false};
    std::atomic<TColor> fCaptionFontColor{0};
    std::atomic<TColor> fCaptionColor{0};
    std::atomic<double> fTotalTime{0};
    std::atomic<double> fStartTime{0};
    double fOldStartTime = 0;
    QString fOldTimeText;
    bool fLowBlink = true;

private:
    ThreadMessageQueue fQueue;
    std::thread fThread;
    std::atomic<bool> fThreadStarted{false};
    std::atomic<bool> fThreadEnded{false};
    std::unique_ptr<ThreadEvent> fEnded; // manual-reset: the thread has ended
    std::mutex fAfterEndMutex;
    std::atomic<bool> fTerminated{false};
    std::atomic<std::thread::id> fThreadId{};
    QString fTerminateError;
    mutable std::mutex fErrorMutex;
    mutable std::mutex fLayoutMutex; // fElementPos: written by the window thread, read by others

    bool fUseX11 = false;
    double fDevicePixelRatio = 1.0;
    QByteArray fDisplayName;
    std::shared_ptr<OffscreenSurface> fOffscreen;
    std::shared_ptr<WaitSurface> fSurface; // made and used by the window thread
    QImage fFrame;
    QRegion fDirty;
    bool fPaintPending = false;
    int fOpacity = 255;
    std::uint32_t fNextWindowId = 1;
};
