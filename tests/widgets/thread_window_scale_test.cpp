// The wait window on a screen of two device pixels per pixel: the window keeps its own
// coordinates and is drawn, placed and clicked in the screen's device pixels.

#include "waitwindow/custom_thread_window.h"
#include "waitwindow/offscreen_surface.h"
#include "waitwindow/wait_window_notice.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

namespace {

constexpr int Ceiling = 60000; // how long a test waits for a frame before it gives up
constexpr int Ratio = 2;       // the scale factor this test's main sets

// The data module's window colour and the outermost of its four frame rings (see the paint
// test, which checks the same window at one device pixel per pixel).
const QColor WindowColor(198, 198, 255);
const QColor OuterRing(67, 67, 86);
const QColor SecondRing(100, 100, 129);

} // namespace

class ThreadWindowScaleTest : public QObject {
    Q_OBJECT
private slots:
    void sizeAndPlaceAreTwiceThoseAtOne();
    void everyPixelOfTheFrameIsDoubled();
    void clicksInDevicePixelsReachTheButton();

private:
    TThreadWindow::LockNamesForTesting fLockNames;
};

void ThreadWindowScaleTest::sizeAndPlaceAreTwiceThoseAtOne() {
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), qreal(Ratio));
    WaitWindowNotice notice;
    notice.initNotEnabled(QStringLiteral("Завантаження довідника"));
    TCustomThreadWindow& window = *notice.wtWait.Window();
    OffscreenSurface& surface = *window.offscreenSurface();
    QTRY_VERIFY_WITH_TIMEOUT(surface.isShown(), Ceiling);
    // In its own coordinates the window is what it is at one device pixel per pixel ...
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const TRect own{(screen.width() - 285) / 2, (screen.height() - 58) / 3, 0, 0};
    QCOMPARE(window.BoundsRect(), (TRect{own.Left, own.Top, own.Left + 285, own.Top + 58}));
    // ... and on the screen every length is twice that.
    QCOMPARE(surface.bounds(), (TRect{Ratio * own.Left, Ratio * own.Top, Ratio * (own.Left + 285),
                                      Ratio * (own.Top + 58)}));
    QTRY_COMPARE_WITH_TIMEOUT(surface.frame().size(), QSize(Ratio * 285, Ratio * 58), Ceiling);
}

void ThreadWindowScaleTest::everyPixelOfTheFrameIsDoubled() {
    WaitWindowNotice notice;
    notice.initNotEnabled(QStringLiteral("Рамка"));
    OffscreenSurface& surface = *notice.wtWait.Window()->offscreenSurface();
    const auto painted = [&] {
        const QImage frame = surface.frame();
        return !frame.isNull() && frame.pixelColor(Ratio * 150, Ratio * 52) == WindowColor &&
               frame.pixelColor(0, Ratio * 29) == OuterRing;
    };
    QTRY_VERIFY_WITH_TIMEOUT(painted(), Ceiling);
    const QImage frame = surface.frame();
    // The frame's one-pixel rings are two device pixels wide.
    QCOMPARE(frame.pixelColor(1, Ratio * 29), OuterRing);
    QCOMPARE(frame.pixelColor(2, Ratio * 29), SecondRing);
    QCOMPARE(frame.pixelColor(Ratio * 285 - 2, Ratio * 29), OuterRing);
    // The icon fills its place of 32 × 32 pixels: 64 × 64 device pixels from (16, 16); the
    // window colour is only around it.
    const auto inkedRows = [&](int x0, int x1) {
        int rows = 0;
        for (int y = 0; y < Ratio * 58; ++y) {
            bool inked = false;
            for (int x = x0; x < x1; ++x)
                inked |= frame.pixelColor(x, y) != WindowColor;
            rows += inked;
        }
        return rows;
    };
    QVERIFY2(inkedRows(Ratio * 8 + 8, Ratio * 40 - 8) > 40, "the icon is drawn at the double size");
}

void ThreadWindowScaleTest::clicksInDevicePixelsReachTheButton() {
    WaitWindowNotice notice;
    TCWindowThread& wt = notice.wtWait;
    wt.SetEnabled(true);
    wt.SetText(QStringLiteral("Можна скасувати"));
    wt.SetVisible(true);
    TCustomThreadWindow& window = *wt.Window();
    OffscreenSurface& surface = *window.offscreenSurface();
    QTRY_VERIFY_WITH_TIMEOUT(surface.isShown() && !window.ElementPos().ButtonRect.isEmpty(),
                             Ceiling);
    // The button's place in the window's own coordinates, clicked where it is on the screen.
    const TRect button = window.ElementPos().ButtonRect;
    const QPoint centre(Ratio * (button.Left + button.Right) / 2,
                        Ratio * (button.Top + button.Bottom) / 2);
    const TRect bounds = surface.bounds();
    surface.setCursorPos(centre + QPoint(bounds.Left, bounds.Top));
    surface.injectEvent({SurfaceEvent::ButtonPress, centre});
    surface.injectEvent({SurfaceEvent::ButtonRelease, centre});
    QTRY_VERIFY_WITH_TIMEOUT(wt.Canceled(), Ceiling);
}

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", QByteArray::number(Ratio));
    QGuiApplication app(argc, argv);
    ThreadWindowScaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "thread_window_scale_test.moc"
