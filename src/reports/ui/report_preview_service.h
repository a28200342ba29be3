#pragma once

#include "data/report_service.h"

// The report service the program installs in the data module: prepares a report from the
// data module and shows it in the modal preview; a report that cannot be prepared is
// reported through the message dialog.
class ReportPreviewService : public ReportService {
public:
    bool showReport(const QString& reportName, int tag) override;
};
