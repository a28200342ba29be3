/*
 * Answers tests' questions about a prepared report by name of object. Texts come from each page's
 * list of operation variants, keeping only the Text ones that carry that name. Boxes come from the
 * report's list of placements.
 */
#include "report_probe.h"

namespace ReportProbe {

QString textOf(const PreparedReport& report, const QString& object, int page) {
    QString text;
    for (qsizetype p = 0; p < report.pages.size(); ++p) {
        // Any negative page passes the test, so -1 collects from every page.
        if (page >= 0 && p != page)
            continue;
        for (const PageOp::Op& op : report.pages[p].ops)
            if (const auto* t = std::get_if<PageOp::Text>(&op); t && t->object == object)
                for (const PageOp::Glyphs& run : t->runs)
                    text += run.text;
    }
    return text;
}

const PageOp::Text* textOp(const PreparedReport& report, const QString& object) {
    for (const ReportPage& page : report.pages)
        for (const PageOp::Op& op : page.ops)
            if (const auto* t = std::get_if<PageOp::Text>(&op); t && t->object == object)
                return t;
    return nullptr;
}

QRectF rectOf(const PreparedReport& report, const QString& object) {
    const PreparedReport::Placement* p = report.placement(object);
    // A default QRectF, which is null, stands for an object that was never placed.
    return p ? p->rect : QRectF();
}

QList<QRectF> rectsOn(const PreparedReport& report, const QString& object, int page) {
    QList<QRectF> rects;
    for (const PreparedReport::Placement& p : report.placements)
        if (p.object == object && p.page == page)
            rects << p.rect;
    return rects;
}

} // namespace ReportProbe
