#pragma once

// Plain types of what the wait window shows: colours, rectangles, the places of its elements.

#include <QRect>
#include <cstdint>

// A colour as the window protocol carries it: 32-bit RGB, red in the low byte. System colours
// have the top bit set and are turned into RGB by ColorToRGB (color_luma.h).
using TColor = std::uint32_t;
inline constexpr TColor clNoColor = 0x1FFFFFFF; // no brush; text drawn on it is transparent

// A rectangle with exclusive right and bottom edges, four 32-bit integers as it travels
// through the property protocol.
struct TRect {
    std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;

    int width() const { return Right - Left; }
    int height() const { return Bottom - Top; }
    bool isEmpty() const { return Left >= Right || Top >= Bottom; }
    QRect toQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
    static TRect fromQRect(const QRect& r) {
        return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }
    TRect shrunk(int d) const { return {Left + d, Top + d, Right - d, Bottom - d}; }
    TRect moved(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    bool contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

enum TDefaultFont { dCaptionFont, dSmCaptionFont, dMenuFont, dStatusFont, dMessageFont, dTimeFont };

// Button state bits.
inline constexpr std::uint32_t bsPressed = 0x200, bsHot = 0x4000, bsGrayed = 0x100;

// The layout of the window's elements, client coordinates.
struct TElementPos {
    TRect TextRect, IconRect, ProgressRect, CaptionRect, ButtonRect, Reserv;
};
