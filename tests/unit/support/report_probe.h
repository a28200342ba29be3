#pragma once

#include "reports/report_page.h"

#include <QList>
#include <QRectF>
#include <QString>

// What a prepared report put on its pages, for tests: the text an object printed, its text
// operation and where it ended up.
namespace ReportProbe {

// The object's text runs joined, on one page (0-based) or on every page when `page` is -1.
QString textOf(const PreparedReport& report, const QString& object, int page = -1);
// The object's first text operation, or nullptr when it printed no text.
const PageOp::Text* textOp(const PreparedReport& report, const QString& object);
// The object's box in page millimetres (its first placement), or an empty rectangle.
QRectF rectOf(const PreparedReport& report, const QString& object);
// The boxes of an object on one page (a flowing rich text has one slice per page).
QList<QRectF> rectsOn(const PreparedReport& report, const QString& object, int page);

} // namespace ReportProbe
