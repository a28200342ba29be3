#pragma once

#include "report_template.h"

#include <QHash>
#include <functional>

class TDM;

// The small rules a report runs while it is prepared, registered by report name:
// at the start (before anything is laid out), before one object prints (it may change the
// object's template text or visibility) and before the page header of each page.
struct ReportRules {
    std::function<void(ReportTemplate&, const TDM&)> onStartReport;
    QHash<QString, std::function<void(ReportObject&, const TDM&)>> beforePrint;
    std::function<void(ReportBand& pageHeader, int page, const TDM&)> beforePageHeader;

    // The rules of a report; none for a report that has none.
    static ReportRules forReport(const QString& reportName);
    // Lets another layer add the rules of its reports.
    static void registerReport(const QString& reportName, ReportRules rules);
};
