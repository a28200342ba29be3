#pragma once

#include "reports/report_page.h"

#include <QDialog>
#include <memory>

class QAction;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;

// The modal preview of a prepared report: the pages at 100 %, page navigation when there is
// more than one, and only two commands: print on the system's default printer (disabled,
// saying why, when no printer is installed) and quick export to a protected PDF. Nothing in
// the preview can be edited.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreview(PreparedReport report, QWidget* parent = nullptr);
    ~ReportPreview() override;

    // Shows the report modally; returns when the window closes.
    static void execute(PreparedReport report, QWidget* parent = nullptr);

    QAction* actPrint;
    QAction* actExportPdf;
    QAction* actPriorPage;
    QAction* actNextPage;
    QLabel* lblPage;
    QPrintPreviewWidget* previewWidget;

    // Prints every page on the printer (the default one unless a test gives another).
    void printOn(QPrinter& printer) const;

public slots:
    void print();
    void exportPdf();

private:
    void paintPages(QPrinter* printer) const;
    void updatePageState();
    static void preparePrinter(QPrinter& printer, const ReportPage& first);

    PreparedReport fReport;
    std::unique_ptr<QPrinter> fPreviewPrinter; // outlives the preview widget that paints on it
};
