/*
 * Paints a WaitWindowState with a QPainter. Render lays the state out and draws one RGB32 frame.
 * Paint draws each element that is present and then removes its rectangle from the clip region, so
 * the bevelled frame and the background brush, drawn after them, never cover an element. Several
 * Draw methods use the same clip trick inside themselves: they draw their content, clip it out,
 * then fill the rest. DrawBevel draws rings of blended colours inward and fills the inside with
 * the current brush, which is how the background and the button face get painted.
 */
#include "wait_window_painter.h"

#include "color_luma.h"
#include "wait_window_layout.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <numbers>

namespace {

void fillRect(QPainter& dc, const TRect& r, TColor color) {
    // clNoColor means no fill, so the pixels already there stay.
    if (!r.isEmpty() && color != clNoColor)
        dc.fillRect(r.toQRect(), ToQColor(color));
}

void fillWithBrush(QPainter& dc, const TRect& r) {
    // Fills with the painter's current brush, which Paint takes from the state's Brush; NoBrush
    // leaves the area as it is.
    if (!r.isEmpty() && dc.brush().style() != Qt::NoBrush)
        dc.fillRect(r.toQRect(), dc.brush());
}

// A one-pixel outline along the inside of r.
void outline(QPainter& dc, const TRect& r, TColor color) {
    if (r.isEmpty())
        return;
    const QColor c = ToQColor(color);
    // Four one-pixel strips: the top, bottom, left and right edges inside r.
    dc.fillRect(r.Left, r.Top, r.width(), 1, c);
    dc.fillRect(r.Left, r.Bottom - 1, r.width(), 1, c);
    dc.fillRect(r.Left, r.Top, 1, r.height(), c);
    dc.fillRect(r.Right - 1, r.Top, 1, r.height(), c);
}

void excludeClip(QPainter& dc, const TRect& r) {
    // Later fills skip r. Render starts the clip at the client rect, so each call narrows that
    // region.
    if (!r.isEmpty())
        dc.setClipRegion(dc.clipRegion() - r.toQRect());
}

QSize textSize(const QFont& font, const QString& text) {
    return QFontMetrics(font).size(Qt::TextSingleLine, text);
}

} // namespace

QImage WaitWindowPainter::Render(qreal ratio) {
    const TRect& client = fState.ClientRect;
    // The frame is the client size times ratio, rounded; e.g. 300×60 at 1.5 gives 450×90. The
    // device pixel ratio lets all drawing use logical coordinates.
    QImage frame(int(std::lround(client.width() * ratio)),
                 int(std::lround(client.height() * ratio)), QImage::Format_RGB32);
    frame.setDevicePixelRatio(ratio);
    // Starting from black gives defined pixels wherever the painting does not reach.
    frame.fill(Qt::black);
    QPainter dc(&frame);
    dc.setClipRect(client.toQRect());
    Paint(dc, client, WaitWindowLayout::Layout(fState));
    return frame;
}

void WaitWindowPainter::Paint(QPainter& dc, const TRect& rect, const TElementPos& pos) {
    const WaitWindowState& s = fState;
    dc.save();
    dc.setBrush(s.Brush == clNoColor ? QBrush(Qt::NoBrush) : QBrush(ToQColor(s.Brush)));
    // The pen becomes the shadow of the window colour; DrawProgress outlines the bar with it.
    dc.setPen(ToQColor(ShadowColor(s.Color)));
    dc.setFont(s.Font);
    // The order matters. Every element is drawn and clipped out before DrawFrame, whose final
    // brush fill would otherwise paint over it.
    if (s.Percent >= 0 && !pos.ProgressRect.isEmpty()) {
        DrawProgress(dc, pos.ProgressRect, s.Percent);
        excludeClip(dc, pos.ProgressRect);
    }
    if (s.HasIcon && !pos.IconRect.isEmpty()) {
        DrawIcon(dc, pos.IconRect, s.Brush, s.Icon.isNull() ? nullptr : &s.Icon);
        excludeClip(dc, pos.IconRect);
    }
    if (s.Enabled && !pos.ButtonRect.isEmpty()) {
        DrawButton(dc, pos.ButtonRect, s.StateButton);
        excludeClip(dc, pos.ButtonRect);
    }
    if (!s.Caption.isEmpty() && !pos.CaptionRect.isEmpty()) {
        DrawCaption(dc, pos.CaptionRect, s.Caption);
        excludeClip(dc, pos.CaptionRect);
    }
    // The countdown space is drawn and clipped only while a start time is set; otherwise the
    // frame's fill covers it.
    if (s.StartTime > 0) {
        DrawTimer(dc, pos.Reserv, s.TotalTime, s.StartTime);
        excludeClip(dc, pos.Reserv);
    }
    // DrawFrame ends by filling its inside with the brush, the window background. The text comes
    // after it so that it is not wiped, and it is the only element left unclipped.
    DrawFrame(dc, rect, s.Ctl3D);
    if (!pos.TextRect.isEmpty())
        DrawMessageText(dc, pos.TextRect, s.Text);
    dc.restore();
}

void WaitWindowPainter::DrawProgress(QPainter& dc, const TRect& rect, int percent) {
    // Percent is in tenths of a percent, and values above 1000 draw a full bar. E.g. 250 over a
    // 100 px inner width gives (25000 + 500) / 1000 = 25 px, rounded to nearest.
    const int p = std::min(percent, 1000);
    const TRect inner = rect.shrunk(1);
    const int filled = (p * inner.width() + 500) / 1000;
    const TColor window = fState.Color;
    TColor bar = HighlightColor(window);
    // A highlight equal to the window colour would hide the bar, so a shade of the window colour
    // adjusted by −80 luma is used instead.
    if (bar == ColorToRGB(window))
        bar = ColorAdjustLuma(window, -80);
    const TRect part{inner.Left, inner.Top, inner.Left + filled, inner.Bottom};
    fillRect(dc, part, bar);
    // The filled part is clipped out, so the brush fill below paints only the empty part of the
    // bar.
    excludeClip(dc, part);
    outline(dc, rect, FromQColor(dc.pen().color()));
    fillWithBrush(dc, inner);
}

void WaitWindowPainter::DrawIcon(QPainter& dc, const TRect& rect, TColor brush,
                                 const QImage* icon) {
    // No picture or no room: nothing is drawn, though Paint still clips the icon's place out.
    if (!icon || icon->isNull() || rect.isEmpty())
        return;
    // Composed off screen over the window brush at the device's pixels, then put down in one
    // step.
    const qreal ratio = dc.device() ? dc.device()->devicePixelRatio() : 1.0;
    QImage composed(int(std::lround(rect.width() * ratio)), int(std::lround(rect.height() * ratio)),
                    QImage::Format_RGB32);
    composed.setDevicePixelRatio(ratio);
    // Without a brush the window colour is used, so transparent parts of the icon show that
    // colour.
    composed.fill(ToQColor(brush == clNoColor ? fState.Color : brush));
    {
        QPainter painter(&composed);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The icon is scaled to the rect's logical size with smooth filtering.
        painter.drawImage(QRect(0, 0, rect.width(), rect.height()), *icon);
    }
    dc.drawImage(rect.Left, rect.Top, composed);
}

void WaitWindowPainter::DrawButton(QPainter& dc, const TRect& rect, std::uint32_t state) {
    dc.save();
    const QFont& font = fState.Font;
    const QString& cancel = WaitWindowLayout::CancelText();
    const QSize text = textSize(font, cancel);
    // The text box is the text size, capped at the button minus its padding, centred, and lifted
    // one pixel.
    const int w = std::min(text.width(), rect.width() - 8);
    const int h = std::min(text.height(), rect.height() - 6);
    TRect box{rect.Left + (rect.width() - w) / 2, rect.Top + (rect.height() - h) / 2 - 1, 0, 0};
    box.Right = box.Left + w;
    box.Bottom = box.Top + h;
    const bool pressed = state & bsPressed, hot = state & bsHot;
    TColor background = ColorToRGB(fState.Color);
    // Pressed: the text shifts one pixel right and down, and the face colour is adjusted by 12
    // luma.
    if (pressed) {
        box = box.moved(1, 1);
        background = ColorAdjustLuma(background, 12);
    }
    const TColor fontColor = fState.FontColor;
    // Grayed takes precedence over hot, and hot over the font colour; a clNoColor font colour
    // falls back to clBtnText.
    const TColor textColor = (state & bsGrayed)       ? clGrayText
                             : hot                    ? clHotLight
                             : fontColor == clNoColor ? clBtnText
                                                      : fontColor;
    fillRect(dc, box, background);
    dc.setFont(font);
    dc.setPen(ToQColor(textColor));
    dc.drawText(box.toQRect(), Qt::AlignCenter | Qt::TextSingleLine, cancel);
    excludeClip(dc, box);
    // A bevel is drawn only when hot, pressed or 3-D; otherwise the button area just takes the
    // window brush like the background.
    if (hot || fState.Ctl3D || pressed) {
        // DrawBevel's final brush fill then paints the button face around the text box in the face
        // colour.
        dc.setBrush(ToQColor(background));
        DrawBevel(dc, rect, pressed, 0, 2, fState.Ctl3D);
    } else {
        fillWithBrush(dc, rect);
    }
    dc.restore();
}

void WaitWindowPainter::DrawCaption(QPainter& dc, const TRect& rect, const QString& text) {
    dc.save();
    const QFont& font = fState.CaptionFont;
    const QFontMetrics metrics(font);
    // Too long a caption is cut with an ellipsis to the strip's width less 4 px.
    const QString shown = metrics.elidedText(text, Qt::ElideRight, std::max(rect.width() - 4, 0));
    const QSize size = metrics.size(Qt::TextSingleLine, shown);
    const int w = std::min(size.width(), rect.width() - 4),
              h = std::min(size.height(), rect.height());
    const TRect box{rect.Left + (rect.width() - w) / 2, rect.Top + (rect.height() - h) / 2,
                    rect.Left + (rect.width() - w) / 2 + w, rect.Top + (rect.height() - h) / 2 + h};
    const TColor captionColor = fState.CaptionColor;
    // Without a caption colour, the text box takes the window colour.
    const TColor background = captionColor != clNoColor ? captionColor : fState.Color;
    fillRect(dc, box, background);
    dc.setFont(font);
    dc.setPen(ToQColor(fState.CaptionFontColor));
    dc.drawText(box.toQRect(), Qt::AlignCenter | Qt::TextSingleLine, shown);
    excludeClip(dc, box);
    // With the text box clipped out, the caption brush fills the rest of the strip; clNoColor
    // leaves it untouched.
    fillRect(dc, rect, fState.CaptionBrush);
    dc.restore();
}

void WaitWindowPainter::DrawTimer(QPainter& dc, const TRect& rect, double totalTime,
                                  double startTime) {
    // The old text is wiped first: the countdown's rectangle is kept out of the background.
    fillWithBrush(dc, rect);
    // The current time comes from the state, so a frame depends on the state alone.
    const QString text = WaitWindowLayout::CountdownText(startTime, totalTime, fState.Now);
    if (text.isEmpty())
        return;
    dc.save();
    dc.setFont(fState.TimerFont);
    dc.setPen(ToQColor(fState.FontColor));
    dc.drawText(rect.toQRect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text);
    dc.restore();
}

void WaitWindowPainter::DrawMessageText(QPainter& dc, const TRect& rect, const QString& text) {
    dc.save();
    dc.setFont(fState.Font);
    dc.setPen(ToQColor(fState.FontColor));
    dc.drawText(rect.toQRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    dc.restore();
}

void WaitWindowPainter::DrawFrame(QPainter& dc, const TRect& rect, bool raised) {
    DrawBevel(dc, rect, false, 0, 4, raised);
}

void WaitWindowPainter::DrawBevel(QPainter& dc, const TRect& rect, bool sunken, TColor color,
                                  int rings, bool raised) {
    // Every ring blends toward the window colour in RGB.
    const TColor base = ColorToRGB(fState.Color);
    const TColor white = RGBColor(255, 255, 255);
    // Colour 0 is black whose weight counts two thirds: a softer shadow.
    const TColor shade = color == 0 ? 0 : ColorToRGB(color);
    const auto shadeWeight = [&](int w) { return color == 0 ? w * 2 / 3 : w; };
    // n rings, the outermost first; a ring that has shrunk to nothing ends the loop early.
    const int n = rings;
    for (int i = 0; i < n; ++i) {
        const TRect ring = rect.shrunk(i);
        if (ring.isEmpty())
            break;
        if (!raised) {
            // Flat frame: one outline per ring, with the shade's weight falling from the outside
            // in. For n = 4 and not sunken it is 255, 191, 127, 63; colour 0 turns that into 170,
            // 127, 84, 42.
            const int g = sunken ? i * 255 / n : (n - i) * 255 / n;
            outline(dc, ring, Blend(shade, base, shadeWeight(g)));
            continue;
        }
        const double q = double(i) / n;
        // The light's weight follows sin² across the rings: 0 on the outer ring, 128 halfway in.
        // For n = 4 that is 0, 64, 128, 64; a single ring gets 128.
        const int light =
            n == 1 ? 128 : int(std::lround(std::pow(std::sin(i * std::numbers::pi / n), 2) * 128));
        TColor bottomRight, topLeft;
        if (!sunken) {
            // Raised: the bottom-right shade weight is (1−q)², strong at the outer ring and fading
            // inward, and the top-left gets the light.
            bottomRight =
                Blend(shade, base, shadeWeight(int(std::lround(std::pow(1 - q, 2) * 255))));
            topLeft = Blend(white, base, light);
        } else {
            bottomRight = Blend(white, base, light);
            // Sunken swaps the sides. The top-left shade weight grows as √q, and the light goes to
            // the bottom-right.
            topLeft = Blend(shade, base, shadeWeight(int(std::lround(std::sqrt(q) * 255))));
        }
        const QColor br = ToQColor(bottomRight), tl = ToQColor(topLeft);
        // The bottom and right edges run full length; the top and left stop one pixel short. The
        // two corners where the light and shade meet take their even blend.
        dc.fillRect(ring.Left, ring.Bottom - 1, ring.width(), 1, br);
        dc.fillRect(ring.Right - 1, ring.Top, 1, ring.height(), br);
        dc.fillRect(ring.Left, ring.Top, ring.width() - 1, 1, tl);
        dc.fillRect(ring.Left, ring.Top, 1, ring.height() - 1, tl);
        const QColor corner = ToQColor(Blend(topLeft, bottomRight, 128));
        dc.fillRect(ring.Right - 1, ring.Top, 1, 1, corner);
        dc.fillRect(ring.Left, ring.Bottom - 1, 1, 1, corner);
    }
    // The inside of the rings gets the current brush; this paints the window background for
    // DrawFrame and the button face for DrawButton.
    fillWithBrush(dc, rect.shrunk(n));
}
