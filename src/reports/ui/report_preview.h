#pragma once

#include "reports/report_page.h"

#include <QDialog>
#include <QMargins>
#include <QRect>
#include <QSize>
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

    // The window's size when the screen has room for it.
    static constexpr QSize PreferredSize{900, 1000};
    // What a window manager's frame usually takes around the client area: sides, title bar.
    static constexpr QMargins WindowFrame{8, 32, 8, 8};
    // The client area on a screen of `available` geometry: the preferred size where it fits
    // with its frame, else as large as fits, centred, so that the title bar and the toolbar
    // under it stay on the screen.
    static QRect fittedGeometry(const QRect& available, const QMargins& frame);

    QAction* actPrint;
    QAction* actExportPdf;
    QAction* actPageSeparator; // before the page commands, shown with them
    QAction* actPriorPage;
    QAction* actNextPage;
    QAction* actPageLabel; // holds lblPage on the toolbar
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
    void fitToScreen();
    // Pages of the report's first page size, painted from the paper's corner.
    QPageLayout pageLayout() const;

    PreparedReport fReport;
    std::unique_ptr<QPrinter> fPreviewPrinter; // outlives the preview widget that paints on it
};
