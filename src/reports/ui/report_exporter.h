#pragma once

#include "reports/report_page.h"

class QWidget;

// Quick export of a prepared report to PDF: asks for the file with the save dialog, writes the
// protected document with a progress indication, then opens it with the system's PDF viewer
// (or names the saved file when no viewer can open it). A cancelled dialog writes and opens
// nothing; a failure is reported through the message dialog and leaves no partial file.
class ReportExporter {
public:
    // True when a file was written.
    static bool exportPdf(QWidget* parent, const PreparedReport& report);
};
