/*
 * Prepares the named report from the data module and shows it in the modal preview over the active
 * window.
 */
#include "report_preview_service.h"

#include "data/data_error.h"
#include "data/tdm.h"
#include "report_preview.h"
#include "reports/report_engine.h"
#include "ui/frm_doalog.h"

#include <QApplication>

bool ReportPreviewService::showReport(const QString& reportName, int tag) {
    PreparedReport report;
    try {
        report = ReportEngine::prepare(reportName, *DM);
    } catch (const DataError& e) {
        ErrorDlg(e.message());
        return false;
    }
    report.tag = tag;
    ReportPreview::execute(std::move(report), QApplication::activeWindow());
    return true;
}
