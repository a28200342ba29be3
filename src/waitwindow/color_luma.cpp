/*
 * Converts between packed colours, Qt colours and a 0..240 hue/luminance/saturation scale,
 * rounding in integers throughout. A TColor keeps red in its low byte, green in the next and blue
 * in the third. ColorToRGB turns system colours into fixed RGB values before any other step.
 * ColorAdjustLuma then goes to HLS, moves only the luminance and converts back.
 */
#include "color_luma.h"

#include <algorithm>

namespace {

constexpr int HlsMax = 240;
constexpr int RgbMax = 255;

int channel(TColor c, int shift) {
    return int((c >> shift) & 0xFF);
}

struct Hls {
    int h, l, s;
};

Hls toHls(TColor c) {
    const int r = channel(c, 0), g = channel(c, 8), b = channel(c, 16);
    const int maxC = std::max({r, g, b}), minC = std::min({r, g, b});
    Hls hls;
    // Luminance is the rounded mean of the largest and smallest channel on the 240 scale: pure red
    // (255, 0, 0) gives (255 * 240 + 255) / 510 = 120.
    hls.l = ((maxC + minC) * HlsMax + RgbMax) / (2 * RgbMax);
    if (maxC == minC)
        return {0, hls.l, 0};
    const int sum = maxC + minC, diff = maxC - minC;
    hls.s = hls.l <= HlsMax / 2 ? (diff * HlsMax + sum / 2) / sum
                                : (diff * HlsMax + (2 * RgbMax - sum) / 2) / (2 * RgbMax - sum);
    const int rd = ((maxC - r) * (HlsMax / 6) + diff / 2) / diff;
    const int gd = ((maxC - g) * (HlsMax / 6) + diff / 2) / diff;
    const int bd = ((maxC - b) * (HlsMax / 6) + diff / 2) / diff;
    if (r == maxC)
        hls.h = bd - gd;
    else if (g == maxC)
        hls.h = HlsMax / 3 + rd - bd;
    else
        hls.h = 2 * HlsMax / 3 + gd - rd;
    // Brings a negative hue back into 0..239: -10 becomes 230.
    hls.h = (hls.h % HlsMax + HlsMax) % HlsMax;
    return hls;
}

int hueToRgb(int n1, int n2, int hue) {
    hue = (hue % HlsMax + HlsMax) % HlsMax;
    // A piecewise ramp: n1 rising to n2 over hue 0..39, n2 up to 119, falling back to n1 over
    // 120..159, and n1 from 160 on.
    if (hue < HlsMax / 6)
        return n1 + ((n2 - n1) * hue + HlsMax / 12) / (HlsMax / 6);
    if (hue < HlsMax / 2)
        return n2;
    if (hue < HlsMax * 2 / 3)
        return n1 + ((n2 - n1) * (HlsMax * 2 / 3 - hue) + HlsMax / 12) / (HlsMax / 6);
    return n1;
}

TColor fromHls(const Hls& hls) {
    if (hls.s == 0) {
        const int v = (hls.l * RgbMax) / HlsMax;
        return RGBColor(v, v, v);
    }
    const int m2 = hls.l <= HlsMax / 2 ? (hls.l * (HlsMax + hls.s) + HlsMax / 2) / HlsMax
                                       : hls.l + hls.s - (hls.l * hls.s + HlsMax / 2) / HlsMax;
    const int m1 = 2 * hls.l - m2;
    const auto conv = [&](int hue) {
        // Scales 0..240 to 0..255 with rounding and clamps the result into range.
        return std::clamp((hueToRgb(m1, m2, hue) * RgbMax + HlsMax / 2) / HlsMax, 0, RgbMax);
    };
    // The three channels read the ramp a third of the circle apart: red at hue + 80, green at hue,
    // blue at hue - 80.
    return RGBColor(conv(hls.h + HlsMax / 3), conv(hls.h), conv(hls.h - HlsMax / 3));
}

} // namespace

TColor ColorToRGB(TColor color) {
    // Plain RGB values and clNoColor pass through unchanged; otherwise the low byte picks from a
    // fixed light palette, and any index not listed gives black.
    if (!(color & clSystemColor) || color == clNoColor)
        return color;
    // The classic light desktop palette.
    switch (color & 0xFF) {
    case 2:
        return RGBColor(153, 180, 209);
    case 3:
        return RGBColor(191, 205, 219);
    case 8:
        return RGBColor(0, 0, 0);
    case 9:
        return RGBColor(0, 0, 0);
    case 15:
        return RGBColor(240, 240, 240);
    case 17:
        return RGBColor(109, 109, 109);
    case 18:
        return RGBColor(0, 0, 0);
    case 19:
        return RGBColor(0, 0, 0);
    case 22:
        return RGBColor(227, 227, 227);
    case 26:
        return RGBColor(0, 102, 204);
    default:
        return RGBColor(0, 0, 0);
    }
}

QColor ToQColor(TColor color) {
    const TColor c = ColorToRGB(color);
    return QColor(channel(c, 0), channel(c, 8), channel(c, 16));
}

TColor FromQColor(const QColor& color) {
    return RGBColor(color.red(), color.green(), color.blue());
}

TColor ColorAdjustLuma(TColor color, int steps) {
    Hls hls = toHls(ColorToRGB(color));
    hls.l = std::clamp(hls.l + steps, 0, HlsMax);
    return fromHls(hls);
}

TColor Blend(TColor c1, TColor base, int weight) {
    const auto mix = [&](int shift) {
        const int b = channel(base, shift);
        // Weight 256 gives c1 and weight 0 gives base: with base 0, c1 200 and weight 128 the
        // channel is 100.
        return b + weight * (channel(c1, shift) - b) / 256;
    };
    return RGBColor(mix(0), mix(8), mix(16));
}
