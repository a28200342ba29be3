// The wait window's thread and its property protocol, on the offscreen surface.

#include "platform/process_lock.h"
#include "waitwindow/offscreen_surface.h"
#include "waitwindow/thread_window.h"
#include "waitwindow/thread_window_error.h"

#include <QtTest>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

namespace {

constexpr std::uint32_t MsgRunHook = 5000; // a message of the test: runs the hook in the thread

// A thread window whose DoMessage runs a hook the test installs, in the window thread.
class HookedWindow : public TThreadWindow {
public:
    static std::unique_ptr<HookedWindow> Make(const QString& text) {
        std::unique_ptr<HookedWindow> window(new HookedWindow(text));
        window->AfterConstruction();
        return window;
    }
    ~HookedWindow() override { Terminate(); }

    std::function<void(HookedWindow&, TMessage&)> hook;
    std::mutex hookMutex;
    TCallDispath dispathInSet = cdNone;

    TCallDispath currentDispath() const { return CallDispath(); }

protected:
    explicit HookedWindow(const QString& text) : TThreadWindow(text) {}
    void DoMessage(TMessage& message) override {
        if (message.Msg == wm::SetProperty)
            dispathInSet = CallDispath();
        if (message.Msg != MsgRunHook)
            return;
        std::function<void(HookedWindow&, TMessage&)> run;
        {
            std::lock_guard lock(hookMutex);
            run = hook;
        }
        if (run)
            run(*this, message);
    }
};

// Lets the window thread wait inside a handler until the test releases it.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false, released = false;
    void enterAndWait() {
        std::unique_lock lock(mutex);
        entered = true;
        changed.notify_all();
        changed.wait(lock, [this] { return released; });
    }
    void waitEntered() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return entered; });
    }
    void release() {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }
};

// Restores the product's 20-second wait when a test has shortened it.
struct WaitTimeout {
    explicit WaitTimeout(int ms) { TThreadWindow::setWaitTimeoutForTesting(ms); }
    ~WaitTimeout() { TThreadWindow::setWaitTimeoutForTesting(20000); }
};

// Gives the window's two process-wide locks names of this test run, and takes them back.
struct OwnLockNames {
    QString allocate, make;
    OwnLockNames() {
        const QString pid = QString::number(QCoreApplication::applicationPid());
        allocate = QStringLiteral("OrmisTestAllocate-") + pid;
        make = QStringLiteral("OrmisTestMake-") + pid;
        TThreadWindow::setLockNamesForTesting(allocate, make);
    }
    ~OwnLockNames() {
        TThreadWindow::setLockNamesForTesting(QStringLiteral("EventAllocateTThreadWindow"),
                                              QStringLiteral("EventMakeTThreadWindow"));
        QFile::remove(ProcessLock::lockFilePath(allocate));
        QFile::remove(ProcessLock::lockFilePath(make));
    }
};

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
    void errorThatEndsTheThreadIsReported();
    void abortInHandlerIsSwallowed();
    void windowCreationWaitsForTheSharedLock_data();
    void windowCreationWaitsForTheSharedLock();
};

void ThreadWindowProtocolTest::propertiesRoundTripFromOtherThreads() {
    auto window = TThreadWindow::Show(QStringLiteral("Перший"));
    window->SetVisible(false); // keep it off the (offscreen) screen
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
    auto window = TThreadWindow::Show(QString());
    window->SetVisible(false);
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
    auto window = TThreadWindow::Show(QString());
    window->SetVisible(false);
    std::int32_t value = 0;
    const auto message = [&](auto call) {
        try {
            call();
        } catch (const EThreadWindow& error) {
            return error.message();
        }
        return QString();
    };
    QCOMPARE(message([&] { window->GetProp(prop::IconSize, 0, &value, 0); }),
             QStringLiteral("Неверное значение параметра Size (0)"));
    QCOMPARE(message([&] { window->GetProp(prop::IconSize, 0, nullptr, 4); }),
             QStringLiteral("Неверное значение параметра Buffer (nil)"));
    // Canceled is written only: its get answers 0.
    QCOMPARE(window->GetProp(prop::Canceled, 0, &value, 4), std::intptr_t(0));
}

void ThreadWindowProtocolTest::textGetAllocatesWhenAskedTo() {
    auto window = TThreadWindow::Show(QStringLiteral("Текст"));
    window->SetVisible(false);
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
    auto other = TThreadWindow::Show(QString());
    other->SetVisible(false);
    QCOMPARE(other->Text(), QStringLiteral("Дождитесь окончания текущей операции!"));
}

void ThreadWindowProtocolTest::lowMessageNumbersAreRefused() {
    auto window = TThreadWindow::Show(QString());
    window->SetVisible(false);
    try {
        window->Perform(wm::User, 0, 0);
        QFAIL("no error");
    } catch (const EThreadWindow& error) {
        QCOMPARE(error.message(), QStringLiteral("Неверное значение параметра MSG (1024)"));
    }
}

void ThreadWindowProtocolTest::callFromWindowThreadIsProcessedDirectly() {
    // A call made inside the window thread must not be posted: the thread would wait for
    // itself. With a short wait a posted call would fail with the time-out instead.
    WaitTimeout shortWait(1000);
    auto window = HookedWindow::Make(QString());
    window->SetVisible(false);
    std::atomic<bool> done{false};
    std::atomic<std::intptr_t> result{-1};
    {
        std::lock_guard lock(window->hookMutex);
        window->hook = [&](HookedWindow& w, TMessage&) {
            result = w.Perform(wm::SetProperty, PropParam(prop::Text),
                               reinterpret_cast<std::intptr_t>(u"Зсередини"));
            done = true;
        };
    }
    window->PostMessage(MsgRunHook, 0, 0);
    QTRY_VERIFY(done.load());
    QCOMPARE(result.load(), std::intptr_t(1));
    QCOMPARE(window->dispathInSet, cdInThread);
    QCOMPARE(window->Text(), QStringLiteral("Зсередини"));
}

void ThreadWindowProtocolTest::sameValueTwiceChangesNothing() {
    auto window = TThreadWindow::Show(QStringLiteral("Раз"));
    window->SetInterval(0);
    OffscreenSurface* surface = window->offscreenSurface();
    QVERIFY(surface);
    QTRY_VERIFY(surface->isShown());
    QCOMPARE(window->SetAlphaBlendValue(200), std::intptr_t(1));
    QCOMPARE(window->SetAlphaBlendValue(200), std::intptr_t(0));
    window->SetText(QStringLiteral("Два"));
    QTRY_VERIFY(surface->presentCount() >= 2);
    // Let the change and the fade-in be painted: on a loaded machine that can take a while.
    int painted = surface->presentCount();
    for (int tries = 0; tries < 50; ++tries) {
        QTest::qWait(150);
        const int now = surface->presentCount();
        if (now == painted)
            break;
        painted = now;
    }
    window->SetText(QStringLiteral("Два"));
    window->SetColor(window->Color());
    QTest::qWait(150);
    QCOMPARE(surface->presentCount(), painted);
}

void ThreadWindowProtocolTest::hidingWithinShowDelayNeverDraws() {
    auto window = TThreadWindow::Show(QStringLiteral("Коротка робота"));
    window->SetInterval(1000); // long enough that even a loaded machine hides it in time
    window->SetVisible(false);
    QTest::qWait(1300);
    OffscreenSurface* surface = window->offscreenSurface();
    QCOMPARE(surface->createCount(), 0);
    QCOMPARE(surface->presentCount(), 0);
}

void ThreadWindowProtocolTest::blockedWindowThreadTimesOut() {
    WaitTimeout shortWait(300);
    auto window = HookedWindow::Make(QString());
    window->SetVisible(false);
    Gate gate;
    {
        std::lock_guard lock(window->hookMutex);
        window->hook = [&](HookedWindow&, TMessage&) { gate.enterAndWait(); };
    }
    window->PostMessage(MsgRunHook, 0, 0);
    gate.waitEntered();
    try {
        window->SetText(QStringLiteral("Не дійде"));
        QFAIL("no time-out");
    } catch (const EThreadWindow& error) {
        QCOMPARE(error.message(), QStringLiteral("Время ожидания истекло"));
    }
    gate.release();
    // The timed-out call was taken back; the protocol works again once the thread is free.
    window->SetText(QStringLiteral("Дійде"));
    QCOMPARE(window->Text(), QStringLiteral("Дійде"));
}

void ThreadWindowProtocolTest::errorThatEndsTheThreadIsReported() {
    auto window = HookedWindow::Make(QString());
    window->SetVisible(false);
    {
        std::lock_guard lock(window->hookMutex);
        window->hook = [](HookedWindow&, TMessage&) {
            throw EThreadWindow(QStringLiteral("Збій"));
        };
    }
    window->PostMessage(MsgRunHook, 0, 0);
    QTRY_VERIFY(window->Terminated());
    QTRY_COMPARE(window->TerminateError(),
                 QStringLiteral("Во время работы потока возникла ошибка EThreadWindow\r\nЗбій"));
    // The thread is gone: calls are answered here and never wait for it.
    window->SetText(QStringLiteral("Після"));
    QCOMPARE(window->Text(), QStringLiteral("Після"));
}

void ThreadWindowProtocolTest::abortInHandlerIsSwallowed() {
    auto window = HookedWindow::Make(QString());
    window->SetVisible(false);
    std::atomic<int> runs{0};
    {
        std::lock_guard lock(window->hookMutex);
        window->hook = [&](HookedWindow&, TMessage&) {
            ++runs;
            throw EAbort();
        };
    }
    window->PostMessage(MsgRunHook, 0, 0);
    QTRY_COMPARE(runs.load(), 1);
    window->SetText(QStringLiteral("Живий"));
    QCOMPARE(window->Text(), QStringLiteral("Живий"));
    QVERIFY(!window->Terminated());
    QVERIFY(window->TerminateError().isEmpty());
}

void ThreadWindowProtocolTest::windowCreationWaitsForTheSharedLock_data() {
    QTest::addColumn<QString>("heldLock");
    QTest::newRow("window creation") << QStringLiteral("allocate");
    QTest::newRow("routing the window's messages") << QStringLiteral("make");
}

void ThreadWindowProtocolTest::windowCreationWaitsForTheSharedLock() {
    // Another running copy holds the lock while this one wants to show its window.
    QFETCH(QString, heldLock);
    OwnLockNames names;
    ProcessLock other(heldLock == u"allocate" ? names.allocate : names.make);
    QVERIFY(other.acquire(0));
    {
        auto window = TThreadWindow::Show(QStringLiteral("Чекаю"));
        window->SetInterval(0);
        QTest::qWait(300);
        QVERIFY(!window->offscreenSurface()->isShown());
        other.release();
        QTRY_VERIFY(window->offscreenSurface()->isShown());
    }
    // Held beyond the wait: the window thread ends with the time-out error, the caller lives on.
    WaitTimeout shortWait(200);
    QVERIFY(other.acquire(0));
    auto window = TThreadWindow::Show(QStringLiteral("Не дочекаюсь"));
    window->SetInterval(0);
    QTRY_VERIFY(window->Terminated());
    QTRY_COMPARE(window->TerminateError(),
                 QStringLiteral("Во время работы потока возникла ошибка EThreadWindow\r\n"
                                "ShowWND:\r\nВремя ожидания истекло"));
    QVERIFY(!window->offscreenSurface()->isShown());
}

QTEST_MAIN(ThreadWindowProtocolTest)
#include "thread_window_protocol_test.moc"
