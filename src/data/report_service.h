#pragma once

#include <QString>

// The report operations the data module offers (preview, print and PDF export of the
// documents), implemented by the report layer and installed by the program at start-up.
class ReportService {
public:
    virtual ~ReportService() = default;
    // Shows the named report in the modal preview; `tag` selects the proposed PDF file name.
    virtual void showReport(const QString& reportName, int tag) = 0;
};
