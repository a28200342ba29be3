// The wait-window component and the data module's wait notice.

#include "data/tdm.h"
#include "waitwindow/color_luma.h"
#include "waitwindow/custom_thread_window.h"
#include "waitwindow/cwindow_thread.h"
#include "waitwindow/offscreen_surface.h"
#include "waitwindow/thread_window_error.h"
#include "waitwindow/wait_window_notice.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

// Registers the types so they can be QTest data columns.
Q_DECLARE_METATYPE(TPosWindowThread)
Q_DECLARE_METATYPE(TRect)

namespace {
// In milliseconds, as the QTRY timeouts take it.
constexpr int Ceiling = 60000; // how long a test waits for the window before it gives up

// Some icon of the component's own, to see that loading a resource clears it.
QImage IconResourcesTestImage() {
    // A solid red image, unlike the loaded program icon, so a leftover would show.
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    return image;
}
} // namespace

class CWindowThreadTest : public QObject {
    Q_OBJECT
private slots:
    void eachShowMakesANewThreadWithTheLatestSettings();
    void settingsChangedInTheWindowAreCopiedBack();
    void placement_data();
    void placement();
    void heightAndWidthTakeAbsoluteValues();
    void iconResourceNameIsNormalisedAndLoaded();
    void showRefusesAMissingOwner();
    void dataModuleWaitNotice();

private:
    TThreadWindow::LockNamesForTesting fLockNames;
};

void CWindowThreadTest::eachShowMakesANewThreadWithTheLatestSettings() {
    TCWindowThread wt;
    int made = 0;
    // The factory counts each call and then builds the window the default way, so the test sees
    // how often a new window is made.
    wt.SetClassWindow([&made](TCWindowThread* owner, const QString& message) {
        ++made;
        return TCustomThreadWindow::Show(owner, message);
    });
    wt.SetInterval(0);
    wt.SetText(QStringLiteral("Перше"));
    wt.SetVisible(true);
    QVERIFY(wt.Visible());
    QCOMPARE(wt.Window()->Text(), QStringLiteral("Перше"));
    wt.SetVisible(false);
    // Hiding destroys the window, and Window() becomes null.
    QVERIFY(!wt.Window());
    wt.SetText(QStringLiteral("Друге"));
    wt.SetCaption(QStringLiteral("Заголовок"));
    // Values set while hidden must reach the next window made.
    wt.SetPercent(250);
    wt.SetColor(RGBColor(10, 20, 30));
    wt.SetVisible(true);
    QCOMPARE(made, 2);
    // The reference stays valid only while wt keeps this window shown.
    TCustomThreadWindow& window = *wt.Window();
    QVERIFY(!window.Terminated());
    QCOMPARE(window.Text(), QStringLiteral("Друге"));
    QCOMPARE(window.Caption(), QStringLiteral("Заголовок"));
    QCOMPARE(window.Percent(), 250);
    QCOMPARE(window.Color(), RGBColor(10, 20, 30));
    QTRY_VERIFY_WITH_TIMEOUT(window.offscreenSurface()->isShown(), Ceiling);
    // Showing again while visible makes no call to the factory.
    wt.SetVisible(true); // already shown: the same window stays
    QCOMPARE(made, 2);
}

void CWindowThreadTest::settingsChangedInTheWindowAreCopiedBack() {
    TCWindowThread wt;
    wt.SetVisible(true);
    // These changes are made on the window itself, not on the component.
    wt.Window()->SetPercent(700);
    wt.Window()->SetCanceled(true);
    wt.Window()->SetText(QStringLiteral("Змінено у вікні"));
    QVERIFY(wt.Canceled()); // read from the live window
    wt.SetVisible(false);
    // On hide the window's values are copied into the component before it is destroyed.
    QCOMPARE(wt.Percent(), 700);
    QVERIFY(wt.Canceled());
    QCOMPARE(wt.Text(), QStringLiteral("Змінено у вікні"));
    // Copying back leaves the component not marked as changed.
    QVERIFY(!wt.Changed());
}

void CWindowThreadTest::placement_data() {
    QTest::addColumn<TPosWindowThread>("position");
    QTest::addColumn<TRect>("designed");
    QTest::addColumn<QString>("where"); // which rule places the window
    // Centre rule: for example, on a 1920×1080 screen a 285×58 window goes to x = 817 and y = 340,
    // a third of the way down.
    QTest::newRow("default") << pwtDefault << TRect{697, 248, 982, 306} << QStringLiteral("centre");
    QTest::newRow("designed") << pwtDesigned << TRect{30, 40, 130, 90}
                              << QStringLiteral("designed");
    // Left equals Right and Top equals Bottom, so the designed rect has no size and the centre
    // rule applies instead.
    QTest::newRow("designed without a size")
        << pwtDesigned << TRect{30, 40, 30, 40} << QStringLiteral("centre");
    QTest::newRow("top left") << pwtTopLeft << TRect{0, 0, 200, 50} << QStringLiteral("top left");
    QTest::newRow("bottom right") << pwtBottomRight << TRect{0, 0, 200, 50}
                                  << QStringLiteral("bottom right");
}

void CWindowThreadTest::placement() {
    QFETCH(TPosWindowThread, position);
    QFETCH(TRect, designed);
    QFETCH(QString, where);
    TCWindowThread wt;
    wt.SetInterval(0);
    wt.SetPosition(position);
    wt.SetBoundsRect(designed);
    wt.SetVisible(true);
    QTRY_VERIFY_WITH_TIMEOUT(wt.Window()->offscreenSurface()->isShown(), Ceiling);
    const TRect bounds = wt.BoundsRect();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The margin C is the caption font height plus 4 pixels.
    const int C =
        QFontMetrics(TThreadWindow::GetFontIndirect(nullptr, dSmCaptionFont)).height() + 4;
    const int w = bounds.width(), h = bounds.height();
    // The width is checked only when a designed width is positive.
    if (designed.width() > 0)
        QCOMPARE(w, designed.width());
    QPoint expected;
    if (where == u"centre")
        expected = QPoint((screen.width() - w) / 2, (screen.height() - h) / 3);
    else if (where == u"designed")
        expected = QPoint(designed.Left, designed.Top);
    else if (where == u"top left")
        expected = QPoint(C, C);
    else
        expected = QPoint(screen.width() - C - w, screen.height() - 2 * C - h);
    QCOMPARE(QPoint(bounds.Left, bounds.Top), expected);
    // The surface picks up the bounds asynchronously, so it is polled.
    QTRY_COMPARE_WITH_TIMEOUT(wt.Window()->offscreenSurface()->bounds(), bounds, Ceiling);
}

void CWindowThreadTest::heightAndWidthTakeAbsoluteValues() {
    TCWindowThread wt;
    wt.SetBoundsRect({5, 5, 105, 25});
    // Negative sizes are stored as their absolute values.
    wt.SetHeight(-40);
    wt.SetWidth(-7);
    QCOMPARE(wt.Height(), 40);
    QCOMPARE(wt.Width(), 7);
}

void CWindowThreadTest::iconResourceNameIsNormalisedAndLoaded() {
    TCWindowThread wt;
    wt.SetInterval(0);
    wt.SetIcon(IconResourcesTestImage());
    wt.SetIconResourceName(QStringLiteral("  mainicon "));
    // The name is trimmed and upper-cased.
    QCOMPARE(wt.IconResourceName(), QStringLiteral("MAINICON"));
    // A white background keeps the blue test below from counting background pixels.
    wt.SetColor(RGBColor(255, 255, 255));
    wt.SetVisible(true);
    QVERIFY(wt.Icon().isNull()); // the loaded resource replaced the component's own icon
    OffscreenSurface& surface = *wt.Window()->offscreenSurface();
    // The test waits for at least one presented frame before sampling.
    QTRY_VERIFY_WITH_TIMEOUT(surface.presentCount() > 0, Ceiling);
    // The program icon's blue header, which the default hourglass does not have.
    const auto blueHeader = [&] {
        const QImage frame = surface.frame();
        int count = 0;
        // Scans the 32×32 square from (8, 8), counting pixels whose blue exceeds their red by more
        // than 100; over 20 such pixels pass.
        for (int y = 8; y < 40; ++y)
            for (int x = 8; x < 40; ++x) {
                const QColor c = frame.pixelColor(x, y);
                count += c.blue() - c.red() > 100;
            }
        return count;
    };
    QTRY_VERIFY_WITH_TIMEOUT(blueHeader() > 20, Ceiling);
}

void CWindowThreadTest::showRefusesAMissingOwner() {
    try {
        // A null owner must throw EThreadWindow; reaching QFAIL means nothing was thrown.
        TCustomThreadWindow::Show(nullptr, QStringLiteral("Без власника"));
        QFAIL("no error");
    } catch (const EThreadWindow& error) {
        QCOMPARE(error.message(), QStringLiteral("Неверное значение параметра AOwner (nil)"));
    }
}

void CWindowThreadTest::dataModuleWaitNotice() {
    TDM dm;
    WaitWindowNotice notice;
    dm.setWaitNotice(&notice);
    TCWindowThread& wt = notice.wtWait;
    // Set beforehand to see that the data module clears it.
    wt.SetCanceled(true);
    dm.InitWtWaitNotEnabled(QStringLiteral("Персоналізація довідника"));
    QVERIFY(wt.Visible());
    QCOMPARE(wt.Window()->Text(), QStringLiteral("Персоналізація довідника"));
    QVERIFY(!wt.Canceled());
    QVERIFY(!wt.Enabled());
    QCOMPARE(wt.Percent(), 0);
    QCOMPARE(wt.Interval(), 10u);
    QVERIFY(wt.AlphaShow());
    QCOMPARE(wt.Window()->Color(), RGBColor(198, 198, 255));
    QCOMPARE(wt.Window()->CaptionColor(), RGBColor(122, 150, 223));
    QTRY_VERIFY_WITH_TIMEOUT(wt.Window()->offscreenSurface()->isShown(), Ceiling);
    // Resetting hides the window and restores the defaults checked below.
    dm.ResetWtWait();
    QVERIFY(!wt.Visible());
    QCOMPARE(wt.Percent(), -1);
    QCOMPARE(wt.TotalTimeSec(), 100);
    QCOMPARE(wt.Text(), QStringLiteral("Дочекайтеся завершення операції"));
    QVERIFY(!wt.Canceled());
    QVERIFY(!wt.Enabled());
    // The notice is declared after dm and is destroyed first, so it is detached here and dm is not
    // left pointing at it.
    dm.setWaitNotice(nullptr);
}

QTEST_MAIN(CWindowThreadTest)
#include "cwindow_thread_test.moc"
