#pragma once

#include "report_page.h"

class QPainter;

// The one paint path of the reports: draws a laid-out page on any painter whose origin is the
// page's top-left corner (a QPrinter in full-page mode, a QPdfWriter without margins, a QImage),
// at the device's logical resolution.
class PagePainter {
public:
    static void paint(const ReportPage& page, QPainter& painter);
};
