#include "thread_window.h"

#include "color_luma.h"
#include "offscreen_surface.h"
#include "platform/process_lock.h"
#include "property_call.h"
#include "system_defaults.h"
#include "thread_window_error.h"
#include "wait_lock_names.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <cmath>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The wait of property calls and of the process-wide locks; tests shorten it.
struct WaitTimeout {
    std::mutex mutex;
    int ms = 20000;
} gWaitTimeout;

constexpr std::uint32_t TimerShowDelay = 1; // only wakes the queue during the show delay
constexpr std::uint32_t TimerWindow = 2;    // the 10 ms tick of the visible window

const QString DefaultMessage = QStringLiteral("Дождитесь окончания текущей операции!");

// Names of the two locks of their own for a test: the process and a counter make them unique.
WaitLockNames::Names testLockNames() {
    static std::atomic<int> counter{0};
    const QString suffix = QStringLiteral("-%1-%2").arg(
        QString::number(QCoreApplication::applicationPid()), QString::number(++counter));
    return {QStringLiteral("OrmisTestAllocate") + suffix, QStringLiteral("OrmisTestMake") + suffix};
}

} // namespace

// ---- defaults ----------------------------------------------------------------------------------

void TThreadWindow::CaptureSystemDefaults() {
    SystemDefaults::Capture();
}

QFont TThreadWindow::GetFontIndirect(const QFont* font, TDefaultFont defaultFont) {
    if (font)
        return *font;
    return SystemDefaults::Font(defaultFont);
}

QRect TThreadWindow::ScreenGeometry() {
    return SystemDefaults::Screen();
}

QRect TThreadWindow::WorkArea() {
    return SystemDefaults::WorkArea();
}

TThreadWindow::WaitTimeoutForTesting::WaitTimeoutForTesting(int ms)
    : ScopedOverride(gWaitTimeout.ms, ms, &gWaitTimeout.mutex) {
}

TThreadWindow::LockNamesForTesting::LockNamesForTesting()
    : fNames(testLockNames()), fOverride(fNames) {
}

TThreadWindow::LockNamesForTesting::~LockNamesForTesting() {
    QFile::remove(ProcessLock::lockFilePath(fNames.allocate));
    QFile::remove(ProcessLock::lockFilePath(fNames.make));
}

int TThreadWindow::waitTimeout() {
    std::lock_guard lock(gWaitTimeout.mutex);
    return gWaitTimeout.ms;
}

std::uint32_t TThreadWindow::TickCount() {
    using namespace std::chrono;
    return std::uint32_t(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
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
    const SystemDefaults::Display display = SystemDefaults::CurrentDisplay();
    fUseX11 = display.x11;
    fDisplayName = display.name;
    fDevicePixelRatio = display.ratio;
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

// ---- the thread --------------------------------------------------------------------------------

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
