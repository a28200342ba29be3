// The wait window laid out and painted by its thread, read back from the offscreen surface;
// the layout and the painting of a given state are checked without a thread in
// wait_window_painter_test.

#include "waitwindow/color_luma.h"
#include "waitwindow/custom_thread_window.h"
#include "waitwindow/offscreen_surface.h"
#include "waitwindow/wait_window_notice.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

Q_DECLARE_METATYPE(TColor)

namespace {

constexpr int Ceiling = 60000; // how long a test waits for a frame before it gives up

// The colours the data module's wait window is painted in, worked out by hand from its window
// colour RGB(198, 198, 255) and the painting rules:
const QColor WindowColor(198, 198, 255);
// ... 12 steps lighter, luminance 225: under the text of the pressed cancel button.
const QColor PressedColor(223, 223, 255);
// The outermost ring of the flat frame: black at weight 170 of 256 blended over it.
const QColor OuterRing(67, 67, 86);

QColor pixel(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

// Under the mouse the cancel button's text takes the hot-track colour RGB(0, 102, 204): green
// well above red, which neither the black text nor the window's blues ever have.
bool hotButton(const OffscreenSurface& surface, const TRect& button) {
    const QImage frame = surface.frame();
    for (int y = button.Top; y < button.Bottom; ++y)
        for (int x = button.Left; x < button.Right; ++x)
            if (frame.pixelColor(x, y).green() - frame.pixelColor(x, y).red() > 40)
                return true;
    return false;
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
               pixel(frame, 0, 29) == OuterRing;
    }
};

} // namespace

class ThreadWindowPaintTest : public QObject {
    Q_OBJECT
private slots:
    void colourFunctions_data();
    void colourFunctions();
    void waitWindowLayout();
    void progressAppearingRelaysOut();
    void countdownIsPainted();
    void cancelButton_data();
    void cancelButton();
    void dragMovesTheWindow();

private:
    TThreadWindow::LockNamesForTesting fLockNames;
};

void ThreadWindowPaintTest::colourFunctions_data() {
    QTest::addColumn<TColor>("actual");
    QTest::addColumn<TColor>("expected");
    // Luminance steps on the 0..240 hue/luminance/saturation scale, rounded to whole steps both
    // ways; a floating-point conversion of the same steps lands within 2 of each channel.
    const TColor window = RGBColor(198, 198, 255);
    QTest::newRow("window colour, 50 lighter") << HighlightColor(window) << RGBColor(255, 255, 255);
    QTest::newRow("window colour, 50 darker") << ShadowColor(window) << RGBColor(91, 91, 255);
    QTest::newRow("window colour, 12 lighter")
        << ColorAdjustLuma(window, 12) << RGBColor(223, 223, 255);
    QTest::newRow("window colour, 80 darker")
        << ColorAdjustLuma(window, -80) << RGBColor(28, 28, 255);
    QTest::newRow("grey, 50 darker")
        << ColorAdjustLuma(RGBColor(240, 240, 240), -50) << RGBColor(187, 187, 187);
    QTest::newRow("red, 50 lighter")
        << ColorAdjustLuma(RGBColor(255, 0, 0), 50) << RGBColor(255, 106, 106);
    QTest::newRow("red, 50 darker")
        << ColorAdjustLuma(RGBColor(255, 0, 0), -50) << RGBColor(149, 0, 0);
    QTest::newRow("caption colour, 50 darker")
        << ColorAdjustLuma(RGBColor(122, 150, 223), -50) << RGBColor(46, 86, 192);
    QTest::newRow("white stays white lighter")
        << ColorAdjustLuma(RGBColor(255, 255, 255), 50) << RGBColor(255, 255, 255);
    QTest::newRow("black stays black darker")
        << ColorAdjustLuma(RGBColor(0, 0, 0), -50) << RGBColor(0, 0, 0);
    QTest::newRow("system colour first made RGB")
        << ColorAdjustLuma(clBtnFace, 50) << RGBColor(255, 255, 255);
    // Blend: base + w·(c1 − base)/256 per channel.
    QTest::newRow("blend, black at 170") << Blend(0, window, 170) << RGBColor(67, 67, 86);
    QTest::newRow("blend, white at 128")
        << Blend(RGBColor(255, 255, 255), window, 128) << RGBColor(226, 226, 255);
    QTest::newRow("blend, red over blue at 64")
        << Blend(RGBColor(255, 0, 0), RGBColor(0, 0, 255), 64) << RGBColor(63, 0, 192);
    // The classic light palette of the system colours.
    QTest::newRow("button face") << ColorToRGB(clBtnFace) << RGBColor(240, 240, 240);
    QTest::newRow("3-D light") << ColorToRGB(cl3DLight) << RGBColor(227, 227, 227);
    QTest::newRow("hot track") << ColorToRGB(clHotLight) << RGBColor(0, 102, 204);
    QTest::newRow("no colour stays") << ColorToRGB(clNoColor) << clNoColor;
    QTest::newRow("RGB stays") << ColorToRGB(RGBColor(1, 2, 3)) << RGBColor(1, 2, 3);
}

void ThreadWindowPaintTest::colourFunctions() {
    QFETCH(TColor, actual);
    QFETCH(TColor, expected);
    QCOMPARE(actual, expected);
}

void ThreadWindowPaintTest::waitWindowLayout() {
    ShownWait wait(QStringLiteral("Завантаження довідника"));
    QTRY_VERIFY_WITH_TIMEOUT(wait.painted(), Ceiling);
    QTRY_COMPARE_WITH_TIMEOUT(wait.window().ElementPos().ProgressRect, (TRect{48, 42, 277, 50}),
                              Ceiling);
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
    QCOMPARE(wait.surface().frame().size(), QSize(285, 58));
    // The fade-in ends at the full opacity.
    QTRY_COMPARE_WITH_TIMEOUT(wait.surface().opacity(), 255, Ceiling);
}

void ThreadWindowPaintTest::progressAppearingRelaysOut() {
    ShownWait wait(QStringLiteral("Без смуги"), -1);
    QTRY_VERIFY_WITH_TIMEOUT(wait.painted(), Ceiling);
    QTRY_COMPARE_WITH_TIMEOUT(wait.window().ElementPos().TextRect.Bottom, 50, Ceiling);
    QVERIFY(wait.window().ElementPos().ProgressRect.isEmpty());
    wait.notice.wtWait.SetPercent(0);
    // The new layout is made while painting, after the tick that saw the bar come.
    QTRY_COMPARE_WITH_TIMEOUT(wait.window().ElementPos().ProgressRect, (TRect{48, 42, 277, 50}),
                              Ceiling);
    QCOMPARE(wait.window().ElementPos().TextRect.Bottom, 41);
    // Only the bar is repainted when the percentage moves on.
    wait.notice.wtWait.SetPercent(300);
    QTRY_COMPARE_WITH_TIMEOUT(wait.surface().lastDirty(), QRect(48, 42, 229, 8), Ceiling);
}

void ThreadWindowPaintTest::countdownIsPainted() {
    ShownWait wait(QStringLiteral("Відлік"), -1);
    QTRY_VERIFY_WITH_TIMEOUT(wait.painted(), Ceiling);
    wait.notice.wtWait.SetTotalTimeSec(100);
    wait.notice.wtWait.SetStartTime(TThreadWindow::NowDays());
    QTRY_VERIFY_WITH_TIMEOUT(!wait.window().ElementPos().Reserv.isEmpty(), Ceiling);
    const TRect reserv = wait.window().ElementPos().Reserv;
    const auto inked = [&] {
        const QImage frame = wait.surface().frame();
        int count = 0;
        for (int y = reserv.Top; y < std::min(reserv.Bottom, 54); ++y)
            for (int x = std::max(reserv.Left, 4); x < reserv.Right; ++x)
                count += pixel(frame, x, y) != WindowColor;
        return count;
    };
    QTRY_VERIFY_WITH_TIMEOUT(inked() > 0, Ceiling);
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
    QTRY_VERIFY_WITH_TIMEOUT(surface.isShown() && !window.ElementPos().ButtonRect.isEmpty(),
                             Ceiling);
    QVERIFY(surface.inputEnabled());
    const TRect button = window.ElementPos().ButtonRect;
    const QPoint centre((button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2);
    const TRect bounds = surface.bounds();
    const auto moveTo = [&](const QPoint& client) {
        surface.setCursorPos(client + QPoint(bounds.Left, bounds.Top));
    };
    // The text box of the pressed button sits one pixel right and down on a lighter colour.
    const auto buttonPressed = [&] {
        return pixel(surface.frame(), centre.x() - 8, button.Top + 4) == PressedColor;
    };
    const auto hot = [&] { return hotButton(surface, button); };
    moveTo(centre);
    surface.injectEvent({SurfaceEvent::ButtonPress, centre});
    QTRY_VERIFY_WITH_TIMEOUT(buttonPressed() && hot(), Ceiling);
    const QPoint release = releaseOnButton ? centre : QPoint(20, 20);
    if (!releaseOnButton)
        moveTo(release);
    surface.injectEvent({SurfaceEvent::ButtonRelease, release});
    if (releaseOnButton) {
        QTRY_VERIFY_WITH_TIMEOUT(wt.Canceled(), Ceiling);
        // Moving away repaints the button without the hot colour: it stays pressed.
        moveTo(QPoint(20, 20));
        QTRY_VERIFY_WITH_TIMEOUT(!hot(), Ceiling);
        QVERIFY(buttonPressed());
        QVERIFY(wt.Canceled());
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!buttonPressed() && !hot(), Ceiling);
        QVERIFY(!wt.Canceled());
    }
}

void ThreadWindowPaintTest::dragMovesTheWindow() {
    WaitWindowNotice notice;
    notice.wtWait.SetEnabled(true);
    notice.wtWait.SetVisible(true);
    TCustomThreadWindow& window = *notice.wtWait.Window();
    OffscreenSurface& surface = *window.offscreenSurface();
    QTRY_VERIFY_WITH_TIMEOUT(surface.isShown(), Ceiling);
    const TRect start = surface.bounds();
    const QPoint grip(20, 20);
    surface.setCursorPos(grip + QPoint(start.Left, start.Top));
    surface.injectEvent({SurfaceEvent::ButtonPress, grip});
    surface.setCursorPos(grip + QPoint(start.Left + 30, start.Top - 12));
    QTRY_COMPARE_WITH_TIMEOUT(surface.bounds(), start.moved(30, -12), Ceiling);
    surface.injectEvent({SurfaceEvent::ButtonRelease, grip});
    // Once the thread has taken the release from the surface, a property call queued after it
    // is answered after it.
    QTRY_COMPARE_WITH_TIMEOUT(surface.pendingEvents(), 0, Ceiling);
    window.Text();
    // The mouse now goes onto the cancel button: the frame that shows the button under it
    // comes from a tick that would also have moved the window, had the drag gone on.
    const TRect button = window.ElementPos().ButtonRect;
    QVERIFY(!hotButton(surface, button));
    surface.setCursorPos(
        QPoint(start.Left + 30 + button.Left + 2, start.Top - 12 + button.Top + 2));
    QTRY_VERIFY_WITH_TIMEOUT(hotButton(surface, button), Ceiling);
    QCOMPARE(surface.bounds(), start.moved(30, -12));
    QCOMPARE(notice.wtWait.BoundsRect(), start.moved(30, -12));
}

QTEST_MAIN(ThreadWindowPaintTest)
#include "thread_window_paint_test.moc"
