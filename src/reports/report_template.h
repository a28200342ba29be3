#pragma once

#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

// A report template as loaded from its JSON file: page, bands and objects in millimetres.
// Values given in pixels by the template (line widths, frames, letter spacing) are kept in
// pixels of 1/96 inch and converted when laid out.

enum class HAlign { Left, Center, Right, Justify };
enum class VAlign { Top, Center, Bottom };
enum class ObjectKind { Text, RichText, Shape, Line, Barcode, Picture };
enum class ShapeKind { Rectangle, Diamond };
enum class ShiftMode {
    Always,         // moves down by the growth of any object above it that it lines up with
    WhenOverlapped, // moves down only as far as a grown or moved object above now reaches
    Never
};

struct FontSpec {
    QString family = QStringLiteral("Tahoma"); // as the template names it
    double size = 10.0;                        // points
    bool bold = false;
    bool italic = false;
    double letterSpacing = 0.0; // pixels

    bool operator==(const FontSpec&) const = default;
};

struct PenSpec {
    QColor color = Qt::black;
    double width = 1.0; // pixels
    bool dotted = false;
    bool dashed = false;
};

struct FrameSpec {
    bool left = false, top = false, right = false, bottom = false;
    PenSpec pen;
    bool any() const { return left || top || right || bottom; }
};

struct ReportObject {
    QString name;
    ObjectKind kind = ObjectKind::Text;
    QRectF rect;  // band coordinates, mm
    QString text; // text, rich-text source, barcode value or picture resource (expressions)
    FontSpec font;
    QColor color = Qt::black;
    QColor fill; // invalid: transparent
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    FrameSpec frame;
    bool wordWrap = true;
    bool grow = false; // grows downwards to the height its content needs
    // Text only: the object ends where the next text on its row begins, and its text is set
    // smaller, half a point at a time down to the layout's smallest size, until no line has
    // to wrap; so it keeps its inner gaps and never runs into the text beside it.
    bool fit = false;
    bool markup = false; // <b> and <i> in the template text are honoured
    // Rich text only: the expressions written in the HTML are substituted (values escaped);
    // without it the HTML prints as written, square brackets included.
    bool expressions = false;
    ShiftMode shift = ShiftMode::Always;
    int rotation = 0; // 0 or 90 (counter-clockwise)
    bool visible = true;
    ShapeKind shape = ShapeKind::Rectangle;
    PenSpec pen; // outline of shapes, stroke of lines
};

enum class BandKind { Title, PageHeader, Data, PageFooter };

struct ReportBand {
    QString name;
    BandKind kind = BandKind::Title;
    double height = 0.0;
    QString dataset; // data bands only
    QList<ReportObject> objects;
};

struct ReportTemplate {
    QString name;
    int tag = 0; // selects the proposed PDF file name
    QSizeF pageSize{210.0, 297.0};
    QMarginsF margins; // mm: left, top, right, bottom
    QList<ReportBand> bands;

    const ReportBand* band(BandKind kind) const;
    ReportObject* findObject(const QString& name);
    const ReportObject* findObject(const QString& name) const;

    // Parses a template; `source` names the file in error messages. Throws ReportError.
    static ReportTemplate parse(const QByteArray& json, const QString& source);
    // Loads ":/reports/<name>.json". Throws ReportError.
    static ReportTemplate load(const QString& reportName);
};
