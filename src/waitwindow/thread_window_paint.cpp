// Layout and painting of the wait window; all of it runs in the window thread.

#include "color_luma.h"
#include "thread_window.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <numbers>

namespace {

const QString CancelText = QStringLiteral("Отмена");

void fillRect(QPainter& dc, const TRect& r, TColor color) {
    if (!r.isEmpty() && color != clNoColor)
        dc.fillRect(r.toQRect(), ToQColor(color));
}

void fillWithBrush(QPainter& dc, const TRect& r) {
    if (!r.isEmpty() && dc.brush().style() != Qt::NoBrush)
        dc.fillRect(r.toQRect(), dc.brush());
}

// A one-pixel outline along the inside of r.
void outline(QPainter& dc, const TRect& r, TColor color) {
    if (r.isEmpty())
        return;
    const QColor c = ToQColor(color);
    dc.fillRect(r.Left, r.Top, r.width(), 1, c);
    dc.fillRect(r.Left, r.Bottom - 1, r.width(), 1, c);
    dc.fillRect(r.Left, r.Top, 1, r.height(), c);
    dc.fillRect(r.Right - 1, r.Top, 1, r.height(), c);
}

void excludeClip(QPainter& dc, const TRect& r) {
    if (!r.isEmpty())
        dc.setClipRegion(dc.clipRegion() - r.toQRect());
}

QSize textSize(const QFont& font, const QString& text) {
    return QFontMetrics(font).size(Qt::TextSingleLine, text);
}

} // namespace

QString TThreadWindow::CountdownText(double startTime, double totalTime, double now) {
    const double r = (startTime + totalTime - now) * 86400.0 + 1.0; // seconds
    if (r <= 0.5)
        return {};
    const long long ms = std::llround(r * 1000.0);
    const long long s = ms / 1000;
    const auto two = [](long long v) { return QStringLiteral("%1").arg(v, 2, 10, QChar(u'0')); };
    if (ms > 3600 * 1000)
        return two(s / 3600) + u':' + two(s / 60 % 60) + u':' + two(s % 60);
    if (s <= 60)
        return two(s);
    return two(s / 60) + u':' + two(s % 60);
}

int TThreadWindow::SmallCaptionHeight() const {
    const QFont font = GetFontIndirect(fCaptionFont.get(), dSmCaptionFont);
    return QFontMetrics(font).height() + 4;
}

void TThreadWindow::CalcWindowRects(const TRect& bounds, TRect& windowRect, TRect& clientRect) {
    windowRect = bounds;
    clientRect = {0, 0, bounds.width(), bounds.height()};
}

void TThreadWindow::CalcDefaultRect(TRect& rect) {
    const QRect work = WorkArea();
    const int W = work.width(), H = work.height() * 2 / 3;
    const QFont font = GetFontIndirect(fFont.get(), dMessageFont);
    const QRect text =
        QFontMetrics(font).boundingRect(QRect(0, 0, W / 2, 2 * H), Qt::TextWordWrap, fText);
    const int iconSize = fIconSize.load();
    int width = text.width() + 16;
    if (iconSize > 0)
        width += iconSize + 8;
    int height = std::max(text.height(), iconSize) + 16;
    if (fPercent.load() >= 0)
        height += 16;
    rect.Left = work.left() + (W - width) / 2;
    rect.Top = work.top() + (H - height) / 2;
    rect.Right = rect.Left + width;
    rect.Bottom = rect.Top + height;
    if (fEnabled.load())
        rect.Bottom += textSize(font, CancelText).height() + 12;
    if (!fCaption.isEmpty())
        rect.Bottom += SmallCaptionHeight() + 4;
}

void TThreadWindow::CalcLayout(const TRect& clientRect, TElementPos& pos) {
    const auto [L, T, R, B] = clientRect;
    const int d = std::max(fIconSize.load(), 0);
    const bool enabled = fEnabled.load();
    const int percent = fPercent.load();
    pos = {};
    if (!fCaption.isEmpty())
        pos.CaptionRect = {L + 4, T + 4, R - 4, T + 4 + SmallCaptionHeight()};
    else
        pos.CaptionRect = {L, T, L, T};
    const int cb = fCaption.isEmpty() ? T : pos.CaptionRect.Bottom;
    pos.IconRect = {L + 8, cb + 8, L + 8 + d, cb + 8 + d};

    const QSize timer =
        textSize(GetFontIndirect(fTimerFont.get(), dTimeFont), QStringLiteral("00:00:00"));
    const int iconMiddle = (pos.IconRect.Left + pos.IconRect.Right) / 2;
    pos.Reserv = {iconMiddle - timer.width() / 2, pos.IconRect.Bottom,
                  iconMiddle - timer.width() / 2 + timer.width(),
                  pos.IconRect.Bottom + timer.height()};

    if (enabled) {
        const QSize button = textSize(GetFontIndirect(fFont.get(), dMessageFont), CancelText);
        pos.ButtonRect = {R - 8 - button.width() - 10, B - 8 - button.height() - 6, R - 8, B - 8};
    }

    if (percent >= 0) {
        pos.ProgressRect = {L + 8, B - 16, R - 8, B - 8};
        if (enabled)
            pos.ProgressRect = pos.ProgressRect.moved(0, -(pos.ButtonRect.height() + 8));
        if (fStartTime.load() > 0 && pos.ProgressRect.Top < pos.Reserv.Bottom)
            pos.ProgressRect.Left = pos.Reserv.Right + 8;
        if (pos.ProgressRect.Top < pos.IconRect.Bottom + 8 && fIconSize.load() > 0)
            pos.ProgressRect.Left = pos.IconRect.Right + 8;
    }

    pos.TextRect = {L + 8, cb + 8, R - 8, B - 8};
    if (fIconSize.load() > 0)
        pos.TextRect.Left = pos.IconRect.Right + 8;
    if (percent >= 0)
        pos.TextRect.Bottom = pos.ProgressRect.Top - 1;
    else if (enabled)
        pos.TextRect.Bottom = pos.ButtonRect.Top - 1;
}

void TThreadWindow::Paint(QPainter& dc, const TRect& rect) {
    if (!fLayoutUpdated) {
        TElementPos layout;
        CalcLayout(rect, layout);
        std::lock_guard lock(fLayoutMutex);
        fElementPos = layout;
        fLayoutUpdated = true;
    }
    dc.save();
    const TColor window = fColor.load();
    dc.setBrush(fBrush == clNoColor ? QBrush(Qt::NoBrush) : QBrush(ToQColor(fBrush)));
    dc.setPen(ToQColor(ShadowColor(window)));
    dc.setFont(GetFontIndirect(fFont.get(), dMessageFont));
    const TElementPos& pos = fElementPos;
    if (fPercent.load() >= 0 && !pos.ProgressRect.isEmpty()) {
        DrawProgress(dc, pos.ProgressRect, fPercent.load());
        excludeClip(dc, pos.ProgressRect);
    }
    if (fIcon != 0 && fIcon != -1 && !pos.IconRect.isEmpty()) {
        DrawIcon(dc, pos.IconRect, fBrush, fIconCopy.get());
        excludeClip(dc, pos.IconRect);
    }
    if (fEnabled.load() && !pos.ButtonRect.isEmpty()) {
        DrawButton(dc, pos.ButtonRect, fStateButton);
        excludeClip(dc, pos.ButtonRect);
    }
    if (!fCaption.isEmpty() && !pos.CaptionRect.isEmpty()) {
        DrawCaption(dc, pos.CaptionRect, fCaption);
        excludeClip(dc, pos.CaptionRect);
    }
    if (fStartTime.load() > 0) {
        DrawTimer(dc, pos.Reserv, fTotalTime.load(), fStartTime.load());
        excludeClip(dc, pos.Reserv);
    }
    DrawFrame(dc, rect, fCtl3D.load());
    if (!pos.TextRect.isEmpty())
        DrawMessageText(dc, pos.TextRect, fText);
    dc.restore();
}

void TThreadWindow::DrawProgress(QPainter& dc, const TRect& rect, int percent) {
    const int p = std::min(percent, 1000);
    const TRect inner = rect.shrunk(1);
    const int filled = (p * inner.width() + 500) / 1000;
    const TColor window = fColor.load();
    TColor bar = HighlightColor(window);
    if (bar == ColorToRGB(window))
        bar = ColorAdjustLuma(window, -80);
    const TRect part{inner.Left, inner.Top, inner.Left + filled, inner.Bottom};
    fillRect(dc, part, bar);
    excludeClip(dc, part);
    outline(dc, rect, FromQColor(dc.pen().color()));
    fillWithBrush(dc, inner);
}

void TThreadWindow::DrawIcon(QPainter& dc, const TRect& rect, TColor brush, const QImage* icon) {
    if (!icon || icon->isNull() || rect.isEmpty())
        return;
    // Composed off screen over the window brush at the device's pixels, then put down in one
    // step.
    const qreal ratio = dc.device() ? dc.device()->devicePixelRatio() : 1.0;
    QImage composed(int(std::lround(rect.width() * ratio)), int(std::lround(rect.height() * ratio)),
                    QImage::Format_RGB32);
    composed.setDevicePixelRatio(ratio);
    composed.fill(ToQColor(brush == clNoColor ? fColor.load() : brush));
    {
        QPainter painter(&composed);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, rect.width(), rect.height()), *icon);
    }
    dc.drawImage(rect.Left, rect.Top, composed);
}

void TThreadWindow::DrawButton(QPainter& dc, const TRect& rect, std::uint32_t state) {
    dc.save();
    const QFont font = GetFontIndirect(fFont.get(), dMessageFont);
    const QSize text = textSize(font, CancelText);
    const int w = std::min(text.width(), rect.width() - 8);
    const int h = std::min(text.height(), rect.height() - 6);
    TRect box{rect.Left + (rect.width() - w) / 2, rect.Top + (rect.height() - h) / 2 - 1, 0, 0};
    box.Right = box.Left + w;
    box.Bottom = box.Top + h;
    const bool pressed = state & bsPressed, hot = state & bsHot;
    TColor background = ColorToRGB(fColor.load());
    if (pressed) {
        box = box.moved(1, 1);
        background = ColorAdjustLuma(background, 12);
    }
    const TColor fontColor = fFontColor.load();
    const TColor textColor = (state & bsGrayed)       ? clGrayText
                             : hot                    ? clHotLight
                             : fontColor == clNoColor ? clBtnText
                                                      : fontColor;
    fillRect(dc, box, background);
    dc.setFont(font);
    dc.setPen(ToQColor(textColor));
    dc.drawText(box.toQRect(), Qt::AlignCenter | Qt::TextSingleLine, CancelText);
    excludeClip(dc, box);
    if (hot || fCtl3D.load() || pressed) {
        dc.setBrush(ToQColor(background));
        DrawBevel(dc, rect, pressed, 0, 2, fCtl3D.load());
    } else {
        fillWithBrush(dc, rect);
    }
    dc.restore();
}

void TThreadWindow::DrawCaption(QPainter& dc, const TRect& rect, const QString& text) {
    dc.save();
    const QFont font = GetFontIndirect(fCaptionFont.get(), dSmCaptionFont);
    const QFontMetrics metrics(font);
    const QString shown = metrics.elidedText(text, Qt::ElideRight, std::max(rect.width() - 4, 0));
    const QSize size = metrics.size(Qt::TextSingleLine, shown);
    const int w = std::min(size.width(), rect.width() - 4),
              h = std::min(size.height(), rect.height());
    const TRect box{rect.Left + (rect.width() - w) / 2, rect.Top + (rect.height() - h) / 2,
                    rect.Left + (rect.width() - w) / 2 + w, rect.Top + (rect.height() - h) / 2 + h};
    const TColor captionColor = fCaptionColor.load();
    const TColor background = captionColor != clNoColor ? captionColor : fColor.load();
    fillRect(dc, box, background);
    dc.setFont(font);
    dc.setPen(ToQColor(fCaptionFontColor.load()));
    dc.drawText(box.toQRect(), Qt::AlignCenter | Qt::TextSingleLine, shown);
    excludeClip(dc, box);
    fillRect(dc, rect, fCaptionBrush);
    dc.restore();
}

void TThreadWindow::DrawTimer(QPainter& dc, const TRect& rect, double totalTime, double startTime) {
    // The old text is wiped first: the countdown's rectangle is kept out of the background.
    fillWithBrush(dc, rect);
    const QString text = CountdownText(startTime, totalTime, NowDays());
    if (text.isEmpty())
        return;
    dc.save();
    dc.setFont(GetFontIndirect(fTimerFont.get(), dTimeFont));
    dc.setPen(ToQColor(fFontColor.load()));
    dc.drawText(rect.toQRect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text);
    dc.restore();
}

void TThreadWindow::DrawMessageText(QPainter& dc, const TRect& rect, const QString& text) {
    dc.save();
    dc.setFont(GetFontIndirect(fFont.get(), dMessageFont));
    dc.setPen(ToQColor(fFontColor.load()));
    dc.drawText(rect.toQRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    dc.restore();
}

void TThreadWindow::DrawFrame(QPainter& dc, const TRect& rect, bool raised) {
    DrawBevel(dc, rect, false, 0, 4, raised);
}

void TThreadWindow::DrawBevel(QPainter& dc, const TRect& rect, bool sunken, TColor color, int rings,
                              bool raised) {
    const TColor base = ColorToRGB(fColor.load());
    const TColor white = RGBColor(255, 255, 255);
    // Colour 0 is black whose weight counts two thirds: a softer shadow.
    const TColor shade = color == 0 ? 0 : ColorToRGB(color);
    const auto shadeWeight = [&](int w) { return color == 0 ? w * 2 / 3 : w; };
    const int n = rings;
    for (int i = 0; i < n; ++i) {
        const TRect ring = rect.shrunk(i);
        if (ring.isEmpty())
            break;
        if (!raised) {
            const int g = sunken ? i * 255 / n : (n - i) * 255 / n;
            outline(dc, ring, Blend(shade, base, shadeWeight(g)));
            continue;
        }
        const double q = double(i) / n;
        const int light =
            n == 1 ? 128 : int(std::lround(std::pow(std::sin(i * std::numbers::pi / n), 2) * 128));
        TColor bottomRight, topLeft;
        if (!sunken) {
            bottomRight =
                Blend(shade, base, shadeWeight(int(std::lround(std::pow(1 - q, 2) * 255))));
            topLeft = Blend(white, base, light);
        } else {
            bottomRight = Blend(white, base, light);
            topLeft = Blend(shade, base, shadeWeight(int(std::lround(std::sqrt(q) * 255))));
        }
        const QColor br = ToQColor(bottomRight), tl = ToQColor(topLeft);
        dc.fillRect(ring.Left, ring.Bottom - 1, ring.width(), 1, br);
        dc.fillRect(ring.Right - 1, ring.Top, 1, ring.height(), br);
        dc.fillRect(ring.Left, ring.Top, ring.width() - 1, 1, tl);
        dc.fillRect(ring.Left, ring.Top, 1, ring.height() - 1, tl);
        const QColor corner = ToQColor(Blend(topLeft, bottomRight, 128));
        dc.fillRect(ring.Right - 1, ring.Top, 1, 1, corner);
        dc.fillRect(ring.Left, ring.Bottom - 1, 1, 1, corner);
    }
    fillWithBrush(dc, rect.shrunk(n));
}
