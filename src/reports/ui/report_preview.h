#pragma once

#include "reports/report_page.h"

#include <QDialog>
#include <memory>

class QAction;
class QLabel;
class QPrintPreviewWidget;
class QPageLayout;
class QPagedPaintDevice;
class QPainter;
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

public slots:
    // Prints every page on the default printer; a printer that cannot take the job is
    // reported through the message dialog.
    void print();
    void exportPdf();

private:
    // False when the device would not start a new page.
    bool paintPages(QPagedPaintDevice& device, QPainter& painter) const;
    void updatePageState();
    // Pages of the report's first page size, painted from the paper's corner.
    QPageLayout pageLayout() const;

    PreparedReport fReport;
    std::unique_ptr<QPrinter> fPreviewPrinter; // outlives the preview widget that paints on it
};
