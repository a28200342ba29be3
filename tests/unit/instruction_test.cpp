/*
 * Renders the instruction report the way the program does, through ReportEngine::prepare,
 * PdfExport::render and PdfExport::save, then inspects the written PDF from outside: pdfinfo gives
 * the page count and pdfWords gives each word's box. The wording is checked against the rich-text
 * document inside the prepared page. The order check therefore sees the text as laid out, not as
 * extracted from the PDF.
 */
#include "reports/pdf_export.h"
#include "reports/report_engine.h"
#include "support/card_data.h"
#include "support/pdf_text.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The filling-in instruction: its fixed text in order on one page inside its margins
// (left 25, right 10, top 20, bottom 20 mm), under a file name of its own.
TEST(Instruction, FixedTextOnOnePageInsideTheMargins) {
    CardData data;
    const PreparedReport report = ReportEngine::prepare(u"rptInstruction"_s, data.dm());
    ASSERT_EQ(report.pages.size(), 1);
    EXPECT_EQ(ReportEngine::proposedFileName(report.tag), u"Інструкція.pdf");

    QTemporaryDir dir;
    const QString path = dir.filePath(u"Інструкція.pdf"_s);
    PdfExport::save(PdfExport::render(report), path);
    EXPECT_TRUE(runProgram(u"pdfinfo"_s, {path}).contains(QRegularExpression(u"Pages:\\s+1\\n"_s)));
    const QList<PdfWord> words = pdfWords(path);
    ASSERT_FALSE(words.isEmpty());
    // In the same units as the word boxes: x runs 25 to 200 and y runs 20 to 277, so with the 10
    // and 20 mm margins the page is 210 by 297. Each box may overrun by half a millimetre.
    const QRectF area(25.0, 20.0, 175.0, 257.0);
    for (const PdfWord& w : words)
        EXPECT_TRUE(area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.box)) << w.text.toStdString();

    QString layout; // the text as laid out, with its spaces
    // Only the last rich-text op on the page survives this loop, because each match overwrites the
    // one before.
    for (const PageOp::Op& op : report.pages[0].ops)
        if (const auto* r = std::get_if<PageOp::RichText>(&op))
            layout = r->document->toPlainText();
    // Search start: each piece must appear after the end of the previous match. A missing piece
    // leaves it unchanged, so the later pieces are still checked.
    qsizetype at = 0;
    for (const QString& piece :
         {u"Інструкція щодо заповнення заяви-реєстраційної картки"_s,
          u"Оформлення заяви-реєстраційної картки здійснюється українською мовою"_s,
          u"Уважно перевірте дані, зазначені Вами у бланку заяви-реєстраційної картки."_s,
          u"Прошу зареєструвати мене для участі в ОРМІС 2012 року."_s,
          u"Погоджуюся на внесення моїх персональних даних до бази даних абітурієнтів"_s,
          u"Зазначте у відповідних місцях дату написання заяви та поставте особистий підпис."_s,
          u"прізвище, ім’я, по батькові;"_s,
          u"Наклейте дві власні фотокартки для документів розміром 3х4 см."_s,
          u"Важливо! Номери заяви-реєстраційної картки та Контрольно-інформаційного листа до "
          u"заяви-реєстраційної картки мають бути однаковими"_s,
          u"Оформивши заяву-реєстраційну картку, продовжте  роботу з програмою"_s}) {
        const qsizetype found = layout.indexOf(piece, at);
        EXPECT_GE(found, 0) << "missing or out of order: " << piece.toStdString();
        if (found >= 0)
            at = found + piece.size();
    }
    EXPECT_EQ(layout.mid(at).trimmed(), QString()); // the closing line ends the text
}
