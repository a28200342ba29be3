#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

// Reading produced PDF files with the independent command-line tools.

// Runs a program and returns its standard output; a program that does not finish fails the
// running test.
QString runProgram(const QString& program, const QStringList& args);

// One word of a page's text layer and its box in millimetres from the page's top-left corner.
struct PdfWord {
    QString text;
    QRectF box;
    int page = 0; // from 0
};

// The words of every page, as `pdftotext -bbox` reads them.
QList<PdfWord> pdfWords(const QString& pdf);
