/*
 * Wraps Qt's printer information for the installed printers and opens a high-resolution QPrinter
 * for a named one, set up to paint the full page at the report's size.
 */
#include "system_printers.h"

#include <QPrinter>
#include <QPrinterInfo>

QStringList SystemPrinters::installed() const {
    return QPrinterInfo::availablePrinterNames();
}

QString SystemPrinters::defaultPrinter() const {
    const QString name = QPrinterInfo::defaultPrinterName();
    // Without a system default the first installed printer is used; value(0) gives an empty name
    // when none exist.
    return name.isEmpty() ? installed().value(0) : name;
}

std::unique_ptr<QPagedPaintDevice>
SystemPrinters::open(const QString& printer, const QString& docName, const QPageLayout& layout) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    // An unknown name yields null, which the preview reports as a printer not found.
    if (info.isNull())
        return nullptr;
    auto device = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    setUp(*device, docName, layout);
    return device;
}

void SystemPrinters::setUp(QPrinter& printer, const QString& docName, const QPageLayout& layout) {
    printer.setDocName(docName);
    // Full page with zero margins puts the painter's origin at the paper's corner.
    printer.setFullPage(true);
    printer.setPageSize(layout.pageSize());
    printer.setPageOrientation(layout.orientation());
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}
