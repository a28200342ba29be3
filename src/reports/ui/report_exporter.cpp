/*
 * Asks PdfSaveDialog for a path, renders the report to PDF under a window-modal progress bar,
 * protects and saves it, then opens it in the system viewer or names the file.
 */
#include "report_exporter.h"

#include "pdf_save_dialog.h"
#include "platform/file_viewer.h"
#include "reports/pdf_export.h"
#include "reports/report_error.h"
#include "ui/frm_doalog.h"

#include <QApplication>
#include <QDir>
#include <QProgressDialog>

using namespace Qt::StringLiterals;

bool ReportExporter::exportPdf(QWidget* parent, const PreparedReport& report) {
    const QString path = PdfSaveDialog::ask(parent, report.tag);
    if (path.isEmpty())
        return false;
    // The maximum is pages + 1: the extra step is the protect-and-save work, and it is reached
    // only after saving succeeds.
    QProgressDialog progress(u"Збереження документа у форматі PDF…"_s, QString(), 0,
                             int(report.pages.size()) + 1, parent);
    progress.setObjectName(u"ExportProgress"_s);
    progress.setWindowTitle(u"Експорт у PDF"_s);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setValue(0);
    try {
        const QByteArray pdf = PdfExport::render(report, [&](int page, int) {
            progress.setValue(page);
            // Excluding user input keeps the bar repainting without letting the user act on the
            // windows while pages render.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        PdfExport::save(PdfExport::protect(pdf), path);
    } catch (const ReportError& e) {
        // Only ReportError is caught; the progress bar is closed first so the error dialog is not
        // left behind it.
        progress.close();
        ErrorDlg(e.message());
        return false;
    }
    progress.setValue(progress.maximum());
    if (!FileViewer::open(path))
        InfoDlg(u"Документ збережено у файлі\r%1"_s.arg(QDir::toNativeSeparators(path)));
    return true;
}
