// Layout and painting of the wait window, read back from the offscreen surface.

#include "waitwindow/color_luma.h"
#include "waitwindow/custom_thread_window.h"
#include "waitwindow/offscreen_surface.h"
#include "waitwindow/wait_window_notice.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

namespace {

const TColor WindowColor = RGBColor(198, 198, 255);

TColor pixel(const QImage& image, int x, int y) {
    return FromQColor(image.pixelColor(x, y));
}

// The data module's wait window, shown with a text and waited for until it is on the surface.
struct ShownWait {
    WaitWindowNotice notice;
    explicit ShownWait(const QString& text, int percent = 0) {
        notice.initNotEnabled(text);
        notice.wtWait.SetPercent(percent);
    }
    TCustomThreadWindow& window() { return *notice.wtWait.Window(); }
    OffscreenSurface& surface() { return *window().offscreenSurface(); }
    // The window may be made before all settings have reached it (the plain fields are
    // noticed on the next tick): true once a frame in the window's own colour with the flat
    // frame is on the surface.
    bool painted() {
        const QImage frame = surface().frame();
        return !frame.isNull() && pixel(frame, 150, 52) == WindowColor &&
               pixel(frame, 0, 29) == Blend(0, WindowColor, 170);
    }
};

} // namespace

class ThreadWindowPaintTest : public QObject {
    Q_OBJECT
private slots:
    void waitWindowLayout();
    void frameRingsBlendTowardsBlack();
    void progressFill_data();
    void progressFill();
    void progressAppearingRelaysOut();
    void countdownText_data();
    void countdownText();
    void countdownIsPainted();
    void cancelButton_data();
    void cancelButton();
    void dragMovesTheWindow();
};

void ThreadWindowPaintTest::waitWindowLayout() {
    ShownWait wait(QStringLiteral("Завантаження довідника"));
    QTRY_VERIFY(wait.painted());
    QTRY_COMPARE(wait.window().ElementPos().ProgressRect, (TRect{48, 42, 277, 50}));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const TRect bounds = wait.surface().bounds();
    QCOMPARE(bounds.width(), 285);
    QCOMPARE(bounds.height(), 58);
    QCOMPARE(bounds.Left, (screen.width() - 285) / 2);
    QCOMPARE(bounds.Top, (screen.height() - 58) / 3);
    const TElementPos pos = wait.window().ElementPos();
    QCOMPARE(pos.IconRect, (TRect{8, 8, 40, 40}));
    QCOMPARE(pos.TextRect.Left, 48);
    QCOMPARE(pos.ProgressRect, (TRect{48, 42, 277, 50}));
    QVERIFY(pos.ButtonRect.isEmpty());
    QVERIFY(!wait.surface().inputEnabled()); // it takes no clicks
    // The hourglass is drawn in the icon's place, the empty bar is an outline on the window
    // colour, and the text starts right of the icon.
    const QImage frame = wait.surface().frame();
    QCOMPARE(frame.size(), QSize(285, 58));
    bool iconDrawn = false;
    for (int x = 8; x < 40; ++x)
        iconDrawn |= pixel(frame, x, 24) != WindowColor;
    QVERIFY(iconDrawn);
    QCOMPARE(pixel(frame, 48, 45), ShadowColor(WindowColor));
    QCOMPARE(pixel(frame, 276, 45), ShadowColor(WindowColor));
    QCOMPARE(pixel(frame, 100, 45), WindowColor);
    bool textDrawn = false;
    for (int x = 48; x < 120; ++x)
        for (int y = 8; y < 30; ++y)
            textDrawn |= pixel(frame, x, y) != WindowColor;
    QVERIFY(textDrawn);
    // The fade-in ends at the full opacity.
    QTRY_COMPARE_WITH_TIMEOUT(wait.surface().opacity(), 255, 3000);
}

void ThreadWindowPaintTest::frameRingsBlendTowardsBlack() {
    ShownWait wait(QStringLiteral("Рамка"));
    QTRY_VERIFY(wait.painted());
    const QImage frame = wait.surface().frame();
    const int weights[] = {170, 127, 84, 42}; // from the outside in
    for (int ring = 0; ring < 4; ++ring) {
        const TColor expected = Blend(0, WindowColor, weights[ring]);
        QCOMPARE(pixel(frame, ring, 29), expected);       // left edge
        QCOMPARE(pixel(frame, 284 - ring, 29), expected); // right edge
        QCOMPARE(pixel(frame, 142, 57 - ring), expected); // bottom edge
    }
    QCOMPARE(pixel(frame, 4, 52), WindowColor);
}

void ThreadWindowPaintTest::progressFill_data() {
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("filled"); // pixels of the bar's inner width (227) filled
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("half") << 500 << 114; // (500 × 227 + 500) div 1000
    QTest::newRow("all") << 1000 << 227;
    QTest::newRow("above all") << 1500 << 227;
}

void ThreadWindowPaintTest::progressFill() {
    QFETCH(int, percent);
    QFETCH(int, filled);
    ShownWait wait(QStringLiteral("Смуга"), percent);
    const TColor bar = HighlightColor(WindowColor);
    const int innerLeft = 49, innerRight = 276; // inside the outline of (48, 42, 277, 50)
    const auto filledPixels = [&] {
        const QImage frame = wait.surface().frame();
        if (frame.isNull())
            return -1;
        int count = 0;
        for (int x = innerLeft; x < innerRight; ++x)
            count += pixel(frame, x, 45) == bar;
        return count;
    };
    QTRY_COMPARE(filledPixels(), filled);
    if (filled > 0)
        QCOMPARE(pixel(wait.surface().frame(), innerLeft + filled - 1, 45), bar);
}

void ThreadWindowPaintTest::progressAppearingRelaysOut() {
    ShownWait wait(QStringLiteral("Без смуги"), -1);
    QTRY_VERIFY(wait.painted());
    QTRY_COMPARE(wait.window().ElementPos().TextRect.Bottom, 50);
    QVERIFY(wait.window().ElementPos().ProgressRect.isEmpty());
    wait.notice.wtWait.SetPercent(0);
    QTRY_COMPARE(wait.window().ElementPos().ProgressRect, (TRect{48, 42, 277, 50}));
    QCOMPARE(wait.window().ElementPos().TextRect.Bottom, 41);
    // Only the bar is repainted when the percentage moves on.
    QTest::qWait(50);
    wait.notice.wtWait.SetPercent(300);
    QTRY_COMPARE(wait.surface().lastDirty(), QRect(48, 42, 229, 8));
}

void ThreadWindowPaintTest::countdownText_data() {
    QTest::addColumn<double>("elapsed"); // seconds since the start of a 100-second countdown
    QTest::addColumn<QString>("text");
    QTest::newRow("start") << 0.2 << QStringLiteral("01:40");
    QTest::newRow("last minute-and-seconds") << 39.8 << QStringLiteral("01:01");
    QTest::newRow("first seconds only") << 40.2 << QStringLiteral("60");
    QTest::newRow("last second") << 99.2 << QStringLiteral("01");
    QTest::newRow("half a second left of the extra one") << 100.6 << QString();
    QTest::newRow("long over") << 500.0 << QString();
}

void ThreadWindowPaintTest::countdownText() {
    QFETCH(double, elapsed);
    QFETCH(QString, text);
    const double start = 45000.5, total = 100.0 / 86400;
    QCOMPARE(TThreadWindow::CountdownText(start, total, start + elapsed / 86400), text);
    // Above an hour the hours are shown too.
    QCOMPARE(TThreadWindow::CountdownText(start, 7322.0 / 86400, start + 0.2 / 86400),
             QStringLiteral("02:02:02"));
}

void ThreadWindowPaintTest::countdownIsPainted() {
    ShownWait wait(QStringLiteral("Відлік"), -1);
    QTRY_VERIFY(wait.painted());
    wait.notice.wtWait.SetTotalTimeSec(100);
    wait.notice.wtWait.SetStartTime(TThreadWindow::NowDays());
    QTRY_VERIFY(!wait.window().ElementPos().Reserv.isEmpty());
    const TRect reserv = wait.window().ElementPos().Reserv;
    const auto inked = [&] {
        const QImage frame = wait.surface().frame();
        int count = 0;
        for (int y = reserv.Top; y < std::min(reserv.Bottom, 54); ++y)
            for (int x = std::max(reserv.Left, 4); x < reserv.Right; ++x)
                count += pixel(frame, x, y) != WindowColor;
        return count;
    };
    QTRY_VERIFY(inked() > 0);
}

void ThreadWindowPaintTest::cancelButton_data() {
    QTest::addColumn<bool>("releaseOnButton");
    QTest::newRow("released on the button") << true;
    QTest::newRow("released elsewhere") << false;
}

void ThreadWindowPaintTest::cancelButton() {
    QFETCH(bool, releaseOnButton);
    WaitWindowNotice notice;
    TCWindowThread& wt = notice.wtWait;
    wt.SetEnabled(true);
    wt.SetText(QStringLiteral("Можна скасувати"));
    wt.SetVisible(true);
    TCustomThreadWindow& window = *wt.Window();
    OffscreenSurface& surface = *window.offscreenSurface();
    QTRY_VERIFY(surface.presentCount() > 0 && !window.ElementPos().ButtonRect.isEmpty());
    QVERIFY(surface.inputEnabled());
    const TRect button = window.ElementPos().ButtonRect;
    const QPoint centre((button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2);
    const TRect bounds = surface.bounds();
    surface.setCursorPos(centre + QPoint(bounds.Left, bounds.Top));
    surface.injectEvent({SurfaceEvent::ButtonPress, centre});
    const TColor pressed = ColorAdjustLuma(WindowColor, 12);
    // The text box of the pressed button sits one pixel right and down on a lighter colour.
    const auto buttonPressed = [&] {
        const QImage frame = surface.frame();
        return pixel(frame, centre.x() - 8, button.Top + 4) == pressed;
    };
    QTRY_VERIFY(buttonPressed());
    const QPoint release = releaseOnButton ? centre : QPoint(20, 20);
    if (!releaseOnButton)
        surface.setCursorPos(release + QPoint(bounds.Left, bounds.Top));
    surface.injectEvent({SurfaceEvent::ButtonRelease, release});
    if (releaseOnButton) {
        QTRY_VERIFY(wt.Canceled());
        surface.setCursorPos(QPoint(0, 0)); // moving away leaves it pressed
        QTest::qWait(100);
        QVERIFY(buttonPressed());
    } else {
        QTRY_VERIFY(!buttonPressed());
        QVERIFY(!wt.Canceled());
    }
}

void ThreadWindowPaintTest::dragMovesTheWindow() {
    WaitWindowNotice notice;
    notice.wtWait.SetEnabled(true);
    notice.wtWait.SetVisible(true);
    OffscreenSurface& surface = *notice.wtWait.Window()->offscreenSurface();
    QTRY_VERIFY(surface.presentCount() > 0);
    const TRect start = surface.bounds();
    const QPoint grip(20, 20);
    surface.setCursorPos(grip + QPoint(start.Left, start.Top));
    surface.injectEvent({SurfaceEvent::ButtonPress, grip});
    QTest::qWait(50);
    surface.setCursorPos(grip + QPoint(start.Left + 30, start.Top - 12));
    QTRY_COMPARE(surface.bounds(), start.moved(30, -12));
    surface.injectEvent({SurfaceEvent::ButtonRelease, grip + QPoint(30, -12)});
    QTest::qWait(50);
    surface.setCursorPos(QPoint(0, 0));
    QTest::qWait(50);
    QCOMPARE(surface.bounds(), start.moved(30, -12)); // the drag has ended
    QCOMPARE(notice.wtWait.BoundsRect(), start.moved(30, -12));
}

QTEST_MAIN(ThreadWindowPaintTest)
#include "thread_window_paint_test.moc"
