#pragma once

#include "wait_visual_types.h"

#include <QColor>

// Colours of the wait window: system colours, RGB values and the luminance steps on the
// 0..240 hue/luminance/saturation scale that lighter and darker shades are made with.

// System colours: top bit set, the low byte is the index into the fixed system palette.
inline constexpr TColor clSystemColor = 0x80000000;
inline constexpr TColor clActiveCaption = clSystemColor | 2;
inline constexpr TColor clInactiveCaption = clSystemColor | 3;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clCaptionText = clSystemColor | 9;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clGrayText = clSystemColor | 17;
inline constexpr TColor clBtnText = clSystemColor | 18;
inline constexpr TColor clInactiveCaptionText = clSystemColor | 19;
inline constexpr TColor cl3DLight = clSystemColor | 22;
inline constexpr TColor clHotLight = clSystemColor | 26;

constexpr TColor RGBColor(int r, int g, int b) {
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}
// A system colour in RGB; other values unchanged.
TColor ColorToRGB(TColor color);
QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);

// Moves the luminance by steps on the 0..240 scale (negative: darker), clamped to 0..240.
TColor ColorAdjustLuma(TColor color, int steps);
inline TColor HighlightColor(TColor color) {
    return ColorAdjustLuma(color, 50);
}
inline TColor ShadowColor(TColor color) {
    return ColorAdjustLuma(color, -50);
}

// Mixes each channel as base + weight * (c1 - base) / 256.
TColor Blend(TColor c1, TColor base, int weight);
