// The wait window's layout and painting as functions of what it shows: no thread, no window.

#include "waitwindow/color_luma.h"
#include "waitwindow/icon_resources.h"
#include "waitwindow/system_defaults.h"
#include "waitwindow/wait_window_layout.h"
#include "waitwindow/wait_window_painter.h"

#include <QtTest>

Q_DECLARE_METATYPE(TRect)

namespace {

// The colours of the data module's wait window, worked out by hand from its window colour
// RGB(198, 198, 255) and the painting rules (see the colour rows of the paint test):
const QColor WindowColor(198, 198, 255);
const QColor OutlineColor(91, 91, 255); // 50 steps darker: the progress bar's outline
const QColor BarColor(255, 255, 255);   // 50 steps lighter: the filled part of the bar
// The flat frame's four rings, from the outside in: black blended over the window colour with
// the weights 170, 127, 84 and 42 (of 256), each channel base + w·(0 − base)/256 truncated.
const QColor FrameRings[] = {{67, 67, 86}, {100, 100, 129}, {134, 134, 172}, {166, 166, 214}};

// The data module's wait window showing a text: 285 × 58 in light blue with the hourglass, an
// empty progress bar, no cancel button and a flat frame, in the system's fonts.
WaitWindowState dataModuleWindow(const QString& text, int percent = 0) {
    SystemDefaults::Capture();
    WaitWindowState state;
    state.Text = text;
    state.Font = SystemDefaults::Font(dMessageFont);
    state.CaptionFont = SystemDefaults::Font(dSmCaptionFont);
    state.TimerFont = SystemDefaults::Font(dTimeFont);
    state.IconSize = IconResources::SystemIconSize;
    state.HasIcon = true;
    state.Icon = IconResources::load(QStringLiteral("MESICON9"), state.IconSize);
    state.Percent = percent;
    state.Enabled = false;
    state.Color = state.Brush = RGBColor(198, 198, 255);
    state.FontColor = ColorToRGB(clWindowText);
    state.ClientRect = {0, 0, 285, 58};
    return state;
}

QImage render(const WaitWindowState& state) {
    return WaitWindowPainter(state).Render();
}

} // namespace

class WaitWindowPainterTest : public QObject {
    Q_OBJECT
private slots:
    void dataModuleWindowLayout();
    void dataModuleWindowPainting();
    void frameRingsBlendTowardsBlack();
    void progressFill_data();
    void progressFill();
    void countdownText_data();
    void countdownText();
};

void WaitWindowPainterTest::dataModuleWindowLayout() {
    const TElementPos pos =
        WaitWindowLayout::Layout(dataModuleWindow(QStringLiteral("Завантаження довідника")));
    QCOMPARE(pos.IconRect, (TRect{8, 8, 40, 40}));
    QCOMPARE(pos.TextRect.Left, 48);
    QCOMPARE(pos.ProgressRect, (TRect{48, 42, 277, 50}));
    QVERIFY(pos.ButtonRect.isEmpty());
}

void WaitWindowPainterTest::dataModuleWindowPainting() {
    // The hourglass is drawn in the icon's place, the empty bar is an outline on the window
    // colour, and the text starts right of the icon.
    const QImage frame = render(dataModuleWindow(QStringLiteral("Завантаження довідника")));
    QCOMPARE(frame.size(), QSize(285, 58));
    bool iconDrawn = false;
    for (int x = 8; x < 40; ++x)
        iconDrawn |= frame.pixelColor(x, 24) != WindowColor;
    QVERIFY(iconDrawn);
    QCOMPARE(frame.pixelColor(48, 45), OutlineColor);
    QCOMPARE(frame.pixelColor(276, 45), OutlineColor);
    QCOMPARE(frame.pixelColor(100, 45), WindowColor);
    bool textDrawn = false;
    for (int x = 48; x < 120; ++x)
        for (int y = 8; y < 30; ++y)
            textDrawn |= frame.pixelColor(x, y) != WindowColor;
    QVERIFY(textDrawn);
}

void WaitWindowPainterTest::frameRingsBlendTowardsBlack() {
    const QImage frame = render(dataModuleWindow(QStringLiteral("Рамка")));
    for (int ring = 0; ring < 4; ++ring) {
        const QColor expected = FrameRings[ring];
        QCOMPARE(frame.pixelColor(ring, 29), expected);       // left edge
        QCOMPARE(frame.pixelColor(284 - ring, 29), expected); // right edge
        QCOMPARE(frame.pixelColor(142, 57 - ring), expected); // bottom edge
    }
    QCOMPARE(frame.pixelColor(4, 52), WindowColor);
}

void WaitWindowPainterTest::progressFill_data() {
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("filled"); // pixels of the bar's inner width (227) filled
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("half") << 500 << 114; // (500 × 227 + 500) div 1000
    QTest::newRow("all") << 1000 << 227;
    QTest::newRow("above all") << 1500 << 227;
}

void WaitWindowPainterTest::progressFill() {
    QFETCH(int, percent);
    QFETCH(int, filled);
    const QImage frame = render(dataModuleWindow(QStringLiteral("Смуга"), percent));
    const int innerLeft = 49, innerRight = 276; // inside the outline of (48, 42, 277, 50)
    int count = 0;
    for (int x = innerLeft; x < innerRight; ++x)
        count += frame.pixelColor(x, 45) == BarColor;
    QCOMPARE(count, filled);
    if (filled > 0)
        QCOMPARE(frame.pixelColor(innerLeft + filled - 1, 45), BarColor);
}

void WaitWindowPainterTest::countdownText_data() {
    QTest::addColumn<double>("elapsed"); // seconds since the start of a 100-second countdown
    QTest::addColumn<QString>("text");
    QTest::newRow("start") << 0.2 << QStringLiteral("01:40");
    QTest::newRow("last minute-and-seconds") << 39.8 << QStringLiteral("01:01");
    QTest::newRow("first seconds only") << 40.2 << QStringLiteral("60");
    QTest::newRow("last second") << 99.2 << QStringLiteral("01");
    QTest::newRow("half a second left of the extra one") << 100.6 << QString();
    QTest::newRow("long over") << 500.0 << QString();
}

void WaitWindowPainterTest::countdownText() {
    QFETCH(double, elapsed);
    QFETCH(QString, text);
    const double start = 45000.5, total = 100.0 / 86400;
    QCOMPARE(WaitWindowLayout::CountdownText(start, total, start + elapsed / 86400), text);
    // Above an hour the hours are shown too.
    QCOMPARE(WaitWindowLayout::CountdownText(start, 7322.0 / 86400, start + 0.2 / 86400),
             QStringLiteral("02:02:02"));
}

QTEST_MAIN(WaitWindowPainterTest)
#include "wait_window_painter_test.moc"
