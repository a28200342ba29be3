#pragma once

#include "platform/printers.h"

#include <QDir>
#include <QPdfWriter>

// Printers for a test, installed for the object's lifetime: a fixed list whose first printer
// is the default one. With a folder, each printer prints into the PDF file
// "<folder>/<printer>.pdf", so a folder that does not exist gives printers whose jobs never
// start; without one no printer takes a job.
class TestPrinters : public Printers {
public:
    explicit TestPrinters(QStringList names, QString folder = {})
        : fNames(std::move(names)), fFolder(std::move(folder)) {}

    QStringList installed() const override { return fNames; }
    QString defaultPrinter() const override { return fNames.value(0); }
    std::unique_ptr<QPagedPaintDevice> open(const QString& printer, const QString& docName,
                                            const QPageLayout& layout) override {
        if (fFolder.isEmpty() || !fNames.contains(printer))
            return nullptr;
        auto writer =
            std::make_unique<QPdfWriter>(QDir(fFolder).filePath(printer + QStringLiteral(".pdf")));
        writer->setTitle(docName);
        writer->setPageLayout(layout);
        return writer;
    }

private:
    QStringList fNames;
    QString fFolder;
    Printers::Scope fInstalled{*this};
};
