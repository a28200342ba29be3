// The wait window on a real X server while the interface thread is blocked.

#include "support/x11_focused_window.h"
#include "support/x11_screen_grab.h"
#include "waitwindow/color_luma.h"
#include "waitwindow/custom_thread_window.h"
#include "waitwindow/wait_window_notice.h"
#include "waitwindow/x11_surface_activity.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>
#include <functional>

namespace {

constexpr std::uint32_t Forever = 24 * 3600 * 1000; // a show delay that cannot run out in a test
constexpr int Ceiling = 60000; // how long a test waits for the screen before it gives up

// Blocks the interface thread (nothing of Qt's runs meanwhile) until ready() holds, looking at
// the X server from outside each time the wait windows have done something there.
bool blockUntil(X11SurfaceActivity& activity, const std::function<bool()>& ready) {
    return activity.waitFor(ready, Ceiling);
}

bool waitWindows(X11SurfaceActivity& activity, int count) {
    return blockUntil(activity,
                      [count] { return X11ScreenGrab::mappedWindowsNamed("WaitNew") == count; });
}

// The data module's window colour RGB(198, 198, 255) and the outermost ring of its flat frame:
// black at weight 170 of 256 blended over it (base + w·(0 − base)/256, truncated).
const QColor WindowColor(198, 198, 255);
const QColor OuterRing(67, 67, 86);

// The component's window, with its show delay set before its thread starts it.
class HeldWindow : public TCustomThreadWindow {
public:
    static std::unique_ptr<TCustomThreadWindow> Make(TCWindowThread* owner,
                                                     const QString& message) {
        std::unique_ptr<HeldWindow> window(new HeldWindow(owner, message));
        window->SetInterval(owner->Interval());
        window->AfterConstruction();
        return window;
    }

private:
    HeldWindow(TCWindowThread* owner, const QString& message)
        : TCustomThreadWindow(owner, message) {}
};

} // namespace

class WaitWindowX11Test : public QObject {
    Q_OBJECT
private slots:
    void appearsAfterTheDelayAndKeepsPaintingWhileBlocked();
    void sameWindowShownAgainAppears();
    void waitWindowsAtOnePlaceDoNotRaiseOverEachOther();

private:
    TThreadWindow::LockNamesForTesting fLockNames;
};

void WaitWindowX11Test::appearsAfterTheDelayAndKeepsPaintingWhileBlocked() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    X11SurfaceActivity activity;
    X11FocusedWindow focused(QRect(20, 20, 200, 100));
    QVERIFY(focused.takeFocus(Ceiling));
    const std::uint32_t focusBefore = X11ScreenGrab::inputFocus();
    QCOMPARE(focusBefore, focused.id());

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect place((screen.width() - 285) / 2, (screen.height() - 58) / 3, 285, 58);
    WaitWindowNotice notice;
    notice.wtWait.SetClassWindow(&HeldWindow::Make);
    notice.wtWait.SetInterval(Forever); // hold the window in its show delay
    notice.initNotEnabled(QStringLiteral("Завантаження довідника"));

    // From here on the interface thread processes no events.
    QCOMPARE(X11ScreenGrab::mappedWindowsNamed("WaitNew"), 0);
    notice.wtWait.SetInterval(0); // the delay is over
    QVERIFY(waitWindows(activity, 1));
    QImage first;
    QVERIFY(blockUntil(activity, [&] {
        first = X11ScreenGrab::grab(place);
        return !first.isNull() && first.pixelColor(150, 52) == WindowColor &&
               first.pixelColor(0, 29) == OuterRing;
    }));

    notice.wtWait.SetPercent(600);
    QImage second;
    QVERIFY(blockUntil(activity, [&] {
        second = X11ScreenGrab::grab(place);
        return !second.isNull() && second != first;
    }));
    QRect changed;
    for (int y = 0; y < 58; ++y)
        for (int x = 0; x < 285; ++x)
            if (first.pixel(x, y) != second.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    QVERIFY2(QRect(48, 42, 229, 8).contains(changed), "only the progress bar changes");
    QCOMPARE(X11ScreenGrab::inputFocus(), focusBefore);

    notice.reset();
    QVERIFY(waitWindows(activity, 0));
    QVERIFY(notice.wtWait.LastThreadError().isEmpty());
}

void WaitWindowX11Test::sameWindowShownAgainAppears() {
    // The window destroyed on hiding reported its unmapping late, and that hid the next window
    // of the same thread as soon as it was shown: it never came back.
    X11SurfaceActivity activity;
    auto window = TThreadWindow::Show(QStringLiteral("Знову"));
    window->SetInterval(0);
    QVERIFY(waitWindows(activity, 1));
    window->SetVisible(false);
    QVERIFY(waitWindows(activity, 0));
    window->SetVisible(true);
    QVERIFY(waitWindows(activity, 1));
    // It stays: a new colour is painted on it.
    window->SetColor(RGBColor(198, 198, 255));
    const TRect bounds = window->BoundsRect();
    const QRect inside(bounds.Right - 6, bounds.Bottom - 6, 1, 1); // past the frame's rings
    QVERIFY(blockUntil(activity, [&] {
        const QImage pixel = X11ScreenGrab::grab(inside);
        return !pixel.isNull() && pixel.pixelColor(0, 0) == WindowColor;
    }));
    QVERIFY(window->Visible());
    QCOMPARE(X11ScreenGrab::mappedWindowsNamed("WaitNew"), 1);
}

void WaitWindowX11Test::waitWindowsAtOnePlaceDoNotRaiseOverEachOther() {
    // A wait window covered by another one raised itself over it, which then did the same, for
    // as long as both were shown.
    X11SurfaceActivity activity;
    const TRect place{300, 200, 585, 258};
    const auto show = [&](const QString& text) {
        auto window = TThreadWindow::Show(text);
        window->SetBoundsRect(place);
        window->SetColor(RGBColor(198, 198, 255));
        window->SetInterval(0);
        return window;
    };
    auto first = show(QStringLiteral("Перше"));
    QVERIFY(waitWindows(activity, 1));
    auto second = show(QStringLiteral("Друге"));
    QVERIFY(waitWindows(activity, 2));
    // The first one has been told that the second covers it, and has answered that.
    QVERIFY(activity.waitForCounts([](const auto& c) { return c.covered >= 1; }, Ceiling));
    QCOMPARE(activity.counts().covered, 1);
    QCOMPARE(activity.counts().raised, 2); // each once, as it was shown

    // Another program's window still goes below: the wait window on top raises itself over it.
    const QRect inside(place.Right - 6, place.Bottom - 6, 1, 1); // past the frame's rings
    X11FocusedWindow other(place.toQRect());
    QVERIFY(activity.waitForCounts([](const auto& c) { return c.covered >= 2; }, Ceiling));
    QCOMPARE(activity.counts().raised, 3);
    QVERIFY(blockUntil(activity, [&] {
        const QImage pixel = X11ScreenGrab::grab(inside);
        return !pixel.isNull() && pixel.pixelColor(0, 0) == WindowColor;
    }));
}

QTEST_MAIN(WaitWindowX11Test)
#include "wait_window_x11_test.moc"
