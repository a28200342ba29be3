/*
 * Paints the program's pictures at fixed pixel sizes, each on a fresh transparent pixmap with
 * antialiasing on. Helpers in the anonymous namespace draw centred bold text, shaded discs and the
 * speech bubble, and the public painters combine them. The message, step-icon and glyph painters
 * pick a drawing by an int or an enum. For values they do not know, they return a null pixmap, a
 * grey tile or an empty square. Nothing is cached: every call paints anew.
 */
#include "pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// Filled with transparent so that everything outside the painted shapes shows what lies behind; a
// new QPixmap's contents are undefined until filled.
QPixmap blank(int width, int height) {
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Sets the font and pen on the painter and leaves them set, so a caller that draws lines after it
// must set its own pen; the text is centred both ways in rect at a size in pixels, not points.
void drawCentredText(QPainter& p, const QRectF& rect, const QString& text, int pixelSize,
                     const QColor& color, bool bold = true) {
    QFont font(u"Liberation Sans"_s);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    p.setFont(font);
    p.setPen(color);
    p.drawText(rect, Qt::AlignCenter, text);
}

void drawDisc(QPainter& p, const QRectF& rect, const QColor& color) {
    // The gradient's centre sits up and left of the rectangle's centre by a fifth of its size,
    // with radius 0.7 of the width, so the disc is lit from the upper left: for QRectF(3, 3, 42,
    // 42) the centre is (15.6, 15.6) and the radius 29.4.
    QRadialGradient gradient(rect.center() - QPointF(rect.width() / 5, rect.height() / 5),
                             rect.width() * 0.7);
    gradient.setColorAt(0, color.lighter(160));
    gradient.setColorAt(1, color.darker(120));
    p.setPen(QPen(color.darker(160), 1.5));
    p.setBrush(gradient);
    p.drawEllipse(rect);
}

void drawBubble(QPainter& p, const QString& letter) {
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(3, 4, 42, 32), 12, 12);
    QPainterPath tail;
    tail.moveTo(12, 32);
    tail.lineTo(8, 45);
    tail.lineTo(24, 34);
    tail.closeSubpath();
    // The tail triangle reaches from the box's lower edge down to (8, 45), below the box's bottom
    // at 36; uniting the paths gives one outline, so the stroke does not cross where tail and box
    // meet.
    bubble = bubble.united(tail);
    QLinearGradient gradient(0, 4, 0, 44);
    gradient.setColorAt(0, QColor(120, 170, 255));
    gradient.setColorAt(1, QColor(20, 70, 200));
    p.setPen(QPen(QColor(10, 40, 130), 1.5));
    p.setBrush(gradient);
    p.drawPath(bubble);
    // The letter is centred in the box alone, not in box plus tail.
    drawCentredText(p, QRectF(3, 4, 42, 32), letter, 24, Qt::white);
}

void paintWarning(QPainter& p) {
    QPainterPath triangle;
    triangle.moveTo(24, 3);
    triangle.lineTo(45, 43);
    triangle.lineTo(3, 43);
    triangle.closeSubpath();
    QLinearGradient gradient(0, 3, 0, 43);
    gradient.setColorAt(0, QColor(255, 240, 120));
    gradient.setColorAt(1, QColor(235, 180, 0));
    p.setPen(QPen(QColor(120, 80, 0), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(gradient);
    p.drawPath(triangle);
    // The text box starts at y 14 rather than at the apex, so the mark sits in the triangle's
    // wider lower part.
    drawCentredText(p, QRectF(3, 14, 42, 28), u"!"_s, 26, Qt::black);
}

void paintError(QPainter& p) {
    drawDisc(p, QRectF(3, 3, 42, 42), QColor(220, 20, 20));
    // Two 6-pixel strokes from 16 to 32 on both axes cross at 24, the disc's centre.
    p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 16), QPointF(32, 32));
    p.drawLine(QPointF(32, 16), QPointF(16, 32));
}

// One icon per step-list index: a coloured tile with a short symbol.
struct StepIconStyle {
    QColor color;
    // A null-terminated UTF-16 literal that QString::fromUtf16 reads up to its terminator.
    const char16_t* symbol;
};

// Entry i serves step-list index i, so the order matters and the 23 entries cover indexes 0 to 22.
const std::array<StepIconStyle, 23> stepIconStyles{{
    {QColor(90, 90, 90), u"•"},   {QColor(60, 120, 200), u"1"}, {QColor(60, 120, 200), u"2"},
    {QColor(60, 120, 200), u"3"}, {QColor(60, 120, 200), u"4"}, {QColor(60, 120, 200), u"5"},
    {QColor(60, 120, 200), u"6"}, {QColor(30, 150, 60), u"▶"},  {QColor(230, 140, 20), u"☺"},
    {QColor(40, 90, 190), u"✎"},  {QColor(40, 90, 190), u"✎"},  {QColor(40, 90, 190), u"✎"},
    {QColor(40, 90, 190), u"✎"},  {QColor(150, 70, 170), u"⌂"}, {QColor(150, 70, 170), u"⌂"},
    {QColor(120, 100, 60), u"☰"}, {QColor(120, 100, 60), u"☰"}, {QColor(70, 70, 70), u"▤"},
    {QColor(180, 120, 30), u"✉"}, {QColor(180, 120, 30), u"✉"}, {QColor(20, 140, 150), u"✓"},
    {QColor(20, 140, 150), u"✓"}, {QColor(200, 40, 40), u"★"},
}};

} // namespace

QPixmap Pictures::message(int kind) {
    // Any kind outside 0..3 returns a null pixmap before anything is painted; kind 3 reaches the
    // default branch.
    if (kind < 0 || kind > 3)
        return {};
    QPixmap pixmap = blank(48, 48);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case 0:
        paintWarning(p);
        break;
    case 1:
        paintError(p);
        break;
    case 2:
        drawBubble(p, u"i"_s);
        break;
    default:
        drawBubble(p, u"?"_s);
        break;
    }
    return pixmap;
}

QPixmap Pictures::logo() {
    QPixmap pixmap = blank(305, 80);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // An open book under the campaign's name.
    QLinearGradient page(0, 10, 0, 70);
    page.setColorAt(0, QColor(255, 255, 255));
    page.setColorAt(1, QColor(205, 220, 245));
    p.setPen(QPen(QColor(30, 60, 140), 2));
    p.setBrush(page);
    // The two pages mirror each other about the spine at x 40: each starts at (40, 20), curves out
    // to x 6 or 74 and comes back to (40, 68).
    QPainterPath left;
    left.moveTo(40, 20);
    left.cubicTo(28, 12, 14, 12, 6, 18);
    left.lineTo(6, 66);
    left.cubicTo(14, 60, 28, 60, 40, 68);
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(40, 20);
    right.cubicTo(52, 12, 66, 12, 74, 18);
    right.lineTo(74, 66);
    right.cubicTo(66, 60, 52, 60, 40, 68);
    right.closeSubpath();
    p.drawPath(left);
    p.drawPath(right);
    p.setPen(QPen(QColor(30, 60, 140, 140), 1.2));
    // Four ruled lines per page at y 28, 37, 46 and 55, each dropping 2 pixels toward the spine.
    for (int line = 0; line < 4; ++line) {
        const qreal y = 28 + line * 9;
        p.drawLine(QPointF(13, y), QPointF(34, y + 2));
        p.drawLine(QPointF(46, y + 2), QPointF(67, y));
    }
    // Both text boxes start at x 84, right of the book, and their 221-pixel width ends at the
    // pixmap's right edge, 305.
    drawCentredText(p, QRectF(84, 4, 221, 46), u"ОРМІС 2012"_s, 36, QColor(30, 60, 140));
    drawCentredText(p, QRectF(84, 50, 221, 24), u"Реєстрація"_s, 18, QColor(200, 40, 40));
    return pixmap;
}

QPixmap Pictures::stepIcon(int index) {
    // A negative or too large index falls back to a grey tile with an empty symbol.
    const bool known = index >= 0 && index < int(stepIconStyles.size());
    const StepIconStyle style =
        known ? stepIconStyles[size_t(index)] : StepIconStyle{QColor(150, 150, 150), u""};
    QPixmap pixmap = blank(24, 24);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 1, 0, 23);
    gradient.setColorAt(0, style.color.lighter(150));
    gradient.setColorAt(1, style.color);
    p.setPen(QPen(style.color.darker(150), 1));
    p.setBrush(gradient);
    // Inset by 1.5 so the 1-pixel outline lies wholly inside the 24-pixel square.
    p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 5, 5);
    drawCentredText(p, QRectF(1, 1, 22, 22), QString::fromUtf16(style.symbol), 14, Qt::white);
    return pixmap;
}

QPixmap Pictures::glyph(Glyph glyph, int side) {
    QPixmap pixmap = blank(side, side);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Every shape below is laid out on a 16-unit grid and scaled to side, pen widths included: for
    // side 24 the factor is 1.5, so the check mark's end (13.5, 3.5) lands at (20.25, 5.25) and
    // its 2.6 pen is 3.9 pixels wide.
    p.scale(side / 16.0, side / 16.0);
    // Only the check mark uses this pen.
    const QPen thick(QColor(0, 130, 0), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // There is no default branch: a Glyph value not listed here leaves the square transparent.
    switch (glyph) {
    case Glyph::Check:
        p.setPen(thick);
        p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
        break;
    case Glyph::Cross:
        p.setPen(QPen(QColor(200, 0, 0), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
        break;
    case Glyph::ArrowLeft:
    case Glyph::ArrowRight: {
        const bool right = glyph == Glyph::ArrowRight;
        QPolygonF arrow({QPointF(2, 6), QPointF(8, 6), QPointF(8, 2), QPointF(14.5, 8),
                         QPointF(8, 14), QPointF(8, 10), QPointF(2, 10)});
        // The left arrow is the right one mirrored about x 8: each x becomes 16 - x, so the tip at
        // 14.5 moves to 1.5.
        if (!right)
            for (QPointF& point : arrow)
                point.setX(16 - point.x());
        p.setPen(QPen(QColor(20, 60, 150), 1));
        p.setBrush(QColor(60, 120, 220));
        p.drawPolygon(arrow);
        break;
    }
    case Glyph::Finish:
        p.setPen(QPen(QColor(90, 60, 20), 1.2));
        p.drawLine(QPointF(3, 1.5), QPointF(3, 15));
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col) {
                // Four columns by three rows of 2.75 by 2.5 squares span x 3.5 to 14.5 and y 2 to
                // 9.5, just right of the pole at x 3; an even row + col is black, so the top-left
                // square is black.
                p.fillRect(QRectF(3.5 + col * 2.75, 2 + row * 2.5, 2.75, 2.5),
                           (row + col) % 2 ? Qt::white : Qt::black);
            }
        break;
    case Glyph::Play:
        p.setPen(QPen(QColor(0, 100, 0), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(40, 170, 60));
        p.drawPolygon(QPolygonF({QPointF(4, 2.5), QPointF(13.5, 8), QPointF(4, 13.5)}));
        break;
    case Glyph::Pause:
        p.setPen(QPen(QColor(20, 60, 150), 1));
        p.setBrush(QColor(60, 120, 220));
        // Two bars 3.5 units wide, with a 2-unit gap between x 7 and 9.
        p.drawRect(QRectF(3.5, 2.5, 3.5, 11));
        p.drawRect(QRectF(9, 2.5, 3.5, 11));
        break;
    case Glyph::Stop:
        p.setPen(QPen(QColor(130, 0, 0), 1));
        p.setBrush(QColor(210, 40, 40));
        p.drawRect(QRectF(3, 3, 10, 10));
        break;
    case Glyph::Exit:
        // A door with an arrow leaving through it.
        p.setPen(QPen(QColor(90, 60, 20), 1));
        p.setBrush(QColor(200, 160, 100));
        p.drawRect(QRectF(2.5, 1.5, 7, 13));
        p.setPen(QPen(QColor(20, 60, 150), 1));
        p.setBrush(QColor(60, 120, 220));
        p.drawPolygon(QPolygonF({QPointF(6, 7), QPointF(10, 7), QPointF(10, 4.5), QPointF(14.5, 8),
                                 QPointF(10, 11.5), QPointF(10, 9), QPointF(6, 9)}));
        break;
    case Glyph::Printer:
        p.setPen(QPen(QColor(40, 40, 40), 0.6));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 1, 8, 5));
        p.setBrush(QColor(120, 130, 150));
        p.drawRoundedRect(QRectF(1, 5, 14, 6.5), 1.2, 1.2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 9.5, 8, 5.5));
        p.setPen(QPen(QColor(60, 60, 60), 0.5));
        p.drawLine(QPointF(5.2, 11.5), QPointF(10.8, 11.5));
        p.drawLine(QPointF(5.2, 13.2), QPointF(10.8, 13.2));
        // Drawn last and with no pen, the lamp is a small filled green dot on the printer body's
        // right side.
        p.setBrush(QColor(40, 200, 60));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(12.2, 6.5, 1.4, 1.4));
        break;
    }
    return pixmap;
}

QPixmap Pictures::finish() {
    QPixmap pixmap = blank(256, 256);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A sealed envelope with a green check mark: the set is ready to be posted.
    QLinearGradient paper(0, 60, 0, 210);
    paper.setColorAt(0, QColor(255, 252, 240));
    paper.setColorAt(1, QColor(235, 225, 195));
    p.setPen(QPen(QColor(120, 100, 60), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(paper);
    // 216 wide in the 256 square, so the envelope runs from x 20 to 236, centred across.
    const QRectF envelope(20, 70, 216, 140);
    p.drawRoundedRect(envelope, 8, 8);
    // The flap's point is at x 128, the horizontal centre, and the lower folds end at x 100 and
    // 156, 28 either side of it.
    p.drawPolyline(QPolygonF({envelope.topLeft() + QPointF(4, 4), QPointF(128, 150),
                              envelope.topRight() + QPointF(-4, 4)}));
    p.drawLine(envelope.bottomLeft() + QPointF(4, -4), QPointF(100, 130));
    p.drawLine(envelope.bottomRight() + QPointF(-4, -4), QPointF(156, 130));
    // Drawn after the envelope, the disc (y 20 to 110) covers the envelope's top right corner.
    drawDisc(p, QRectF(150, 20, 90, 90), QColor(20, 160, 50));
    p.setPen(QPen(Qt::white, 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(172, 66), QPointF(190, 84), QPointF(220, 46)}));
    return pixmap;
}

QPixmap Pictures::info() {
    QPixmap pixmap = blank(32, 32);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawDisc(p, QRectF(1.5, 1.5, 29, 29), QColor(30, 90, 220));
    QFont font(u"Liberation Serif"_s);
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(1, 2, 30, 29), Qt::AlignCenter, u"i"_s);
    return pixmap;
}
