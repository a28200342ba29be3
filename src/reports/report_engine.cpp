#include "report_engine.h"

#include "report_layout.h"

using namespace Qt::StringLiterals;

PreparedReport ReportEngine::prepare(const QString& reportName, const TDM& dm) {
    return ReportLayout(ReportTemplate::load(reportName), dm, ReportRules::forReport(reportName))
        .run();
}

QString ReportEngine::proposedFileName(int tag) {
    switch (tag) {
    case 0:
        return u"Картка.pdf"_s;
    case 1:
        return u"Опис.pdf"_s;
    case 2: // the instruction: a name of its own, so that saving the sheet cannot replace it
        return u"Інструкція.pdf"_s;
    case 11:
        return u"Положення про ОРМІС 2012.pdf"_s;
    case 12:
        return u"Перелік захворювань.pdf"_s;
    case 13:
        return u"Довідка.pdf"_s;
    default:
        return {};
    }
}
