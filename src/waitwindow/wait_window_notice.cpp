/*
 * Sets up the wait-window component with the program's fixed look and timing once, in the
 * constructor. WaitNotice's two calls then drive it through a set order of property changes.
 */
#include "wait_window_notice.h"

#include "color_luma.h"

WaitWindowNotice::WaitWindowNotice() {
    wtWait.SetInterval(10);
    wtWait.SetTotalTimeSec(100);
    wtWait.SetText(QStringLiteral("Дочекайтеся завершення операції!"));
    wtWait.SetColor(RGBColor(198, 198, 255));
    wtWait.SetCaptionColor(RGBColor(122, 150, 223));
    wtWait.SetAlphaShow(true);
    wtWait.SetBoundsRect({697, 248, 982, 306});
    // Kept with the settings but unused while the system fonts are on.
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    wtWait.SetFont(font, clWindowText);
    QFont caption = font;
    caption.setBold(true);
    wtWait.SetCaptionFont(caption, clInactiveCaptionText);
    QFont timer(QStringLiteral("Small Fonts"));
    timer.setPixelSize(8);
    wtWait.SetTimerFont(timer, clWindowText);
}

void WaitWindowNotice::initNotEnabled(const QString& text) {
    // Canceled is cleared before the window shows, so a cancel left over from the last wait
    // doesn't carry over.
    wtWait.SetCanceled(false);
    wtWait.SetEnabled(false);
    wtWait.SetText(text);
    // Percent 0 shows an empty bar; reset's −1 removes the bar.
    wtWait.SetPercent(0);
    // Visibility is set last here and first in reset, so the other properties change while the
    // window is hidden.
    wtWait.SetVisible(true);
}

void WaitWindowNotice::reset() {
    wtWait.SetVisible(false);
    wtWait.SetEnabled(false);
    wtWait.SetCanceled(false);
    wtWait.SetPercent(-1);
    // The total time goes back to the constructor's 100 s, undoing any caller's change.
    wtWait.SetTotalTimeSec(100);
    wtWait.SetText(QStringLiteral("Дочекайтеся завершення операції"));
}
