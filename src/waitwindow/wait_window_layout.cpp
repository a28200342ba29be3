/*
 * Works out the wait window's natural bounds and the rectangles of its elements from a
 * WaitWindowState, measuring text with QFontMetrics. DefaultRect sizes the window from the wrapped
 * message, the icon, the progress bar, the button and the caption. Layout puts the caption strip
 * at the top and the icon under it, with the countdown space below the icon. It places the button
 * at the bottom right, the progress bar above the button, and gives what is left to the text.
 * CountdownText formats the time shown in that countdown space.
 */
#include "wait_window_layout.h"

#include <QFontMetrics>
#include <cmath>

namespace {

QSize textSize(const QFont& font, const QString& text) {
    return QFontMetrics(font).size(Qt::TextSingleLine, text);
}

} // namespace

const QString& WaitWindowLayout::CancelText() {
    static const QString text = QStringLiteral("Отмена");
    return text;
}

QString WaitWindowLayout::CountdownText(double startTime, double totalTime, double now) {
    // Times are in days, so 86400 converts them to seconds. The extra second makes the shown count
    // round up: 2.3 s left gives r = 3.3 and shows "03".
    const double r = (startTime + totalTime - now) * 86400.0 + 1.0; // seconds
    // Empty once the end lies more than half a second in the past; DrawTimer then draws nothing.
    if (r <= 0.5)
        return {};
    const long long ms = std::llround(r * 1000.0);
    const long long s = ms / 1000;
    const auto two = [](long long v) { return QStringLiteral("%1").arg(v, 2, 10, QChar(u'0')); };
    // Over an hour shows h:mm:ss. Exactly 3600000 ms is not over, so it falls through to "60:00".
    if (ms > 3600 * 1000)
        return two(s / 3600) + u':' + two(s / 60 % 60) + u':' + two(s % 60);
    // Up to 60 whole seconds shows only two digits; e.g. r = 75.4 gives s = 75 and takes the mm:ss
    // branch, "01:15".
    if (s <= 60)
        return two(s);
    return two(s / 60) + u':' + two(s % 60);
}

int WaitWindowLayout::SmallCaptionHeight(const QFont& captionFont) {
    return QFontMetrics(captionFont).height() + 4;
}

TRect WaitWindowLayout::DefaultRect(const WaitWindowState& state, const QRect& work) {
    // The text wraps at half the work width inside a box twice the upper-two-thirds height; a
    // 1920×1080 area gives W = 1920 and H = 720, so it wraps at 960 px.
    const int W = work.width(), H = work.height() * 2 / 3;
    const QRect text = QFontMetrics(state.Font)
                           .boundingRect(QRect(0, 0, W / 2, 2 * H), Qt::TextWordWrap, state.Text);
    const int iconSize = state.IconSize;
    // The 16 is an 8 px margin on each side; an icon adds its size plus an 8 px gap.
    int width = text.width() + 16;
    if (iconSize > 0)
        width += iconSize + 8;
    // The progress bar needs 16 rows, the 8 px bar and its 8 px gap, matching Layout's B−16..B−8.
    int height = std::max(text.height(), iconSize) + 16;
    if (state.Percent >= 0)
        height += 16;
    TRect rect;
    rect.Left = work.left() + (W - width) / 2;
    rect.Top = work.top() + (H - height) / 2;
    rect.Right = rect.Left + width;
    rect.Bottom = rect.Top + height;
    // The button and the caption only push the bottom edge down after centring, so they don't move
    // the window's top.
    if (state.Enabled)
        rect.Bottom += textSize(state.Font, CancelText()).height() + 12;
    if (!state.Caption.isEmpty())
        rect.Bottom += SmallCaptionHeight(state.CaptionFont) + 4;
    return rect;
}

TElementPos WaitWindowLayout::Layout(const WaitWindowState& state) {
    const auto [L, T, R, B] = state.ClientRect;
    // A negative IconSize gives the icon rect zero size. IconSize itself still decides below
    // whether the text and the bar move right of it.
    const int d = std::max(state.IconSize, 0);
    const bool enabled = state.Enabled;
    const int percent = state.Percent;
    const bool caption = !state.Caption.isEmpty();
    TElementPos pos;
    if (caption)
        pos.CaptionRect = {L + 4, T + 4, R - 4, T + 4 + SmallCaptionHeight(state.CaptionFont)};
    else
        pos.CaptionRect = {L, T, L, T};
    const int cb = caption ? pos.CaptionRect.Bottom : T;
    pos.IconRect = {L + 8, cb + 8, L + 8 + d, cb + 8 + d};

    const QSize timer = textSize(state.TimerFont, QStringLiteral("00:00:00"));
    const int iconMiddle = (pos.IconRect.Left + pos.IconRect.Right) / 2;
    // Reserv is the countdown space: as wide as "00:00:00" in the timer font and centred under the
    // icon. It is laid out even when no countdown runs.
    pos.Reserv = {iconMiddle - timer.width() / 2, pos.IconRect.Bottom,
                  iconMiddle - timer.width() / 2 + timer.width(),
                  pos.IconRect.Bottom + timer.height()};

    if (enabled) {
        const QSize button = textSize(state.Font, CancelText());
        // The button is its text plus 10 px across and 6 px down of padding, set 8 px in from the
        // bottom-right corner.
        pos.ButtonRect = {R - 8 - button.width() - 10, B - 8 - button.height() - 6, R - 8, B - 8};
    }

    if (percent >= 0) {
        pos.ProgressRect = {L + 8, B - 16, R - 8, B - 8};
        // With the button shown, the bar moves up by the button's height plus an 8 px gap.
        if (enabled)
            pos.ProgressRect = pos.ProgressRect.moved(0, -(pos.ButtonRect.height() + 8));
        // If the bar reaches into the countdown's rows, it starts right of the countdown. The icon
        // test below runs after this, and its value wins when both hold.
        if (state.StartTime > 0 && pos.ProgressRect.Top < pos.Reserv.Bottom)
            pos.ProgressRect.Left = pos.Reserv.Right + 8;
        if (pos.ProgressRect.Top < pos.IconRect.Bottom + 8 && state.IconSize > 0)
            pos.ProgressRect.Left = pos.IconRect.Right + 8;
    }

    pos.TextRect = {L + 8, cb + 8, R - 8, B - 8};
    if (state.IconSize > 0)
        pos.TextRect.Left = pos.IconRect.Right + 8;
    // The text ends one pixel above the bar, or above the button when there is no bar.
    if (percent >= 0)
        pos.TextRect.Bottom = pos.ProgressRect.Top - 1;
    else if (enabled)
        pos.TextRect.Bottom = pos.ButtonRect.Top - 1;
    return pos;
}
