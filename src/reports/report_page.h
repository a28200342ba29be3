#pragma once

#include "report_template.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <memory>
#include <variant>

class QTextDocument;

// The drawing operations of laid-out pages, in millimetres from the page's top-left corner.
// Pens keep their widths in 1/96-inch pixels as the templates give them.
namespace PageOp {

struct Fill {
    QPolygonF area;
    QColor color;
};

struct Stroke {
    QPolygonF points; // a closed outline when `closed`
    PenSpec pen;
    bool closed = false;
};

struct Glyphs {
    QString text;
    FontSpec font;
    QPointF baseline; // start of the run on its baseline, in the object's frame
};

// Text of one object: runs positioned in the object's frame, whose origin is `origin` and
// which is turned counter-clockwise by `rotation` degrees.
struct Text {
    QString object;
    QPointF origin;
    int rotation = 0;
    QRectF frame; // the object's box in its own frame (for tests and clipping)
    QColor color;
    QList<Glyphs> runs;
};

// Bars of a barcode symbol in its own frame (mm), drawn like Text.
struct Bars {
    QString object;
    QPointF origin;
    int rotation = 0;
    QList<QRectF> bars;
};

struct Picture {
    QRectF rect;
    QImage image;
};

// A slice of a rich-text document: document rows [top, top + height) of `document`, laid out
// at `layoutDpi`, drawn at `topLeft`.
struct RichText {
    QString object;
    QPointF topLeft;
    double width = 0; // mm
    std::shared_ptr<QTextDocument> document;
    double layoutDpi = 0;
    double top = 0;    // document pixels
    double height = 0; // document pixels
};

using Op = std::variant<Fill, Stroke, Text, Bars, Picture, RichText>;

} // namespace PageOp

struct ReportPage {
    QSizeF size; // mm
    QList<PageOp::Op> ops;
};

// A prepared report: its pages, ready to be painted any number of times.
struct PreparedReport {
    QString name;
    int tag = 0;
    QList<ReportPage> pages;

    // Where an object of the template ended up on a page (its box in page mm), for tests.
    struct Placement {
        QString object;
        int page = 0;
        QRectF rect;
    };
    QList<Placement> placements;
    const Placement* placement(const QString& object) const;
};
