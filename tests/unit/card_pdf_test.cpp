#include "reports/page_painter.h"
#include "reports/pdf_export.h"
#include "reports/report_engine.h"
#include "reports/report_error.h"
#include "support/card_data.h"
#include "support/pdf_text.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The exported card checked with independent PDF tools, not by its bytes.
namespace {

class CardPdf : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        report = ReportEngine::prepare(u"rptRegCard"_s, data.dm());
        path = dir.filePath(u"Картка.pdf"_s);
        PdfExport::save(PdfExport::protect(PdfExport::render(report)), path);
    }

    CardData data;
    QTemporaryDir dir;
    PreparedReport report;
    QString path;
};

} // namespace

// Each text object's words are found in the document inside the object's box; a text that
// wraps below a fixed box (a long label) may run on below it by its extra lines.
TEST_F(CardPdf, TextsAreInsideTheirObjects) {
    const QList<PdfWord> words = pdfWords(path);
    ASSERT_FALSE(words.isEmpty());
    int checked = 0;
    for (const PageOp::Op& op : report.pages[0].ops) {
        const auto* text = std::get_if<PageOp::Text>(&op);
        if (!text)
            continue;
        QRectF box = report.placement(text->object)->rect;
        double lastBaseline = 0;
        for (const PageOp::Glyphs& run : text->runs)
            lastBaseline = qMax(lastBaseline, run.baseline.y());
        box.setBottom(qMax(box.bottom(), box.top() + lastBaseline + 1.5));
        box.adjust(-0.5, -0.5, 0.5, 0.5);
        for (const PageOp::Glyphs& run : text->runs) {
            for (const QString& w : run.text.split(u' ', Qt::SkipEmptyParts)) {
                const bool found = std::any_of(words.begin(), words.end(), [&](const PdfWord& x) {
                    return x.text == w && box.contains(x.box);
                });
                EXPECT_TRUE(found) << text->object.toStdString() << ": " << w.toStdString();
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 100);
}

TEST_F(CardPdf, AllSymbolsDecodeToTheComposedValues) {
    const QString png = dir.filePath(u"card"_s);
    runProgram(u"pdftoppm"_s, {u"-r"_s, u"600"_s, u"-png"_s, u"-singlefile"_s, path, png});
    const QStringList decoded = runProgram(u"zbarimg"_s, {u"-q"_s, u"--raw"_s, png + u".png"_s})
                                    .split(u'\n', Qt::SkipEmptyParts);
    QStringList expected;
    for (const QString& v : data.dm().reportVariables)
        expected << QString(v).remove(u'\'');
    // zbar reports the two symbols of BarCode12 once.
    EXPECT_EQ(QSet<QString>(decoded.begin(), decoded.end()),
              QSet<QString>(expected.begin(), expected.end()));
}

// Each of the six symbols, drawn alone from the page's operations, decodes to its value.
TEST_F(CardPdf, EachSymbolDecodesOnItsOwnIncludingTheTurnedOne) {
    const QHash<QString, QString> symbols = {
        {u"BarCode1"_s, u"BarCode12"_s}, {u"BarCode7"_s, u"BarCode12"_s},
        {u"BarCode2"_s, u"BarCode13"_s}, {u"BarCode3"_s, u"BarCode15"_s},
        {u"BarCode5"_s, u"BarCode19"_s}, {u"BarCode6"_s, u"BarCode17"_s}};
    for (auto it = symbols.begin(); it != symbols.end(); ++it) {
        ReportPage alone{report.pages[0].size, {}};
        for (const PageOp::Op& op : report.pages[0].ops)
            if (const auto* b = std::get_if<PageOp::Bars>(&op); b && b->object == it.key())
                alone.ops << op;
        ASSERT_EQ(alone.ops.size(), 1) << it.key().toStdString();
        QImage image(4961, 7016, QImage::Format_Grayscale8); // A4 at 600 dpi
        image.setDotsPerMeterX(23622);
        image.setDotsPerMeterY(23622);
        image.fill(Qt::white);
        QPainter painter(&image);
        PagePainter::paint(alone, painter);
        painter.end();
        const QString png = dir.filePath(it.key() + u".png"_s);
        ASSERT_TRUE(image.save(png));
        EXPECT_EQ(runProgram(u"zbarimg"_s, {u"-q"_s, u"--raw"_s, png}).trimmed(),
                  QString(data.dm().reportVariables.value(it.value())).remove(u'\''))
            << it.key().toStdString();
    }
}

TEST_F(CardPdf, ProtectedForPrintingOnlyWithAnEmptyUserPassword) {
    const QString encryption = runProgram(u"qpdf"_s, {u"--show-encryption"_s, path});
    for (const QString& line :
         {u"R = 6"_s, u"User password = \n"_s, u"extract for accessibility: allowed"_s,
          u"extract for any purpose: not allowed"_s, u"print high resolution: allowed"_s,
          u"modify document assembly: not allowed"_s, u"modify forms: not allowed"_s,
          u"modify annotations: not allowed"_s, u"modify other: not allowed"_s,
          u"file encryption method: AESv3"_s})
        EXPECT_TRUE(encryption.contains(line)) << line.toStdString() << "\n"
                                               << encryption.toStdString();
    const QString info = runProgram(u"pdfinfo"_s, {path});
    EXPECT_TRUE(info.contains(
        u"Encrypted:       yes (print:yes copy:no change:no addNotes:no algorithm:AES-256)"_s))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(u"Pages:\\s+1\\n"_s)));
    EXPECT_TRUE(info.contains(u"595 x 842 pts (A4)"_s));
}

TEST_F(CardPdf, CatalogCarriesTheViewerPreferences) {
    const QJsonObject json =
        QJsonDocument::fromJson(
            runProgram(u"qpdf"_s, {u"--json=2"_s, u"--json-key=qpdf"_s, path}).toUtf8())
            .object();
    const QJsonObject objects = json[u"qpdf"].toArray()[1].toObject();
    const QString root = objects[u"trailer"][u"value"][u"/Root"].toString();
    const QJsonObject prefs = objects[u"obj:"_s + root][u"value"][u"/ViewerPreferences"].toObject();
    EXPECT_TRUE(prefs[u"/HideToolbar"].toBool());
    EXPECT_TRUE(prefs[u"/HideMenubar"].toBool());
    EXPECT_TRUE(prefs[u"/HideWindowUI"].toBool());
    EXPECT_EQ(prefs[u"/FitWindow"], QJsonValue(false));
    EXPECT_EQ(prefs[u"/CenterWindow"], QJsonValue(false));
    EXPECT_EQ(prefs[u"/PrintScaling"].toString(), u"/None");
}

TEST_F(CardPdf, EveryFontIsEmbedded) {
    const QStringList lines = runProgram(u"pdffonts"_s, {path}).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 2);
    for (const QString& line : lines.mid(2)) {
        const QStringList cols = line.split(u' ', Qt::SkipEmptyParts);
        ASSERT_GE(cols.size(), 7) << line.toStdString();
        EXPECT_EQ(cols[cols.size() - 5], u"yes") << line.toStdString(); // the "emb" column
    }
}

TEST_F(CardPdf, SavingReplacesAnExistingFileAndAFailureLeavesNothing) {
    const QString target = dir.filePath(u"old.pdf"_s);
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older document");
    old.close();
    PdfExport::save("%PDF-new", target);
    QFile again(target);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("%PDF-new"));

    const QString missing = dir.filePath(u"no-such-folder/Картка.pdf"_s);
    EXPECT_THROW(PdfExport::save("%PDF-new", missing), ReportError);
    EXPECT_FALSE(QFile::exists(missing));
}
