#pragma once

#include "report_expressions.h"
#include "report_page.h"
#include "report_rules.h"
#include "report_template.h"

class TDM;

// Lays a report out once into pages of drawing operations:
// - the title band prints once at the top of the printable area of page 1;
// - the page header prints at the top of every page (after the title on page 1), the page
//   footer at the bottom of every page;
// - a data band prints once per row of its dataset (an empty dataset prints nothing); a
//   band holding a growing rich text continues it over as many pages as it needs.
// Objects that grow with their content push the objects below them down; a title band keeps
// its height, and when its grown content would reach into the page footer its growing texts
// are set smaller, down to MinGrowingTextSize, until it fits (nothing is cut). A fitted text
// ends where the next text on its row begins and is set smaller, down to the same size, until
// it needs no wrapping; what still does not fit wraps (and grows, if it may). Throws
// ReportError for data the template cannot show.
class ReportLayout {
public:
    ReportLayout(ReportTemplate report, const TDM& dm, ReportRules rules);
    PreparedReport run();

    // Inner gaps of text objects between their box and their text, in millimetres.
    static constexpr double GapX = 2 * 25.4 / 96;
    static constexpr double GapY = 1 * 25.4 / 96;
    // The smallest size, in points, a growing text of a title band is set in to keep the
    // band's content above the page footer.
    static constexpr double MinGrowingTextSize = 7.0;

private:
    struct Item;

    void newPage();
    double bodyTop() const;
    double bodyBottom() const;
    // Places a band's objects with its top at page y; returns the height it used.
    double placeBand(const ReportBand& band, double y, const ReportObject* skip = nullptr);
    void placeDataBand(const ReportBand& band);
    void placeDataRow(const ReportBand& band);
    void flowRichText(const ReportBand& band, const ReportObject& object);
    void placePageFooters();

    Item prepare(const ReportObject& object) const;
    static void measureText(Item& item);
    static void endFittedTextsAtTheirNeighbours(QList<Item>& items);
    void shiftItems(QList<Item>& items) const;
    void fitAbove(QList<Item>& items, double limit) const;
    void emitObject(const Item& item, QPointF offset);
    void emitText(const Item& item, const QRectF& box);
    void emitFrame(const FrameSpec& frame, const QRectF& box);

    ReportTemplate fTemplate;
    const TDM& fDM;
    ReportRules fRules;
    ReportExpressions fExpressions;
    PreparedReport fResult;
    double fY = 0; // page y of the next band
};
