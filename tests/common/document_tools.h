#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The independent document readers the tests check PDFs with (pdftotext, pdftoppm, zbarimg,
// qpdf).

// What the program wrote to its standard output, as UTF-8 text; waits up to two minutes.
inline QString toolOutput(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(120000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Words of a PDF's text layer in reading order, joined by single spaces.
inline QString pdfText(const QString& pdf) {
    return toolOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified();
}
