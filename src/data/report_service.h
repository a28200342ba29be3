#pragma once

#include <QString>

// The report operations the data module offers (preview, print and PDF export of the
// documents), implemented by the report layer and installed by the program at start-up.
class ReportService {
public:
    virtual ~ReportService() = default;
    // Prepares the named report afresh from the data module and shows it in the modal preview,
    // from which it is printed or exported; `tag` selects the proposed PDF file name. Returns
    // when the preview closes: false when the report could not be prepared (the message
    // dialog has said why and nothing was shown), so a print run stops there.
    virtual bool showReport(const QString& reportName, int tag) = 0;
};
