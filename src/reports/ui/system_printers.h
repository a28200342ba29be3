#pragma once

#include "platform/printers.h"

class QPrinter;

// The print system's printers (CUPS through Qt's print support), installed by the program.
class SystemPrinters : public Printers {
public:
    QStringList installed() const override;
    QString defaultPrinter() const override;
    std::unique_ptr<QPagedPaintDevice> open(const QString& printer, const QString& docName,
                                            const QPageLayout& layout) override;

    // Sets a printer up as open() does.
    static void setUp(QPrinter& printer, const QString& docName, const QPageLayout& layout);
};
