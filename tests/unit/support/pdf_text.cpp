/*
 * Gets word boxes from a PDF by running pdftotext -bbox and scanning its output with one pattern
 * that matches both page starts and word elements. Each page start advances the page counter, each
 * word is stored with that page, and coordinates are converted from points to millimetres.
 */
#include "pdf_text.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

QString runProgram(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // The program gets 60 seconds. If it hangs or crashes, the test records a non-fatal failure,
    // and whatever output was read is still returned.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        ADD_FAILURE() << program.toStdString() << " did not finish";
    return QString::fromUtf8(p.readAllStandardOutput());
}

QList<PdfWord> pdfWords(const QString& pdf) {
    static const QRegularExpression item(
        uR"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"_s);
    QList<PdfWord> words;
    // Millimetres per point: 25.4 mm per inch over 72 points per inch, so an xMin of 72 becomes
    // 25.4 mm.
    const double mm = 25.4 / 72;
    // Starts at -1 so that the first page marker makes it 0.
    int page = -1;
    for (auto it = item.globalMatch(runProgram(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s}));
         it.hasNext();) {
        const auto m = it.next();
        if (m.captured().startsWith(u"<page")) {
            ++page;
            continue;
        }
        const QPointF a(m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm);
        const QPointF b(m.captured(3).toDouble() * mm, m.captured(4).toDouble() * mm);
        QString text = m.captured(5);
        text.replace(u"&lt;"_s, u"<"_s).replace(u"&gt;"_s, u">"_s).replace(u"&apos;"_s, u"'"_s);
        // The &amp; entity is replaced last, so "&amp;lt;" becomes "&lt;" and not "<".
        text.replace(u"&quot;"_s, u"\""_s).replace(u"&amp;"_s, u"&"_s);
        words.append({text, QRectF(a, b), page});
    }
    return words;
}
