/*
 * Replays a laid-out page's drawing operations on a QPainter. PagePainter::paint saves the painter
 * state, sets antialiasing, visits each op in list order with OpPainter, and restores the state
 * afterwards. OpPainter reads the device's logical DPI and the painter's starting transform once.
 * Before each op it resets to that transform. Fills, strokes and pictures are then drawn in
 * millimetres. Text and rich text are drawn in device pixels after a translate and rotate to their
 * frame origin, and bars are drawn in millimetres inside such a frame.
 */
#include "page_painter.h"

#include "report_fonts.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextDocument>

namespace {

constexpr double MmPerPixel = 25.4 / 96.0;

class OpPainter {
public:
    explicit OpPainter(QPainter& painter)
        : p(painter), dpi(painter.device()->logicalDpiX()), k(dpi / 25.4),
          base(painter.transform()) {}

    void operator()(const PageOp::Fill& op) {
        mmSpace();
        p.setPen(Qt::NoPen);
        p.setBrush(op.color);
        p.drawPolygon(op.area);
    }

    void operator()(const PageOp::Stroke& op) {
        mmSpace();
        // The width is in millimetres because mmSpace has already scaled the painter by k.
        QPen pen(op.pen.color, op.pen.width * MmPerPixel);
        pen.setStyle(op.pen.dotted ? Qt::DotLine : op.pen.dashed ? Qt::DashLine : Qt::SolidLine);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        if (op.closed)
            p.drawPolygon(op.points);
        else
            p.drawPolyline(op.points);
    }

    void operator()(const PageOp::Text& op) {
        // Text is drawn in device pixels so that point sizes mean what they say.
        frameSpace(op.origin, op.rotation);
        p.setPen(op.color);
        for (const PageOp::Glyphs& run : op.runs) {
            p.setFont(ReportFonts::font(run.font));
            p.drawText(run.baseline * k, run.text);
        }
    }

    void operator()(const PageOp::Bars& op) {
        frameSpace(op.origin, op.rotation);
        p.scale(k, k);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        for (const QRectF& bar : op.bars)
            p.drawRect(bar);
    }

    void operator()(const PageOp::Picture& op) {
        mmSpace();
        // The image is scaled into the rect with its aspect ratio kept and is anchored at the
        // top-left corner, so an image narrower than the rect leaves space on its right.
        const QSizeF fitted = QSizeF(op.image.size()).scaled(op.rect.size(), Qt::KeepAspectRatio);
        p.drawImage(QRectF(op.rect.topLeft(), fitted), op.image);
    }

    void operator()(const PageOp::RichText& op) {
        frameSpace(op.topLeft, 0);
        // The document was laid out at layoutDpi, so s maps its pixels to device pixels: layoutDpi
        // 96 on a 1200-dpi device gives 12.5.
        const double s = k / (op.layoutDpi / 25.4);
        p.scale(s, s);
        // Moves the start of the slice to the frame origin, so the part from op.top to op.top +
        // op.height lands at topLeft.
        p.translate(0, -op.top);
        op.document->drawContents(&p, QRectF(0, op.top, op.document->textWidth(), op.height));
    }

private:
    void mmSpace() {
        p.setTransform(base);
        p.scale(k, k);
    }
    void frameSpace(QPointF origin, int rotation) {
        p.setTransform(base);
        p.translate(origin * k);
        // Qt turns positive angles clockwise on a y-down device, so the angle is negated; a
        // rotation of 90 makes the frame's x axis point up the page.
        p.rotate(-rotation);
    }

    QPainter& p;
    double dpi;
    double k; // device pixels per millimetre
    QTransform base;
};

} // namespace

void PagePainter::paint(const ReportPage& page, QPainter& painter) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    OpPainter draw(painter);
    for (const PageOp::Op& op : page.ops)
        std::visit(draw, op);
    painter.restore();
}
