// The wait window's thread and its property protocol, on the offscreen surface.

#include "platform/process_lock.h"
#include "waitwindow/offscreen_surface.h"
#include "waitwindow/thread_window.h"
#include "waitwindow/thread_window_error.h"

#include <QTemporaryFile>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace {

constexpr std::uint32_t MsgRunHook = 5000; // a message of the test: runs the hook in the thread
constexpr std::uint32_t Forever = 24 * 3600 * 1000; // a show delay that cannot run out in a test
constexpr int Ceiling = 60000; // how long a test waits for an event before it gives up

// A thread window whose DoMessage hands every message to a hook the test installs, in
// whichever thread processes the message.
class HookedWindow : public TThreadWindow {
public:
    using Hook = std::function<void(HookedWindow&, TMessage&)>;
    // interval: the show delay, set before the thread starts it. Not 0 while something may hold
    // up the window's making: the construction waits as a property call does, and so would wait
    // for a window made at once.
    static std::unique_ptr<HookedWindow> Make(const QString& text, std::uint32_t interval) {
        std::unique_ptr<HookedWindow> window(new HookedWindow(text));
        window->SetInterval(interval);
        window->AfterConstruction();
        return window;
    }
    // A window that never appears, for the protocol alone.
    static std::unique_ptr<HookedWindow> Hidden(const QString& text) {
        auto window = Make(text, Forever);
        window->SetVisible(false);
        return window;
    }
    ~HookedWindow() override { Terminate(); }

    void setHook(Hook hook) {
        std::lock_guard lock(fHookMutex);
        fHook = std::move(hook);
    }
    bool inWindowThread() const { return std::this_thread::get_id() == ThreadId(); }
    // A caller holds the protocol's lock: it has taken fBusy and not yet given it back.
    bool lockTaken() const { return !fBusy->isSet(); }
    // Waits until a caller takes the protocol's lock; false when none did within the ceiling.
    bool waitLockTaken() { return fBusy->waitUnsignalled(Ceiling); }

protected:
    explicit HookedWindow(const QString& text) : TThreadWindow(text) {}
    void DoMessage(TMessage& message) override {
        Hook hook;
        {
            std::lock_guard lock(fHookMutex);
            hook = fHook;
        }
        if (hook)
            hook(*this, message);
    }

private:
    std::mutex fHookMutex;
    Hook fHook;
};

// Lets a thread wait inside a handler until the test opens it; opens itself when it goes, so
// that a failed check never leaves the window thread stuck (declare it after the window).
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false, opened = false;
    ~Gate() { open(); }
    void enterAndWait() {
        std::unique_lock lock(mutex);
        entered = true;
        changed.notify_all();
        changed.wait_for(lock, std::chrono::milliseconds(Ceiling), [this] { return opened; });
    }
    bool waitEntered() {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::milliseconds(Ceiling),
                                [this] { return entered; });
    }
    void open() {
        std::lock_guard lock(mutex);
        opened = true;
        changed.notify_all();
    }
};

QString errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const EThreadWindow& error) {
        return error.message();
    }
    return {};
}

const QString TimeoutText = QStringLiteral("Время ожидания истекло");

} // namespace

class ThreadWindowProtocolTest : public QObject {
    Q_OBJECT
private slots:
    void propertiesRoundTripFromOtherThreads();
    void getBufferRules_data();
    void getBufferRules();
    void getPropRefusesBadBuffers();
    void textGetAllocatesWhenAskedTo();
    void lowMessageNumbersAreRefused();
    void callFromWindowThreadIsProcessedDirectly();
    void sameValueTwiceChangesNothing();
    void hidingWithinShowDelayNeverDraws();
    void blockedWindowThreadTimesOut();
    void callIsAnsweredOnlyByItsOwnCompletion();
    void callQueuedWhileTheThreadEndsIsAnsweredOnce();
    void timedOutCallLeavesTheCallersMemoryAlone_data();
    void timedOutCallLeavesTheCallersMemoryAlone();
    void errorThatEndsTheThreadIsReported();
    void abortInHandlerIsSwallowed();
    void endedThreadLeavesNoThreadId_data();
    void endedThreadLeavesNoThreadId();
    void windowCreationWaitsForTheSharedLock_data();
    void windowCreationWaitsForTheSharedLock();
    void lockFileThatCannotBeOpenedEndsTheThreadWithItsReason();

private:
    TThreadWindow::LockNamesForTesting fLockNames;
};

void ThreadWindowProtocolTest::propertiesRoundTripFromOtherThreads() {
    auto window = HookedWindow::Hidden(QStringLiteral("Перший"));
    const auto exercise = [&](const QString& text) {
        window->SetText(text);
        window->SetCaption(text + u'!');
        window->SetColor(0x00112233);
        window->SetIconSize(24);
        window->SetBoundsRect({10, 20, 110, 80});
        QCOMPARE(window->Text(), text);
        QCOMPARE(window->Caption(), text + u'!');
        QCOMPARE(window->Color(), TColor(0x00112233));
        QCOMPARE(window->IconSize(), 24);
        QCOMPARE(window->BoundsRect(), (TRect{10, 20, 110, 80}));
        QVERIFY(!window->Visible());
    };
    exercise(QStringLiteral("З інтерфейсного потоку"));
    std::thread worker([&] { exercise(QStringLiteral("З іншого потоку")); });
    worker.join();
    QCOMPARE(window->Text(), QStringLiteral("З іншого потоку"));
    QVERIFY(window->ThreadId() != std::this_thread::get_id());
}

void ThreadWindowProtocolTest::getBufferRules_data() {
    QTest::addColumn<int>("descSize");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("withBuffer");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("expected");                       // the 8-byte buffer afterwards
    const QByteArray bounds("\x0A\x00\x00\x00\x14\x00\x00\x00", 8); // left 10, top 20
    QTest::newRow("whole value") << int(sizeof(TBufferDesc)) << 8 << true << 1 << bounds;
    // Only the bytes the caller announced are written.
    QTest::newRow("cut to the buffer size")
        << int(sizeof(TBufferDesc)) << 4 << true << 1 << QByteArray("\x0A\0\0\0UUUU", 8);
    QTest::newRow("descriptor of the old 32-bit size")
        << 12 << 8 << true << 0 << QByteArray(8, '\x55');
    QTest::newRow("size without a buffer")
        << int(sizeof(TBufferDesc)) << 8 << false << 0 << QByteArray(8, '\x55');
    QTest::newRow("buffer with size 0")
        << int(sizeof(TBufferDesc)) << 0 << true << 0 << QByteArray(8, '\x55');
}

void ThreadWindowProtocolTest::getBufferRules() {
    QFETCH(int, descSize);
    QFETCH(int, bytes);
    QFETCH(bool, withBuffer);
    QFETCH(int, result);
    QFETCH(QByteArray, expected);
    auto window = HookedWindow::Hidden(QString());
    window->SetBoundsRect({10, 20, 110, 80});
    QByteArray buffer(8, '\x55');
    TBufferDesc desc;
    desc.Size = descSize;
    desc.Bytes = bytes;
    desc.Buffer = withBuffer ? buffer.data() : nullptr;
    QCOMPARE(window->Perform(wm::GetProperty, PropParam(prop::BoundsRect),
                             reinterpret_cast<std::intptr_t>(&desc)),
             std::intptr_t(result));
    QCOMPARE(buffer, expected);
}

void ThreadWindowProtocolTest::getPropRefusesBadBuffers() {
    auto window = HookedWindow::Hidden(QString());
    std::int32_t value = 0;
    QCOMPARE(errorOf([&] { window->GetProp(prop::IconSize, 0, &value, 0); }),
             QStringLiteral("Неверное значение параметра Size (0)"));
    QCOMPARE(errorOf([&] { window->GetProp(prop::IconSize, 0, nullptr, 4); }),
             QStringLiteral("Неверное значение параметра Buffer (nil)"));
    // Canceled is written only: its get answers 0.
    QCOMPARE(window->GetProp(prop::Canceled, 0, &value, 4), std::intptr_t(0));
}

void ThreadWindowProtocolTest::textGetAllocatesWhenAskedTo() {
    auto window = HookedWindow::Hidden(QStringLiteral("Текст"));
    TBufferDesc desc; // size 0, no buffer: the window allocates (length + 1) × 2 bytes
    QCOMPARE(window->Perform(wm::GetProperty, PropParam(prop::Text),
                             reinterpret_cast<std::intptr_t>(&desc)),
             std::intptr_t(1));
    QCOMPARE(desc.Bytes, 12);
    auto* text = static_cast<char16_t*>(desc.Buffer);
    QCOMPARE(text[5], u'\0');
    QCOMPARE(QString::fromUtf16(text, 5), QStringLiteral("Текст"));
    delete[] text;
    // An empty message gives the window's own default text.
    auto other = HookedWindow::Hidden(QString());
    QCOMPARE(other->Text(), QStringLiteral("Дождитесь окончания текущей операции!"));
}

void ThreadWindowProtocolTest::lowMessageNumbersAreRefused() {
    auto window = HookedWindow::Hidden(QString());
    QCOMPARE(errorOf([&] { window->Perform(wm::User, 0, 0); }),
             QStringLiteral("Неверное значение параметра MSG (1024)"));
}

void ThreadWindowProtocolTest::callFromWindowThreadIsProcessedDirectly() {
    auto window = HookedWindow::Hidden(QString());
    std::atomic<bool> done{false};
    std::atomic<std::intptr_t> result{-1};
    std::atomic<int> dispath{cdNone};
    window->setHook([&](HookedWindow& w, TMessage& message) {
        if (message.Msg == wm::SetProperty && w.inWindowThread())
            dispath = w.CallDispath();
        if (message.Msg != MsgRunHook)
            return;
        try {
            result = w.Perform(wm::SetProperty, PropParam(prop::Text),
                               reinterpret_cast<std::intptr_t>(u"Зсередини"));
        } catch (const EThreadWindow&) {
        }
        done = true;
    });
    {
        // A call posted from the window thread would wait for that thread itself: with a short
        // wait it gives up at once instead of answering.
        TThreadWindow::WaitTimeoutForTesting shortWait(100);
        window->PostMessage(MsgRunHook, 0, 0);
        QTRY_VERIFY_WITH_TIMEOUT(done.load(), Ceiling);
    }
    QCOMPARE(result.load(), std::intptr_t(1));
    QCOMPARE(dispath.load(), int(cdInThread));
    QCOMPARE(window->Text(), QStringLiteral("Зсередини"));
}

void ThreadWindowProtocolTest::sameValueTwiceChangesNothing() {
    auto window = TThreadWindow::Show(QStringLiteral("Раз"));
    window->SetInterval(0);
    OffscreenSurface* surface = window->offscreenSurface();
    QVERIFY(surface);
    QTRY_VERIFY_WITH_TIMEOUT(surface->isShown(), Ceiling);
    QCOMPARE(surface->presentCount(), 1); // the first frame goes up before the window shows
    QCOMPARE(window->SetAlphaBlendValue(200), std::intptr_t(1));
    QCOMPARE(window->SetAlphaBlendValue(200), std::intptr_t(0));
    window->SetText(QStringLiteral("Два"));
    QTRY_COMPARE_WITH_TIMEOUT(surface->presentCount(), 2, Ceiling);
    window->SetText(QStringLiteral("Два"));
    window->SetColor(window->Color());
    // A change that repaints the icon alone comes after them: had either write asked for a
    // repaint, the icon's frame would be a larger one or not the next one.
    window->SetIconIndex(1);
    const QRect icon = window->ElementPos().IconRect.toQRect();
    QTRY_COMPARE_WITH_TIMEOUT(surface->lastDirty(), icon, Ceiling);
    QCOMPARE(surface->presentCount(), 3);
}

void ThreadWindowProtocolTest::hidingWithinShowDelayNeverDraws() {
    auto window = HookedWindow::Make(QStringLiteral("Коротка робота"), Forever);
    window->SetVisible(false);
    // With the delay gone, a thread still in it would make the window straight away.
    window->SetInterval(0);
    // Answered once the thread has left the show delay (while a window is being made, calls
    // wait until it is done).
    window->SetText(QStringLiteral("Готово"));
    window->Terminate();
    OffscreenSurface* surface = window->offscreenSurface();
    QCOMPARE(surface->createCount(), 0);
    QCOMPARE(surface->presentCount(), 0);
}

void ThreadWindowProtocolTest::blockedWindowThreadTimesOut() {
    auto window = HookedWindow::Hidden(QString());
    Gate gate;
    window->setHook([&](HookedWindow&, TMessage& message) {
        if (message.Msg == MsgRunHook)
            gate.enterAndWait();
    });
    window->PostMessage(MsgRunHook, 0, 0);
    QVERIFY(gate.waitEntered());
    {
        TThreadWindow::WaitTimeoutForTesting shortWait(300);
        QCOMPARE(errorOf([&] { window->SetText(QStringLiteral("Не дійде")); }), TimeoutText);
    }
    gate.open();
    // The timed-out call was taken back; the protocol works again once the thread is free.
    window->SetText(QStringLiteral("Дійде"));
    QCOMPARE(window->Text(), QStringLiteral("Дійде"));
}

void ThreadWindowProtocolTest::callIsAnsweredOnlyByItsOwnCompletion() {
    // A message above 1024 that was only posted signalled the end of the call waiting behind
    // it: the call returned that message's result, and ran later on a frame that was gone.
    auto window = HookedWindow::Hidden(QString());
    Gate second;
    window->setHook([&](HookedWindow& w, TMessage& message) {
        if (message.Msg != MsgRunHook)
            return;
        if (message.WParam == 1) // finish once a caller holds the lock
            w.waitLockTaken();
        else // and keep the thread from the call after that
            second.enterAndWait();
    });
    window->PostMessage(MsgRunHook, 1, 0);
    window->PostMessage(MsgRunHook, 2, 0);
    std::intptr_t result = -2;
    QString error;
    {
        // The call cannot be answered while the second message holds the thread.
        TThreadWindow::WaitTimeoutForTesting shortWait(300);
        error = errorOf([&] { result = window->SetAlphaBlendValue(100); });
    }
    second.open();
    QCOMPARE(error, TimeoutText);
    QCOMPARE(result, std::intptr_t(-2));
    QCOMPARE(window->AlphaBlendValue(), 255); // taken back, never run
    QCOMPARE(window->SetAlphaBlendValue(100), std::intptr_t(1));
}

void ThreadWindowProtocolTest::callQueuedWhileTheThreadEndsIsAnsweredOnce() {
    // A call queued while the thread was ending returned the previous call's result, and the
    // ending thread then ran it on the caller's text after the caller had gone.
    auto window = HookedWindow::Hidden(QString());
    QCOMPARE(window->SetAlphaBlendValue(255), std::intptr_t(0)); // unchanged: the last result is 0
    std::u16string text = u"Свій текст";
    std::atomic<int> runs{0};
    Gate callerGone;
    window->setHook([&](HookedWindow& w, TMessage& message) {
        if (message.Msg == MsgRunHook) { // end the thread as a caller comes with its call
            w.waitLockTaken();
            throw EThreadWindow(QStringLiteral("Збій"));
        }
        if (message.Msg == wm::SetProperty && message.WParam == PropParam(prop::Text)) {
            ++runs;
            if (w.inWindowThread()) // run by the ending thread: only after its caller has gone
                callerGone.enterAndWait();
        }
    });
    window->PostMessage(MsgRunHook, 0, 0);
    std::intptr_t result = -2;
    QString error;
    std::thread caller([&] {
        error = errorOf([&] {
            result = window->Perform(wm::SetProperty, PropParam(prop::Text),
                                     reinterpret_cast<std::intptr_t>(text.c_str()));
        });
    });
    caller.join();
    text.assign(text.size(), u'#'); // the caller's memory is used for something else
    callerGone.open();
    QTRY_VERIFY_WITH_TIMEOUT(!window->TerminateError().isEmpty(), Ceiling);
    QCOMPARE(error, QString());
    QCOMPARE(result, std::intptr_t(1));
    QCOMPARE(runs.load(), 1);
    QCOMPARE(window->Text(), QStringLiteral("Свій текст"));
}

void ThreadWindowProtocolTest::timedOutCallLeavesTheCallersMemoryAlone_data() {
    QTest::addColumn<bool>("get");
    QTest::newRow("text written") << false;
    QTest::newRow("bounds read") << true;
}

void ThreadWindowProtocolTest::timedOutCallLeavesTheCallersMemoryAlone() {
    // A call whose wait ran out while its handler was running left the thread working on the
    // caller's memory: it read the text from it, or wrote the value read into it, afterwards.
    QFETCH(bool, get);
    auto window = HookedWindow::Hidden(QString());
    window->SetBoundsRect({10, 20, 110, 80});
    const std::uint32_t msg = get ? wm::GetProperty : wm::SetProperty;
    const std::uintptr_t first = PropParam(get ? prop::BoundsRect : prop::Text);
    std::u16string text = u"Надіслано";
    QByteArray buffer(16, '\x55');
    TBufferDesc desc;
    desc.Bytes = 16;
    desc.Buffer = buffer.data();
    const std::intptr_t second = get ? reinterpret_cast<std::intptr_t>(&desc)
                                     : reinterpret_cast<std::intptr_t>(text.c_str());
    auto handler = std::make_unique<Gate>();
    window->setHook([&](HookedWindow& w, TMessage& message) {
        if (message.Msg == msg && message.WParam == first && w.inWindowThread())
            handler->enterAndWait();
    });
    // The wait must run out after the thread has taken the call: a call taken back before
    // that never ran, so try again with a longer wait.
    bool running = false;
    for (int wait = 50; !running; wait *= 2) {
        QVERIFY2(wait <= Ceiling, "the thread never took the call");
        TThreadWindow::WaitTimeoutForTesting shortWait(wait);
        QCOMPARE(errorOf([&] { window->Perform(msg, first, second); }), TimeoutText);
        running = window->lockTaken(); // still held: the thread has the call
    }
    QVERIFY(handler->waitEntered());
    text.assign(text.size(), u'#'); // the caller has moved on
    handler->open();
    // Answered once the thread is done with the call and has given the lock back.
    QCOMPARE(window->BoundsRect(), (TRect{10, 20, 110, 80}));
    QCOMPARE(buffer, QByteArray(16, '\x55'));
    if (!get)
        QCOMPARE(window->Text(), QStringLiteral("Надіслано"));
}

void ThreadWindowProtocolTest::errorThatEndsTheThreadIsReported() {
    auto window = HookedWindow::Hidden(QString());
    window->setHook([](HookedWindow&, TMessage& message) {
        if (message.Msg == MsgRunHook)
            throw EThreadWindow(QStringLiteral("Збій"));
    });
    window->PostMessage(MsgRunHook, 0, 0);
    QTRY_VERIFY_WITH_TIMEOUT(window->Terminated(), Ceiling);
    QTRY_COMPARE_WITH_TIMEOUT(
        window->TerminateError(),
        QStringLiteral("Во время работы потока возникла ошибка EThreadWindow\r\nЗбій"), Ceiling);
    // The thread is gone: calls are answered here and never wait for it.
    window->SetText(QStringLiteral("Після"));
    QCOMPARE(window->Text(), QStringLiteral("Після"));
}

void ThreadWindowProtocolTest::abortInHandlerIsSwallowed() {
    auto window = HookedWindow::Hidden(QString());
    std::atomic<int> runs{0};
    window->setHook([&](HookedWindow&, TMessage& message) {
        if (message.Msg != MsgRunHook)
            return;
        ++runs;
        throw EAbort();
    });
    window->PostMessage(MsgRunHook, 0, 0);
    window->SetText(QStringLiteral("Живий")); // queued behind the aborted message
    QCOMPARE(runs.load(), 1);
    QCOMPARE(window->Text(), QStringLiteral("Живий"));
    QVERIFY(!window->Terminated());
    QVERIFY(window->TerminateError().isEmpty());
}

void ThreadWindowProtocolTest::endedThreadLeavesNoThreadId_data() {
    QTest::addColumn<bool>("byError");
    QTest::newRow("ended by its owner") << false;
    QTest::newRow("ended by an error") << true;
}

void ThreadWindowProtocolTest::endedThreadLeavesNoThreadId() {
    // The id of an ended thread stayed: a thread made later with the same id passed for the
    // window thread and ran its calls directly, past the callers' turns after the end.
    QFETCH(bool, byError);
    auto window = HookedWindow::Hidden(QString());
    const std::thread::id running = window->ThreadId();
    QVERIFY(running != std::thread::id());
    QVERIFY(running != std::this_thread::get_id());
    if (byError) {
        window->setHook([](HookedWindow&, TMessage& message) {
            if (message.Msg == MsgRunHook)
                throw EThreadWindow(QStringLiteral("Збій"));
        });
        window->PostMessage(MsgRunHook, 0, 0);
        QTRY_VERIFY_WITH_TIMEOUT(!window->TerminateError().isEmpty(), Ceiling);
    }
    window->Terminate(); // joins the thread
    QVERIFY(window->ThreadId() == std::thread::id());
    window->SetText(QStringLiteral("Після кінця"));
    QCOMPARE(window->Text(), QStringLiteral("Після кінця"));
}

void ThreadWindowProtocolTest::windowCreationWaitsForTheSharedLock_data() {
    QTest::addColumn<bool>("allocate");
    QTest::newRow("window creation") << true;
    QTest::newRow("routing the window's messages") << false;
}

void ThreadWindowProtocolTest::windowCreationWaitsForTheSharedLock() {
    // Another running copy holds the lock while this one wants to show its window.
    QFETCH(bool, allocate);
    ProcessLock other(allocate ? fLockNames.allocate() : fLockNames.make());
    QCOMPARE(other.acquire(0), ProcessLock::Result::Acquired);
    {
        std::atomic<bool> waiting{false};
        ProcessLock::WaitObserverForTesting observer([&](const QString& path) {
            if (path == other.path())
                waiting = true;
        });
        auto window = HookedWindow::Make(QStringLiteral("Чекаю"), Forever);
        window->SetInterval(0);
        QTRY_VERIFY_WITH_TIMEOUT(waiting.load(), Ceiling);
        QVERIFY(!window->offscreenSurface()->isShown()); // it cannot go on while the lock is held
        other.release();
        QTRY_VERIFY_WITH_TIMEOUT(window->offscreenSurface()->isShown(), Ceiling);
    }
    // Held beyond the wait: the window thread ends with the time-out error, the caller lives on.
    QCOMPARE(other.acquire(0), ProcessLock::Result::Acquired);
    auto window = HookedWindow::Make(QStringLiteral("Не дочекаюсь"), Forever);
    TThreadWindow::WaitTimeoutForTesting shortWait(200);
    window->SetInterval(0);
    QTRY_VERIFY_WITH_TIMEOUT(window->Terminated(), Ceiling);
    QTRY_COMPARE_WITH_TIMEOUT(window->TerminateError(),
                              QStringLiteral("Во время работы потока возникла ошибка "
                                             "EThreadWindow\r\nShowWND:\r\n") +
                                  TimeoutText,
                              Ceiling);
    QVERIFY(!window->offscreenSurface()->isShown());
}

void ThreadWindowProtocolTest::lockFileThatCannotBeOpenedEndsTheThreadWithItsReason() {
    // Someone had put a link where the lock file goes: the window opened the file it points to,
    // or gave up saying that the time ran out.
    QTemporaryFile target;
    QVERIFY(target.open());
    target.write("чужий файл");
    target.close();
    const QString path = ProcessLock::lockFilePath(fLockNames.allocate());
    {
        ProcessLock probe(fLockNames.allocate()); // makes the private directory
        QCOMPARE(probe.acquire(0), ProcessLock::Result::Acquired);
    }
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::link(target.fileName(), path));
    auto window = HookedWindow::Make(QStringLiteral("Без блокування"), Forever);
    window->SetInterval(0);
    QTRY_VERIFY_WITH_TIMEOUT(window->Terminated(), Ceiling);
    QTRY_COMPARE_WITH_TIMEOUT(
        window->TerminateError(),
        QStringLiteral("Во время работы потока возникла ошибка EThreadWindow\r\nShowWND:\r\n"
                       "Не вдалося відкрити файл блокування %1: це символьне посилання")
            .arg(path),
        Ceiling);
    QVERIFY(!window->offscreenSurface()->isShown());
    QVERIFY(target.open());
    QCOMPARE(target.readAll(), QByteArray("чужий файл"));
    // The program goes on without the wait window.
    window->SetText(QStringLiteral("Далі"));
    QCOMPARE(window->Text(), QStringLiteral("Далі"));
}

QTEST_MAIN(ThreadWindowProtocolTest)
#include "thread_window_protocol_test.moc"
