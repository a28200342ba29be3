// The wait window on a real X server while the interface thread is blocked.

#include "support/x11_screen_grab.h"
#include "waitwindow/color_luma.h"
#include "waitwindow/wait_window_notice.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QtTest>
#include <chrono>
#include <thread>

namespace {

// Blocks the interface thread: nothing of Qt's runs meanwhile.
void block(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

QColor windowColor() {
    return ToQColor(RGBColor(198, 198, 255));
}

} // namespace

class WaitWindowX11Test : public QObject {
    Q_OBJECT
private slots:
    void appearsAfterTheDelayAndKeepsPaintingWhileBlocked();
};

void WaitWindowX11Test::appearsAfterTheDelayAndKeepsPaintingWhileBlocked() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QWindow focused;
    focused.setGeometry(20, 20, 200, 100);
    focused.show();
    focused.requestActivate();
    QVERIFY(QTest::qWaitForWindowExposed(&focused));
    QTest::qWait(200);
    const std::uint32_t focusBefore = X11ScreenGrab::inputFocus();
    QCOMPARE(focusBefore, std::uint32_t(focused.winId()));

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect place((screen.width() - 285) / 2, (screen.height() - 58) / 3, 285, 58);
    WaitWindowNotice notice;
    notice.wtWait.SetInterval(400); // a show delay long enough to look inside it
    notice.initNotEnabled(QStringLiteral("Завантаження довідника"));

    // From here on the interface thread processes no events.
    QCOMPARE(X11ScreenGrab::mappedWindowsNamed("WaitNew"), 0);
    block(900);
    QCOMPARE(X11ScreenGrab::mappedWindowsNamed("WaitNew"), 1);
    const QImage first = X11ScreenGrab::grab(place);
    QVERIFY(!first.isNull());
    QCOMPARE(first.pixelColor(150, 52), windowColor());
    QCOMPARE(first.pixelColor(0, 29), ToQColor(Blend(0, RGBColor(198, 198, 255), 170)));

    notice.wtWait.SetPercent(600);
    block(200);
    const QImage second = X11ScreenGrab::grab(place);
    QRect changed;
    for (int y = 0; y < 58; ++y)
        for (int x = 0; x < 285; ++x)
            if (first.pixel(x, y) != second.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    QVERIFY(!changed.isEmpty());
    QVERIFY2(QRect(48, 42, 229, 8).contains(changed), "only the progress bar changes");
    QCOMPARE(X11ScreenGrab::inputFocus(), focusBefore);

    notice.reset();
    QCOMPARE(X11ScreenGrab::mappedWindowsNamed("WaitNew"), 0);
    QVERIFY(notice.wtWait.LastThreadError().isEmpty());
}

QTEST_MAIN(WaitWindowX11Test)
#include "wait_window_x11_test.moc"
