/*
 * Lays a report template out into pages of drawing operations, with positions in millimetres. run
 * places the title and the first page's header. It then walks each data band's dataset row by row,
 * starting a new page with a fresh header whenever a row would cross the body bottom. Last, it
 * places a page footer on every page once the page count is known. placeBand prepares each object
 * (rules, expressions, text measuring), lets grown objects push down those below them, and appends
 * ops to the last page. A growing rich text flows across pages in slices through RichTextFlow. fY
 * is the running position on the current page.
 */
#include "report_layout.h"

#include "data/tdm.h"
#include "ean13_symbol.h"
#include "report_error.h"
#include "report_fonts.h"
#include "rich_text_flow.h"
#include "text_block.h"

#include <QImage>
#include <QRegularExpression>
#include <QTextDocument>
#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Millimetre tolerance for comparisons, so that rounding in derived sizes does not start a page or
// shift an object.
constexpr double Eps = 0.01;

QPolygonF box(const QRectF& r) {
    return QPolygonF(r);
}

// Joins the midpoints of the four sides, starting at the top and going clockwise.
QPolygonF diamond(const QRectF& r) {
    const QPointF c = r.center();
    return QPolygonF({QPointF(c.x(), r.top()), QPointF(r.right(), c.y()),
                      QPointF(c.x(), r.bottom()), QPointF(r.left(), c.y())});
}

bool wholeExpression(const QString& text) {
    // True when the whole text is one bracketed expression with optional spaces around it: "
    // [ds."Html"] " matches, "[a] and [b]" does not.
    static const QRegularExpression one(uR"(^\s*\[[^\[\]]*\]\s*$)"_s);
    return one.match(text).hasMatch();
}

} // namespace

// One object of a band being placed: its template, its prepared content, its growth and the
// distance it was pushed down.
struct ReportLayout::Item {
    // A copy of the template object, so rules and font shrinking change it without touching the
    // template.
    ReportObject object;
    QList<TextRun> runs; // text objects: the evaluated text
    std::optional<TextBlock> text;
    std::shared_ptr<QTextDocument> document;
    QString value; // barcode value or picture path
    // growth is the height added beyond the design height; shift is how far the object was pushed
    // down. Both are in millimetres.
    double growth = 0;
    double shift = 0;

    // An object at top 10 with height 5, shift 3 and growth 2 ends up from 13 to 20.
    QRectF finalRect() const { return object.rect.adjusted(0, shift, 0, shift + growth); }
    bool changed() const { return growth > Eps || shift > Eps; }
};

ReportLayout::ReportLayout(ReportTemplate report, const TDM& dm, ReportRules rules)
    : fTemplate(std::move(report)), fDM(dm), fRules(std::move(rules)), fExpressions(dm) {
}

PreparedReport ReportLayout::run() {
    // The fonts must be registered before any text is measured.
    ReportFonts::ensureRegistered();
    // The rule works on the layout's own copy of the template, so its changes, such as visibility,
    // hold for the whole run.
    if (fRules.onStartReport)
        fRules.onStartReport(fTemplate, fDM);
    fResult = PreparedReport{};
    fResult.name = fTemplate.name;
    fResult.tag = fTemplate.tag;
    fResult.pages.append(ReportPage{fTemplate.pageSize, {}});
    fY = fTemplate.margins.top();
    if (const ReportBand* title = fTemplate.band(BandKind::Title)) {
        placeBand(*title, fY);
        fY += title->height;
    }
    if (const ReportBand* header = fTemplate.band(BandKind::PageHeader)) {
        // The rule changes a copy, so each page's header starts from the template again; this one
        // is page 1.
        ReportBand copy = *header;
        if (fRules.beforePageHeader)
            fRules.beforePageHeader(copy, 1, fDM);
        placeBand(copy, fY);
        // Title and header advance by their design height; placeBand reports growth only for data
        // bands.
        fY += header->height;
    }
    // Data bands are placed in template order, each one over its whole dataset.
    for (const ReportBand& band : fTemplate.bands)
        if (band.kind == BandKind::Data)
            placeDataBand(band);
    // Footers come last, so that [TotalPages#] sees the final page count.
    placePageFooters();
    return fResult;
}

double ReportLayout::bodyTop() const {
    const ReportBand* header = fTemplate.band(BandKind::PageHeader);
    return fTemplate.margins.top() + (header ? header->height : 0.0);
}

// With a page height of 297, a bottom margin of 10 and a 15 mm footer, data may run down to 272.
double ReportLayout::bodyBottom() const {
    const ReportBand* footer = fTemplate.band(BandKind::PageFooter);
    return fTemplate.pageSize.height() - fTemplate.margins.bottom() -
           (footer ? footer->height : 0.0);
}

void ReportLayout::newPage() {
    fResult.pages.append(ReportPage{fTemplate.pageSize, {}});
    fY = fTemplate.margins.top();
    if (const ReportBand* header = fTemplate.band(BandKind::PageHeader)) {
        ReportBand copy = *header;
        const int page = int(fResult.pages.size());
        // The final count is not known yet, so the total is set to the current page number.
        fExpressions.setPage(page, page);
        if (fRules.beforePageHeader)
            fRules.beforePageHeader(copy, page, fDM);
        placeBand(copy, fY);
        fY += header->height;
    }
}

void ReportLayout::placeDataBand(const ReportBand& band) {
    // A band naming an unknown dataset throws, naming the band.
    const ReportDataset* ds = fDM.reportDataset(band.dataset);
    if (!ds)
        throw ReportError(u"%1: невідомий набір даних %2"_s.arg(band.name, band.dataset));
    TMemTable* table = ds->table;
    // An inactive or empty table places nothing, not even the band's static objects.
    if (!table->isActive() || table->isEmpty())
        return;
    // The rows are walked with the table's own cursor; bound views see nothing of it and the
    // cursor returns to its row afterwards.
    const int saved = table->recNo();
    table->disableControls();
    try {
        for (table->first(); !table->eof(); table->next())
            placeDataRow(band);
    } catch (...) {
        // A negative record number leaves the cursor on the last row walked.
        if (saved >= 0)
            table->setRecNo(saved);
        table->enableControls();
        throw;
    }
    if (saved >= 0)
        table->setRecNo(saved);
    table->enableControls();
}

void ReportLayout::placeDataRow(const ReportBand& band) {
    // A band with no height and no objects adds nothing.
    if (band.height <= 0 && band.objects.isEmpty())
        return;
    // Only the first visible, growing rich text flows; the band's other objects are placed once
    // with it, at the position of its first slice.
    const auto flowing =
        std::find_if(band.objects.begin(), band.objects.end(), [](const ReportObject& o) {
            return o.kind == ObjectKind::RichText && o.grow && o.visible;
        });
    if (flowing != band.objects.end()) {
        flowRichText(band, *flowing);
        return;
    }
    // A row that does not fit starts a new page unless the position is already at the body top, so
    // a band taller than the body is still placed rather than pushed on from page to page.
    if (fY + band.height > bodyBottom() + Eps && fY > bodyTop() + Eps)
        newPage();
    // fY advances by the height used, which includes any growth.
    fY += placeBand(band, fY);
}

void ReportLayout::flowRichText(const ReportBand& band, const ReportObject& object) {
    // The same page-break rule, applied to the flowing object's design box.
    if (fY + object.rect.top() + object.rect.height() > bodyBottom() + Eps && fY > bodyTop() + Eps)
        newPage();
    // The document is prepared once and shared by every slice op.
    const Item item = prepare(object);
    placeBand(band, fY, &object);
    RichTextFlow flow(*item.document);
    double from = 0;
    // freshPage is passed to breakBefore to say whether this slice starts at the body top.
    bool freshPage = fY <= bodyTop() + Eps;
    while (true) {
        const double top = fY + object.rect.top();
        // The room left from the object's top to the body bottom, in the document's layout pixels.
        const double room = TextBlock::toPixels(bodyBottom() - top);
        const double to = flow.breakBefore(from, from + room, freshPage);
        // When nothing fits in the room left, the slice moves to a new page.
        if (to <= from) {
            newPage();
            freshPage = true;
            continue;
        }
        // Each slice draws document pixels from..to at the object's left edge and the current top.
        fResult.pages.last().ops.append(PageOp::RichText{
            object.name, QPointF(fTemplate.margins.left() + object.rect.left(), top),
            object.rect.width(), item.document, TextBlock::LayoutDpi, from, to - from});
        fResult.placements.append({object.name, int(fResult.pages.size()) - 1,
                                   QRectF(fTemplate.margins.left() + object.rect.left(), top,
                                          object.rect.width(), TextBlock::toMm(to - from))});
        const double slice = TextBlock::toMm(to - from);
        from = to;
        if (from >= flow.height() - Eps) {
            // After the last slice, the band's bottom part below the object follows it. For
            // example, with fY 100, object top 5, height 20, band height 30 and a last slice of 12
            // mm: top is 105 and fY = 105 + 20 + (30 − 25) = 130.
            fY = top + qMax(object.rect.height(), slice) + band.height - object.rect.bottom();
            return;
        }
        // More content is left, so the flow continues from `to` on a new page.
        newPage();
        freshPage = true;
    }
}

void ReportLayout::placePageFooters() {
    const ReportBand* footer = fTemplate.band(BandKind::PageFooter);
    if (!footer)
        return;
    const int total = int(fResult.pages.size());
    // Every footer sits at the same place: the page height minus the bottom margin and the
    // footer's height.
    const double y = fTemplate.pageSize.height() - fTemplate.margins.bottom() - footer->height;
    for (int page = 0; page < total; ++page) {
        // Now both numbers are final, so "[Page#] of [TotalPages#]" prints correctly on every
        // page.
        fExpressions.setPage(page + 1, total);
        ReportPage& target = fResult.pages[page];
        // placeBand writes to the last page; footers go to each page in turn.
        std::swap(target, fResult.pages.last());
        placeBand(*footer, y);
        // Swapping back restores page order; for the last page both swaps leave it where it is.
        std::swap(target, fResult.pages.last());
    }
}

ReportLayout::Item ReportLayout::prepare(const ReportObject& source) const {
    Item item{source, {}, std::nullopt, nullptr, {}, 0, 0};
    ReportObject& obj = item.object;
    // The beforePrint rule runs on the copy before expressions are evaluated, so any text it sets
    // is itself evaluated.
    if (auto rule = fRules.beforePrint.constFind(obj.name); rule != fRules.beforePrint.cend())
        rule.value()(obj, fDM);
    switch (obj.kind) {
    case ObjectKind::Text:
        // Markup objects split into styled runs; all others become one plain run.
        item.runs = obj.markup ? fExpressions.evaluateMarkup(obj.text, obj.name)
                               : QList<TextRun>{{fExpressions.evaluate(obj.text, obj.name)}};
        measureText(item);
        break;
    case ObjectKind::RichText: {
        // A text that is one expression takes the HTML (or its resource path) from the data,
        // which prints as it is; any other text is the template's own HTML or its path, whose
        // expressions are substituted when the object enables them.
        QString html;
        if (wholeExpression(obj.text)) {
            html = RichTextFlow::loadHtml(fExpressions.evaluate(obj.text, obj.name), obj.name);
        } else {
            html = RichTextFlow::loadHtml(obj.text, obj.name);
            if (obj.expressions)
                html = fExpressions.evaluateHtml(html, obj.name);
        }
        // The document is laid out at the object's width in the object's font.
        item.document = RichTextFlow::makeDocument(html, obj.font, obj.rect.width());
        const double needed = TextBlock::toMm(item.document->size().height());
        // Rich text grows only when the object allows it, and never shrinks below its design
        // height.
        if (obj.grow && needed > obj.rect.height())
            item.growth = needed - obj.rect.height();
        break;
    }
    case ObjectKind::Barcode:
    case ObjectKind::Picture:
        // Barcode digits or picture paths are trimmed, so spaces around an expression do not reach
        // the symbol or the file name.
        item.value = fExpressions.evaluate(obj.text, obj.name).trimmed();
        break;
    case ObjectKind::Shape:
    case ObjectKind::Line:
        break;
    }
    return item;
}

// Breaks a text object's runs into lines in its font and grows it to the height they need. A
// fitted text is set smaller first, until none of its lines has to wrap.
void ReportLayout::measureText(Item& item) {
    ReportObject& obj = item.object;
    // A text turned 90 degrees lays out along the object's height, so the width and height swap.
    const QSizeF frame = obj.rotation == 90 ? obj.rect.size().transposed() : obj.rect.size();
    const auto breakLines = [&] {
        // A fitted text keeps its gaps: they stand between it and the text beside it.
        item.text.emplace(item.runs, obj.font, frame.width() - 2 * GapX, obj.hAlign, obj.wordWrap,
                          obj.fit ? 0.0 : GapX);
    };
    breakLines();
    // A fitted 10-point text that wraps is broken again at 9.5, 9 and so on, until no line wraps
    // or MinGrowingTextSize is reached.
    while (obj.fit && item.text->wrapped() && obj.font.size > MinGrowingTextSize + Eps) {
        obj.font.size = qMax(MinGrowingTextSize, obj.font.size - 0.5);
        breakLines();
    }
    // The height needed includes GapY above and below the lines.
    const double needed = item.text->height() + 2 * GapY;
    // Only growing, unrotated texts add height; all others keep their design height and take
    // growth 0.
    item.growth = obj.grow && obj.rotation == 0 && needed > obj.rect.height()
                      ? needed - obj.rect.height()
                      : 0.0;
}

// A fitted text's object ends where the next visible text on its row begins (objects beside
// each other may overlap in the design, and which are shown depends on the data); its text is
// then measured again for the narrower object.
void ReportLayout::endFittedTextsAtTheirNeighbours(QList<Item>& items) {
    for (Item& item : items) {
        QRectF& rect = item.object.rect;
        // Only fitted texts that are not rotated are narrowed.
        if (!item.object.fit || item.object.rotation != 0)
            continue;
        double right = rect.right();
        for (const Item& other : items) {
            const QRectF& o = other.object.rect;
            // Two objects share a row when they overlap vertically by more than Eps.
            const bool sameRow = o.top() < rect.bottom() - Eps && rect.top() < o.bottom() - Eps;
            // Only text objects whose left edge lies right of this one's left edge count, and the
            // nearest one wins. items holds visible objects only.
            if (&other != &item && other.object.kind == ObjectKind::Text && sameRow &&
                o.left() > rect.left() + Eps)
                right = qMin(right, o.left());
        }
        // The text is measured again only when the object actually became narrower.
        if (right < rect.right() - Eps) {
            rect.setRight(right);
            measureText(item);
        }
    }
}

// Sets the grown texts smaller, half a point at a time and not below MinGrowingTextSize,
// until no object ends below `limit` (band coordinates) or none can be made smaller.
void ReportLayout::fitAbove(QList<Item>& items, double limit) const {
    // The lowest final bottom of any item in band coordinates, or 0 for an empty band.
    const auto bottom = [&items] {
        double b = 0;
        for (const Item& item : items)
            b = qMax(b, item.finalRect().bottom());
        return b;
    };
    // Each pass shrinks every grown text by half a point, then lays the shifts out again.
    while (bottom() > limit + Eps) {
        bool smaller = false;
        for (Item& item : items) {
            FontSpec& font = item.object.font;
            // Skips objects without measured text, texts that did not grow, and texts already at
            // the minimum size.
            if (!item.text || item.growth <= Eps || font.size <= MinGrowingTextSize + Eps)
                continue;
            font.size = qMax(MinGrowingTextSize, font.size - 0.5);
            measureText(item);
            smaller = true;
        }
        // When nothing can shrink any more, the band is left as it is, even if it still ends below
        // the limit.
        if (!smaller)
            return;
        // Shifts are recomputed from scratch, because the growth they came from has changed.
        for (Item& item : items)
            item.shift = 0;
        shiftItems(items);
    }
}

// Pushes objects down below the ones that grew, in the order of their design tops.
void ReportLayout::shiftItems(QList<Item>& items) const {
    QList<Item*> order;
    for (Item& item : items)
        order << &item;
    // stable_sort keeps template order among objects with equal tops, so pushes go from top to
    // bottom.
    std::stable_sort(order.begin(), order.end(), [](const Item* a, const Item* b) {
        return a->object.rect.top() < b->object.rect.top();
    });
    for (qsizetype i = 0; i < order.size(); ++i) {
        Item& b = *order[i];
        const QRectF rb = b.object.rect;
        // Objects with ShiftMode::Never stay where they are designed.
        if (b.object.shift == ShiftMode::Never)
            continue;
        for (qsizetype j = 0; j < i; ++j) {
            const Item& a = *order[j];
            const QRectF ra = a.object.rect;
            // An object pushes b only when it ends at or above b's top, overlaps it horizontally,
            // and has itself grown or moved.
            const bool above = ra.bottom() <= rb.top() + Eps;
            const bool lined = ra.left() < rb.right() - Eps && rb.left() < ra.right() - Eps;
            if (!above || !lined || !a.changed())
                continue;
            // With a ending at 20, growth 5 (final bottom 25) and b's top at 22, Always pushes b
            // by 5, while the other mode pushes it only by 3, to clear a.
            const double push = b.object.shift == ShiftMode::Always
                                    ? a.shift + a.growth
                                    : a.finalRect().bottom() - rb.top();
            // The largest push from all objects above wins.
            b.shift = qMax(b.shift, push);
        }
    }
}

double ReportLayout::placeBand(const ReportBand& band, double y, const ReportObject* skip) {
    QList<Item> items;
    for (const ReportObject& obj : band.objects) {
        // skip is the flowing rich text, which flowRichText places slice by slice on its own.
        if (&obj == skip)
            continue;
        Item item = prepare(obj);
        // Visibility is checked after prepare, so beforePrint rules can hide an object.
        if (item.object.visible)
            items << std::move(item);
    }
    endFittedTextsAtTheirNeighbours(items);
    shiftItems(items);
    // Only the title shrinks its grown texts, so that it ends above the body bottom; the limit is
    // converted to band coordinates by subtracting y.
    if (band.kind == BandKind::Title)
        fitAbove(items, bodyBottom() - y);
    const QPointF offset(fTemplate.margins.left(), y);
    // Only data bands report growth; the other kinds return their design height.
    double used = band.height;
    for (const Item& item : items) {
        emitObject(item, offset);
        if (band.kind == BandKind::Data)
            used = qMax(used, item.finalRect().bottom());
    }
    return used;
}

void ReportLayout::emitObject(const Item& item, QPointF offset) {
    const ReportObject& obj = item.object;
    // Converts band coordinates to page coordinates: left margin plus the band's y.
    const QRectF rect = item.finalRect().translated(offset);
    QList<PageOp::Op>& ops = fResult.pages.last().ops;
    // Each placed object is recorded with the index of the last page, which is the page its ops go
    // to.
    fResult.placements.append({obj.name, int(fResult.pages.size()) - 1, rect});
    switch (obj.kind) {
    case ObjectKind::Text:
        // Ops are painted in list order, so the fill goes first and the text and frame are drawn
        // over it.
        if (obj.fill.isValid())
            ops.append(PageOp::Fill{box(rect), obj.fill});
        emitText(item, rect);
        emitFrame(obj.frame, rect);
        break;
    case ObjectKind::RichText:
        if (obj.fill.isValid())
            ops.append(PageOp::Fill{box(rect), obj.fill});
        ops.append(PageOp::RichText{obj.name, rect.topLeft(), rect.width(), item.document,
                                    TextBlock::LayoutDpi, 0, item.document->size().height()});
        emitFrame(obj.frame, rect);
        break;
    case ObjectKind::Shape: {
        const QPolygonF outline = obj.shape == ShapeKind::Diamond ? diamond(rect) : box(rect);
        if (obj.fill.isValid())
            ops.append(PageOp::Fill{outline, obj.fill});
        ops.append(PageOp::Stroke{outline, obj.pen, true});
        break;
    }
    case ObjectKind::Line:
        // A line runs from the rect's top-left to its bottom-right corner; a rect of height 0
        // gives a horizontal line.
        ops.append(PageOp::Stroke{QPolygonF({rect.topLeft(), rect.bottomRight()}), obj.pen});
        break;
    case ObjectKind::Barcode: {
        // A turned barcode is anchored at the rect's bottom-left and rotated there, and its bars
        // are built for the size before rotation.
        const bool turned = obj.rotation == 90;
        const QSizeF size = turned ? rect.size().transposed() : rect.size();
        ops.append(PageOp::Bars{obj.name, turned ? rect.bottomLeft() : rect.topLeft(), obj.rotation,
                                Ean13Symbol::bars(item.value, size, obj.name)});
        break;
    }
    case ObjectKind::Picture: {
        // The image is loaded from the evaluated path, and a path that does not load throws,
        // naming the object.
        QImage image(item.value);
        if (image.isNull())
            throw ReportError(u"%1: немає зображення %2"_s.arg(obj.name, item.value));
        ops.append(PageOp::Picture{rect, image});
        break;
    }
    }
}

void ReportLayout::emitText(const Item& item, const QRectF& rect) {
    const ReportObject& obj = item.object;
    const bool turned = obj.rotation == 90;
    const QSizeF frame = turned ? rect.size().transposed() : rect.size();
    const double area = frame.height() - 2 * GapY;
    const double free = area - item.text->height();
    const double dy = obj.vAlign == VAlign::Center   ? free / 2
                      : obj.vAlign == VAlign::Bottom ? free
                                                     : 0.0;
    PageOp::Text op{obj.name,     turned ? rect.bottomLeft() : rect.topLeft(),
                    obj.rotation, QRectF(QPointF(0, 0), frame),
                    obj.color,    {}};
    // Runs are copied, so the gap and alignment offsets do not change the item's measured text.
    for (PageOp::Glyphs glyphs : item.text->runs()) {
        glyphs.baseline += QPointF(GapX, GapY + dy);
        op.runs << glyphs;
    }
    // An empty text adds no op, but its fill and frame are still emitted.
    if (!op.runs.isEmpty())
        fResult.pages.last().ops.append(op);
}

void ReportLayout::emitFrame(const FrameSpec& frame, const QRectF& r) {
    QList<PageOp::Op>& ops = fResult.pages.last().ops;
    // Each enabled side becomes its own two-point stroke in the frame's pen.
    const auto side = [&](bool on, QPointF a, QPointF b) {
        if (on)
            ops.append(PageOp::Stroke{QPolygonF({a, b}), frame.pen});
    };
    side(frame.top, r.topLeft(), r.topRight());
    side(frame.right, r.topRight(), r.bottomRight());
    side(frame.bottom, r.bottomLeft(), r.bottomRight());
    side(frame.left, r.topLeft(), r.bottomLeft());
}

// Returns the first placement with that name, or nullptr when there is none; an object placed more
// than once, as on data rows, reports only its first place.
const PreparedReport::Placement* PreparedReport::placement(const QString& object) const {
    for (const Placement& p : placements)
        if (p.object == object)
            return &p;
    return nullptr;
}
