#include "thread_window.h"

#include "color_luma.h"
#include "icon_resources.h"
#include "offscreen_surface.h"
#include "platform/process_lock.h"
#include "property_call.h"
#include "scaled_surface.h"
#include "thread_window_error.h"
#include "x11_surface.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <cmath>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

namespace {

std::atomic<int> gWaitTimeout{20000};

constexpr std::uint32_t TimerShowDelay = 1; // only wakes the queue during the show delay
constexpr std::uint32_t TimerWindow = 2;    // the 10 ms tick of the visible window

const QString DefaultMessage = QStringLiteral("Дождитесь окончания текущей операции!");
// The two process-wide locks shared by every running copy of the program.
struct LockNames {
    std::mutex mutex;
    QString allocate = QStringLiteral("EventAllocateTThreadWindow");
    QString make = QStringLiteral("EventMakeTThreadWindow");
};

LockNames& lockNames() {
    static LockNames names;
    return names;
}

QString allocateLockName() {
    std::lock_guard lock(lockNames().mutex);
    return lockNames().allocate;
}

QString makeLockName() {
    std::lock_guard lock(lockNames().mutex);
    return lockNames().make;
}

// A process-wide lock not taken: the protocol's time-out, or why its file cannot be used (then
// the thread ends with that error and the program goes on without the wait window).
EThreadWindow lockError(const ProcessLockGuard& guard) {
    if (guard.result() == ProcessLock::Result::CannotOpen)
        return EThreadWindow(guard.lock().errorText());
    return EThreadWindow::timeout();
}

std::uint32_t TickCount() {
    using namespace std::chrono;
    return std::uint32_t(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// What the interface thread saw of the screen and the fonts; the window thread reads it.
struct SystemDefaults {
    std::mutex mutex;
    bool captured = false;
    bool x11 = false;
    QByteArray display;
    QRect screen{0, 0, 1024, 768};
    QRect workArea{0, 0, 1024, 768};
    double ratio = 1.0; // device pixels per logical pixel of the screen
    QFont fonts[dTimeFont + 1];
};

SystemDefaults& systemDefaults() {
    static SystemDefaults defaults;
    return defaults;
}

bool onInterfaceThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return qobject_cast<const QGuiApplication*>(app) && QThread::currentThread() == app->thread();
}

} // namespace

// ---- defaults ----------------------------------------------------------------------------------

void TThreadWindow::CaptureSystemDefaults() {
    if (!onInterfaceThread())
        return;
    SystemDefaults& d = systemDefaults();
    std::lock_guard lock(d.mutex);
    d.captured = true;
    d.x11 = QGuiApplication::platformName() == QStringLiteral("xcb");
    d.display = qgetenv("DISPLAY");
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        d.screen = screen->geometry();
        d.workArea = screen->availableGeometry();
        d.ratio = screen->devicePixelRatio();
    }
    const QFont general = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    QFont caption = general;
    caption.setBold(true);
    d.fonts[dCaptionFont] = caption;
    d.fonts[dSmCaptionFont] = general;
    d.fonts[dMenuFont] = general;
    d.fonts[dStatusFont] = general;
    d.fonts[dMessageFont] = general;
    // The fixed countdown font: 8 pixels, normal weight, a plain fixed-pitch face.
    QFont time(QStringLiteral("Small Fonts"));
    time.setStyleHint(QFont::TypeWriter, QFont::PreferQuality);
    time.setPixelSize(8);
    time.setWeight(QFont::Normal);
    d.fonts[dTimeFont] = time;
}

QFont TThreadWindow::GetFontIndirect(const QFont* font, TDefaultFont defaultFont) {
    if (font)
        return *font;
    SystemDefaults& d = systemDefaults();
    std::lock_guard lock(d.mutex);
    return d.fonts[defaultFont];
}

QRect TThreadWindow::ScreenGeometry() {
    SystemDefaults& d = systemDefaults();
    std::lock_guard lock(d.mutex);
    return d.screen;
}

QRect TThreadWindow::WorkArea() {
    SystemDefaults& d = systemDefaults();
    std::lock_guard lock(d.mutex);
    return d.workArea;
}

TThreadWindow::WaitTimeoutForTesting::WaitTimeoutForTesting(int ms)
    : fPrevious(gWaitTimeout.exchange(ms)) {
}

TThreadWindow::WaitTimeoutForTesting::~WaitTimeoutForTesting() {
    gWaitTimeout.store(fPrevious);
}

TThreadWindow::LockNamesForTesting::LockNamesForTesting() {
    static std::atomic<int> counter{0};
    const QString suffix = QStringLiteral("-%1-%2").arg(
        QString::number(QCoreApplication::applicationPid()), QString::number(++counter));
    fAllocate = QStringLiteral("OrmisTestAllocate") + suffix;
    fMake = QStringLiteral("OrmisTestMake") + suffix;
    std::lock_guard lock(lockNames().mutex);
    fPreviousAllocate = std::exchange(lockNames().allocate, fAllocate);
    fPreviousMake = std::exchange(lockNames().make, fMake);
}

TThreadWindow::LockNamesForTesting::~LockNamesForTesting() {
    {
        std::lock_guard lock(lockNames().mutex);
        lockNames().allocate = fPreviousAllocate;
        lockNames().make = fPreviousMake;
    }
    QFile::remove(ProcessLock::lockFilePath(fAllocate));
    QFile::remove(ProcessLock::lockFilePath(fMake));
}

int TThreadWindow::waitTimeout() {
    return gWaitTimeout.load();
}

double TThreadWindow::NowDays() {
    static const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    const QDateTime now = QDateTime::currentDateTime();
    return double(epoch.date().daysTo(now.date())) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

// ---- construction and end ----------------------------------------------------------------------

std::unique_ptr<TThreadWindow> TThreadWindow::Show(const QString& AMessage) {
    std::unique_ptr<TThreadWindow> window(new TThreadWindow(AMessage));
    window->AfterConstruction();
    return window;
}

TThreadWindow::TThreadWindow(const QString& AMessage) : fHub(std::make_shared<EventHub>()) {
    CaptureSystemDefaults();
    {
        SystemDefaults& d = systemDefaults();
        std::lock_guard lock(d.mutex);
        fUseX11 = d.x11;
        fDisplayName = d.display;
        fDevicePixelRatio = d.ratio;
    }
    if (!fUseX11)
        fOffscreen = std::make_shared<OffscreenSurface>();
    // No thread yet: every write below is processed at once, here.
    fEnabled = true;
    fHotPoint = QPoint(-1, -1);
    fAlphaBlendValue = 255;
    fAlphaShow = true;
    fIntervalAlphaShow = 1000;
    fInterval = 500;
    SetFontColor(clWindowText);
    SetColor(clBtnFace);
    SetCaptionFontColor(clCaptionText);
    SetCaptionColor(clActiveCaption);
    fPercent = -1;
    SetIconSize(-1);
    SetIcon(-1);
    SetText(AMessage.isEmpty() ? DefaultMessage : AMessage);
    SetVisible(true);
}

void TThreadWindow::AfterConstruction() {
    DoCreate();
    fLowBlink = true;
    fCtl3D = true;
    if (fTerminated)
        return;
    fBusy = std::make_unique<ThreadEvent>(fHub, false, false);
    fHandleCreated = std::make_unique<ThreadEvent>(fHub, true, true);
    fEnded = std::make_unique<ThreadEvent>(fHub, true, false);
    fThreadStarted = true;
    fThread = std::thread([this] { Execute(); });
    if (!WaitBusyAndCreated())
        throw EThreadWindow::timeout();
    fBusy->set();
}

TThreadWindow::~TThreadWindow() {
    Terminate();
    DoDestroy();
}

void TThreadWindow::Terminate() {
    fTerminated = true;
    if (!fThread.joinable())
        return;
    fQueue.post(TMessage{}); // the null message wakes a thread waiting for its queue
    fThread.join();
}

QString TThreadWindow::TerminateError() const {
    std::lock_guard lock(fErrorMutex);
    return fTerminateError;
}

// ---- the property protocol ----------------------------------------------------------------------

bool TThreadWindow::InWindowThread() const {
    return std::this_thread::get_id() == fThreadId.load();
}

bool TThreadWindow::WaitBusyAndCreated() {
    return ThreadEvent::waitAll(*fBusy, *fHandleCreated, waitTimeout());
}

std::intptr_t TThreadWindow::Perform(std::uint32_t message, std::uintptr_t first,
                                     std::intptr_t second) {
    if (InWindowThread() || !fThreadStarted || !fBusy)
        return PerformHere(message, first, second);
    if (message <= wm::User)
        throw EThreadWindow::invalidParameter(QStringLiteral("MSG"), QString::number(message));
    if (fTerminated)
        return PerformAfterEnd(message, first, second);
    // Take the lock: fBusy, once no window is being made.
    switch (ThreadEvent::waitAllOrStop({fBusy.get(), fHandleCreated.get()}, fEnded.get(),
                                       waitTimeout())) {
    case ThreadEvent::Outcome::TimedOut:
        throw EThreadWindow::timeout();
    case ThreadEvent::Outcome::Stopped:
        return PerformAfterEnd(message, first, second);
    case ThreadEvent::Outcome::Signalled:
        break;
    }
    // What the parameters point to travels with the message, owned by it: a thread that is
    // still busy with the call after this caller has given up works on its own copy.
    const auto call = std::make_shared<PropertyCall>(fHub, message, first, second);
    TMessage posted = call->message();
    posted.call = call;
    const std::uint64_t serial = fQueue.post(posted);
    switch (ThreadEvent::waitAllOrStop({&call->done(), fBusy.get(), fHandleCreated.get()},
                                       fEnded.get(), waitTimeout())) {
    case ThreadEvent::Outcome::Signalled: {
        const std::intptr_t result = call->takeResult(second);
        fBusy->set();
        return result;
    }
    case ThreadEvent::Outcome::Stopped:
        // The thread has ended. A call it ran has its reply; one it never started on (still
        // queued, or handed back) is answered here: exactly one of the two, never both.
        fBusy->set();
        if (call->done().isSet())
            return call->takeResult(second);
        if (fQueue.remove(serial) || call->givenBack())
            return PerformAfterEnd(message, first, second);
        return -1;
    case ThreadEvent::Outcome::TimedOut:
        // Not started on yet: take it back, and the lock is this caller's to give back.
        // Started: the thread gives the lock back when it is done with its copy of the call.
        if (fQueue.remove(serial))
            fBusy->set();
        throw EThreadWindow::timeout();
    }
    return -1;
}

std::intptr_t TThreadWindow::PerformHere(std::uint32_t message, std::uintptr_t first,
                                         std::intptr_t second) {
    TMessage record;
    record.Msg = message;
    record.WParam = first;
    record.LParam = second;
    ProcessMessage(record);
    return record.Result;
}

std::intptr_t TThreadWindow::PerformAfterEnd(std::uint32_t message, std::uintptr_t first,
                                             std::intptr_t second) {
    if (!fEnded->wait(waitTimeout()))
        throw EThreadWindow::timeout();
    // Callers from several threads may get here: the window's fields are theirs one at a time.
    std::lock_guard lock(fAfterEndMutex);
    return PerformHere(message, first, second);
}

void TThreadWindow::PostMessage(std::uint32_t message, std::uintptr_t first, std::intptr_t second,
                                bool toWindow) {
    TMessage record;
    record.Msg = message;
    record.WParam = first;
    record.LParam = second;
    record.Wnd = toWindow ? fWND.load() : 0;
    fQueue.post(record);
}

void TThreadWindow::ProcessMessage(TMessage& message) {
    message.Result = 0;
    const TCallDispath previous = fCallDispath;
    if (!fThreadStarted || fThreadEnded) {
        fCallDispath = cdOutThread;
        try {
            DoMessage(message);
            if (message.Result == 0)
                Dispatch(message);
        } catch (const EAbort&) {
        }
        fLastMessage = message;
        fCallDispath = previous;
        return;
    }
    if (previous != cdInWindow)
        fCallDispath = cdInThread;
    ++fCountInStack;
    // A property call is answered on every way out of its handler, an error included, so that
    // its caller never waits for a reply that will not come.
    bool completes = message.call != nullptr;
    const auto finish = [&] {
        --fCountInStack;
        fCallDispath = previous;
        if (completes)
            CompleteCall(message);
    };
    try {
        DoMessage(message);
        const bool forWindow = message.Wnd != 0 && message.Wnd == fWND.load();
        if (fCallDispath == cdInWindow || message.Result != 0 || !forWindow) {
            if (message.Result == 0)
                Dispatch(message);
        } else {
            completes = false; // window messages never complete a call
            WindowProc(message);
        }
    } catch (const EAbort&) {
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TThreadWindow::CompleteCall(const TMessage& message) {
    fLastMessage = message;
    message.call->complete(message.Result);
    fBusy->set(); // the lock goes back to the caller, which releases it in turn
}

void TThreadWindow::WindowProc(TMessage& message) {
    // Window messages never complete a property call, so they leave fLastMessage alone: a
    // caller may be about to read its result from it.
    const TCallDispath previous = fCallDispath;
    fCallDispath = cdInWindow;
    try {
        DoMessage(message);
        if (message.Result == 0)
            Dispatch(message);
    } catch (...) {
        fCallDispath = previous;
        throw;
    }
    fCallDispath = previous;
}

void TThreadWindow::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case wm::GetProperty:
        WMGetProperty(message);
        break;
    case wm::SetProperty:
        WMSetProperty(message);
        break;
    case wm::Timer:
        WMTimer(message);
        break;
    case wm::EraseBkgnd:
        WMEraseBkgnd(message);
        break;
    case wm::LButtonDown:
        WMLButtonDown(message);
        break;
    case wm::LButtonUp:
        WMLButtonUp(message);
        break;
    case wm::ShowWindow:
        WMShowWindow(message);
        break;
    default:
        break;
    }
}

// ---- the thread
// ----------------------------------------------------------------------------------

void TThreadWindow::SetThreadPriority() {
    // The highest priority of the normal time-sharing policy, never a real-time one; without
    // the right to raise it the thread keeps the default.
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, gettid());
    if (errno == 0 && current > -20)
        setpriority(PRIO_PROCESS, gettid(), -20);
}

void TThreadWindow::Execute() {
    fThreadId = std::this_thread::get_id();
    SetThreadPriority();
    fBusy->set(); // the queue is ready: the constructing thread may go on
    try {
        ExecuteBody();
    } catch (const EAbort&) {
        fErrorClass = QStringLiteral("EAbort");
    } catch (const EThreadWindow& error) {
        fTextError = error.message();
        fErrorClass = QStringLiteral("EThreadWindow");
    } catch (const std::exception& error) {
        fTextError = QString::fromLocal8Bit(error.what());
        fErrorClass = QStringLiteral("std::exception");
    } catch (...) {
        fTextError = QStringLiteral("?");
    }
    // From here on callers answer their property calls themselves, once the thread has ended;
    // a call still in the queue is answered by its caller, never here as well.
    fTerminated = true;
    DoTerminate();
    fSurface.reset(); // closes the thread's own X connection
    // A thread made later may get this thread's id: it must not pass for the window thread and
    // run its calls here, past the callers' turns after the end.
    fThreadId = std::thread::id();
    fThreadEnded = true;
    fHandleCreated->set();
    fEnded->set();
}

void TThreadWindow::DoTerminate() {
    if (fErrorClass == QStringLiteral("EAbort") || (fTextError.isEmpty() && fErrorClass.isEmpty()))
        return;
    // The thread has no caller to raise this in: keep it for the owner and tell stderr, without
    // ending the program.
    const QString text =
        QStringLiteral("Во время работы потока возникла ошибка %1\r\n%2")
            .arg(fErrorClass.isEmpty() ? QStringLiteral("nil") : fErrorClass, fTextError);
    {
        std::lock_guard lock(fErrorMutex);
        fTerminateError = text;
    }
    qWarning("%s", qUtf8Printable(text));
}

bool TThreadWindow::PumpStep() {
    PumpSurfaceEvents();
    TMessage message = fQueue.get();
    if (message.Msg == wm::Quit)
        fTerminated = true;
    if (fTerminated) {
        if (message.call) // its caller answers it once the thread has ended
            message.call->giveBack();
    } else {
        if (message.Msg == wm::Timer && fTimer != 0 && message.WParam == fTimer) {
            // The tick runs holding fBusy, so it never interleaves with a property call.
            if (fBusy->wait(10)) {
                try {
                    ProcessMessage(message);
                } catch (...) {
                    fBusy->set();
                    throw;
                }
                fBusy->set();
            }
        } else {
            ProcessMessage(message);
        }
    }
    return message.Msg == wm::Null;
}

void TThreadWindow::Flush() {
    fQueue.post(TMessage{});
    while (!PumpStep() && !fTerminated) {
    }
}

void TThreadWindow::ExecuteBody() {
    while (!fTerminated) {
        while (!fVisible && !fTerminated) // waiting
            PumpStep();
        if (fTerminated)
            break;
        Flush();
        fShowTick = TickCount(); // show delay
        if (fInterval.load() != 0) {
            fQueue.setTimer(TimerShowDelay, 10, 0);
            while (!fTerminated && fVisible && TickCount() - fShowTick.load() <= fInterval.load())
                PumpStep();
            fQueue.killTimer(TimerShowDelay);
        }
        fHandleCreated->reset(); // others' property calls wait while the window is made
        Flush();
        if (!fVisible || fTerminated) {
            fHandleCreated->set();
            continue;
        }
        try {
            ShowWND();
            fHandleCreated->set();
            fTimer = TimerWindow;
            fQueue.setTimer(TimerWindow, 10, fWND.load());
            while (fVisible && !fTerminated)
                PumpStep();
        } catch (...) {
            fQueue.killTimer(TimerWindow);
            fTimer = 0;
            EndVisiblePhase();
            fHandleCreated->set();
            throw;
        }
        fQueue.killTimer(TimerWindow);
        fTimer = 0;
        EndVisiblePhase();
    }
    fHandleCreated->reset();
    fHandleCreated->set();
}

void TThreadWindow::ShowWND() {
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
        WindowProc(paint);
        fSurface->show();
    } catch (const EThreadWindow& error) {
        throw EThreadWindow(QStringLiteral("ShowWND:\r\n") + error.message());
    } catch (const std::exception& error) {
        throw std::runtime_error(std::string("ShowWND:\r\n") + error.what());
    }
}

void TThreadWindow::CreateWindowHandle() {
    ProcessLockGuard allocate(allocateLockName(), waitTimeout());
    if (!allocate.acquired())
        throw lockError(allocate);
    DestroyWindowHandle();
    fLayoutUpdated = false;
    SetFontProp(0, fFont ? fFont.get() : nullptr);
    SetFontProp(1, fCaptionFont ? fCaptionFont.get() : nullptr);
    SetFontProp(2, fTimerFont ? fTimerFont.get() : nullptr);
    if (fIcon == -1)
        LoadDefaultIcon();
    if (fBoundsRect.Left == fBoundsRect.Right)
        CalcDefaultRect(fBoundsRect);
    fBrush = fColor.load();
    fCaptionBrush = fCaptionColor.load();
    CalcWindowRects(fBoundsRect, fWindowRect, fClientRect);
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
        SetOpacity(fAlphaShow.load() ? 1 : fAlphaBlendValue);
        // Routing the window's events to this object is serialised across all wait windows
        // of every running copy, as its making is.
        ProcessLockGuard make(makeLockName(), waitTimeout());
        if (!make.acquired())
            throw lockError(make);
    } catch (...) {
        DestroyWindowHandle();
        throw;
    }
}

void TThreadWindow::ResetOldValues() {
    fOldPercent = std::int16_t(fPercent.load());
    fOldStartTime = fStartTime.load();
    fOldEnabled = fEnabled.load();
    fOldCtl3d = fCtl3D.load();
    fOldTimeText.clear();
    fStateButton = fCanceled.load() ? bsPressed : 0;
    fUpdateAreas = 0;
}

void TThreadWindow::DestroyWindowHandle() {
    if (fWND.load()) {
        std::uintptr_t wnd = fWND.load();
        DoWindowDestroying(wnd);
    }
    if (fSurface && fSurface->exists())
        fSurface->destroy();
    fWND = 0;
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
    fOpacity = alpha;
    if (fSurface && fSurface->exists())
        fSurface->setOpacity(alpha);
}

QSize TThreadWindow::DeviceSize(const QSize& size) const {
    return QSize(int(std::lround(size.width() * fDevicePixelRatio)),
                 int(std::lround(size.height() * fDevicePixelRatio)));
}

QPoint TThreadWindow::ScreenPoint(const QPoint& client) const {
    return client + QPoint(fWindowRect.Left, fWindowRect.Top);
}

// ---- window messages ---------------------------------------------------------------------------

void TThreadWindow::UpdateArea(TUpdateAreas areas) {
    fUpdateAreas |= areas;
}

void TThreadWindow::Invalidate(const TRect& rect) {
    if (!fSurface || !fSurface->exists() || rect.isEmpty())
        return;
    fDirty += rect.toQRect();
    if (fPaintPending)
        return;
    fPaintPending = true;
    PostMessage(wm::EraseBkgnd, 0, 0, true);
}

void TThreadWindow::RepaintAreas(TUpdateAreas areas) {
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
    if (fCallDispath != cdInWindow || !fSurface || !fSurface->exists() || fTerminated)
        return;
    fPaintPending = false;
    const QSize size(fClientRect.width(), fClientRect.height());
    if (size.isEmpty())
        return;
    // The frame has the screen's device pixels; it is painted in the window's own coordinates.
    const QSize deviceSize = DeviceSize(size);
    if (fFrame.size() != deviceSize) {
        fFrame = QImage(deviceSize, QImage::Format_RGB32);
        fFrame.setDevicePixelRatio(fDevicePixelRatio);
        fFrame.fill(Qt::black);
        fDirty = QRegion(QRect(QPoint(0, 0), size));
    }
    const QRegion dirty = std::exchange(fDirty, QRegion());
    if (dirty.isEmpty())
        return;
    {
        QPainter dc(&fFrame);
        dc.setClipRegion(dirty);
        Paint(dc, fClientRect);
    }
    fSurface->present(fFrame, dirty.boundingRect());
    message.Result = 1;
}

void TThreadWindow::WMTimer(TMessage& message) {
    if (fTimer != 0 && message.WParam == fTimer)
        Tick(message);
}

void TThreadWindow::Tick(const TMessage& /*message*/) {
    if (fVisible && !fTerminated) {
        TUpdateAreas areas = fUpdateAreas;
        CheckUpdates(areas);
        fUpdateAreas = 0;
        RepaintAreas(areas);
    }
    const int fadeMs = fIntervalAlphaShow.load();
    if (fAlphaShow.load() && fCallDispath == cdInWindow && fadeMs > 0) {
        const double x =
            std::abs(double(std::int32_t(TickCount() - fHandleCreatedTick))) / double(fadeMs);
        if (x >= 1) {
            fAlphaShow = false;
            SetOpacity(fAlphaBlendValue);
        } else {
            SetOpacity(int(std::lround(x * fAlphaBlendValue)));
        }
    }
    if (!fEnabled.load() || !fSurface)
        return;
    const std::optional<QPoint> mouse = fSurface->cursorPos();
    if (!mouse)
        return;
    const QPoint client = *mouse - QPoint(fWindowRect.Left, fWindowRect.Top);
    const std::uint32_t before = fStateButton;
    if (fElementPos.ButtonRect.contains(client.x(), client.y())) {
        fStateButton |= bsHot;
    } else {
        fStateButton &= ~bsHot;
        if (!fCanceled.load())
            fStateButton &= ~bsPressed;
    }
    if (fStateButton != before)
        Invalidate(fElementPos.ButtonRect);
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
        areas |= (percent == -1 || fOldPercent == -1) ? ua(uaAll) : ua(uaProgress);
        fOldPercent = std::int16_t(percent);
    }
    const double start = fStartTime.load();
    if (start != fOldStartTime) {
        if (start == 0 || fOldStartTime == 0)
            areas |= ua(uaAll);
        fOldStartTime = start;
    }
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
        if (fSurface && fSurface->exists())
            fSurface->setInputEnabled(enabled);
        if (!enabled)
            fHotPoint = QPoint(-1, -1);
    }
    const bool ctl3d = fCtl3D.load();
    if (ctl3d != fOldCtl3d) {
        areas |= ua(uaWindow);
        fOldCtl3d = ctl3d;
    }
}

void TThreadWindow::WMLButtonDown(TMessage& message) {
    const QPoint point = PointFromParam(message.LParam);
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
