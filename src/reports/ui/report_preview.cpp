/*
 * Shows a prepared report in a modal dialog built around QPrintPreviewWidget, which paints through
 * a private PDF-format QPrinter, and offers printing on the default printer and PDF export. The
 * preview printer and real printers are both set up by SystemPrinters::setUp with the layout of
 * the report's first page, and both paint through paintPages, so screen and paper share one
 * drawing path. The page arrows, label and separator follow the preview through updatePageState
 * after each change.
 */
#include "report_preview.h"

#include "platform/printers.h"
#include "report_exporter.h"
#include "reports/page_painter.h"
#include "system_printers.h"
#include "ui/accessible_names.h"
#include "ui/frm_doalog.h"
#include "ui/toolbar_keys.h"

#include <QAction>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

ReportPreview::ReportPreview(PreparedReport report, QWidget* parent)
    : QDialog(parent), fReport(std::move(report)),
      fPreviewPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(u"ReportPreview"_s);
    setWindowTitle(u"Попередній перегляд"_s);
    setModal(true);

    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(u"tbPreview"_s);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // addAction connects each button straight to its slot.
    actPrint = toolbar->addAction(u"Друк"_s, this, &ReportPreview::print);
    actPrint->setObjectName(u"actPrint"_s);
    actExportPdf = toolbar->addAction(u"Експорт у PDF"_s, this, &ReportPreview::exportPdf);
    actExportPdf->setObjectName(u"actExportPdf"_s);
    actExportPdf->setToolTip(u"Зберегти документ у файлі PDF"_s);
    // The keyboard reaches both commands by their keys, and every button by Tab.
    actPrint->setShortcut(QKeySequence::Print);
    actExportPdf->setShortcut(QKeySequence::Save);
    actPageSeparator = toolbar->addSeparator();
    actPriorPage = toolbar->addAction(u"◀"_s);
    actPriorPage->setObjectName(u"actPriorPage"_s);
    actPriorPage->setToolTip(u"Попередня сторінка"_s);
    lblPage = new QLabel(toolbar);
    lblPage->setObjectName(u"lblPage"_s);
    // A widget on a toolbar is shown and hidden through its action, never by itself.
    actPageLabel = toolbar->addWidget(lblPage);
    actPageLabel->setObjectName(u"actPageLabel"_s);
    actNextPage = toolbar->addAction(u"▶"_s);
    actNextPage->setObjectName(u"actNextPage"_s);
    actNextPage->setToolTip(u"Наступна сторінка"_s);
    ReachToolBarByTab(toolbar);

    // The printer check runs once, when the dialog is built; the tooltip says why the command is
    // disabled.
    if (Printers::current().installed().isEmpty()) {
        actPrint->setEnabled(false);
        actPrint->setToolTip(u"Друк неможливий: у системі не встановлено жодного принтера"_s);
    } else {
        actPrint->setToolTip(u"Друкувати на принтері за замовчуванням"_s);
    }

    // The preview paints into a PDF-format printer so it never depends on a print queue.
    fPreviewPrinter->setOutputFormat(QPrinter::PdfFormat);
    // The same set-up as a real printer (page size, orientation, full page, zero margins) makes
    // the preview pages match the printed ones.
    SystemPrinters::setUp(*fPreviewPrinter, fReport.name, pageLayout());
    // The widget paints on the printer but does not own it; fPreviewPrinter keeps it alive.
    previewWidget = new QPrintPreviewWidget(fPreviewPrinter.get(), this);
    previewWidget->setObjectName(u"previewWidget"_s);
    // The pages' view takes the focus: a screen reader names it after the window.
    for (QGraphicsView* pages : previewWidget->findChildren<QGraphicsView*>())
        AccessibleNames::name(pages, windowTitle());
    // The page arrows speak their hints, not the arrows' character names.
    for (QAction* arrow : {actPriorPage, actNextPage})
        AccessibleNames::name(toolbar->widgetForAction(arrow), arrow->toolTip());
    // Each repaint of the preview draws every page again through paintPages, the same path print()
    // uses.
    connect(previewWidget, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        QPainter painter(printer);
        paintPages(*printer, painter);
    });
    connect(previewWidget, &QPrintPreviewWidget::previewChanged, this,
            &ReportPreview::updatePageState);
    // The page label and the arrows are refreshed right after the move.
    connect(actPriorPage, &QAction::triggered, this, [this] {
        previewWidget->setCurrentPage(previewWidget->currentPage() - 1);
        updatePageState();
    });
    connect(actNextPage, &QAction::triggered, this, [this] {
        previewWidget->setCurrentPage(previewWidget->currentPage() + 1);
        updatePageState();
    });
    // A single page at zoom factor 1.0 shows the pages at 100 %.
    previewWidget->setViewMode(QPrintPreviewWidget::SinglePageView);
    previewWidget->setZoomMode(QPrintPreviewWidget::CustomZoom);
    previewWidget->setZoomFactor(1.0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(previewWidget, 1);
    previewWidget->updatePreview();
    // The first page state is read after the preview has been asked to render, so the navigation
    // matches the page count.
    updatePageState();
    fitToScreen();
}

ReportPreview::~ReportPreview() {
    // Members are destroyed before QDialog deletes its children, so without this the printer would
    // be freed while the preview widget that paints on it still exists.
    delete previewWidget;
}

void ReportPreview::execute(PreparedReport report, QWidget* parent) {
    // exec() blocks until the window closes; the dialog lives on the stack and owns the moved
    // report.
    ReportPreview preview(std::move(report), parent);
    preview.exec();
}

QPageLayout ReportPreview::pageLayout() const {
    // An empty report falls back to A4 portrait so the printers still get a valid page size.
    const QSizeF size = fReport.pages.isEmpty() ? QSizeF(210, 297) : fReport.pages.first().size;
    // FuzzyMatch lets a size close to a standard one take that name; a 297 x 210 mm page gives
    // Landscape.
    return QPageLayout(QPageSize(size, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       size.width() > size.height() ? QPageLayout::Landscape
                                                    : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

bool ReportPreview::paintPages(QPagedPaintDevice& device, QPainter& painter) const {
    for (qsizetype i = 0; i < fReport.pages.size(); ++i) {
        // The first page is already open once painting begins, so only later pages call newPage;
        // the first refusal stops painting.
        if (i > 0 && !device.newPage())
            return false;
        PagePainter::paint(fReport.pages[i], painter);
    }
    return true;
}

QRect ReportPreview::fittedGeometry(const QRect& available, const QMargins& frame) {
    const QRect room = available.marginsRemoved(frame);
    // Each side is bounded on its own: a 1366 x 768 screen with the default frame leaves room 1350
    // x 728, so the window becomes 900 x 728, centred in that room.
    QRect geometry(QPoint(), PreferredSize.boundedTo(room.size()));
    geometry.moveCenter(room.center());
    return geometry;
}

void ReportPreview::fitToScreen() {
    // The parent's screen keeps the preview on the monitor of the window that opened it.
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all the window only takes its preferred size.
    if (!screen) {
        resize(PreferredSize);
        return;
    }
    setGeometry(fittedGeometry(screen->availableGeometry(), WindowFrame));
}

void ReportPreview::print() {
    Printers& printers = Printers::current();
    const QString printer = printers.defaultPrinter();
    // With no printer name or no pages the command returns without a message.
    if (printer.isEmpty() || fReport.pages.isEmpty())
        return;
    const std::unique_ptr<QPagedPaintDevice> device =
        printers.open(printer, fReport.name, pageLayout());
    QPainter painter;
    QString reason;
    // The first failing step, from finding the printer to finishing the job, decides the reason
    // shown.
    if (!device) {
        reason = u"принтер не знайдено в системі"_s;
    } else if (!painter.begin(device.get())) {
        reason = u"принтер не прийняв завдання"_s;
    } else {
        const bool painted = paintPages(*device, painter);
        // end() runs even when painting stopped, so the job is closed either way; either failure
        // reports an incomplete document.
        if (!painter.end() || !painted)
            reason = u"принтер не прийняв документ повністю"_s;
    }
    if (!reason.isEmpty())
        ErrorDlg(u"Не вдалося надрукувати документ на принтері «%1»:\r%2."_s.arg(printer, reason));
}

void ReportPreview::exportPdf() {
    // The result is not needed here: the preview stays open whether or not a file was written.
    ReportExporter::exportPdf(this, fReport);
}

void ReportPreview::updatePageState() {
    const int count = previewWidget->pageCount();
    const int current = previewWidget->currentPage();
    // The navigation is shown only for more than one page.
    const bool several = count > 1;
    actPageSeparator->setVisible(several);
    actPriorPage->setVisible(several);
    actNextPage->setVisible(several);
    actPageLabel->setVisible(several);
    // Preview pages count from 1: on page 1 of 3 the back arrow is disabled and the forward one
    // enabled.
    actPriorPage->setEnabled(current > 1);
    actNextPage->setEnabled(current < count);
    lblPage->setText(u" Сторінка %1 з %2 "_s.arg(current).arg(count));
}
