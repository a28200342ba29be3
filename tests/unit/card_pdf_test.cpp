#include "reports/page_painter.h"
#include "reports/pdf_export.h"
#include "reports/report_engine.h"
#include "reports/report_error.h"
#include "reports/report_template.h"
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

// The applicants the card is exported for.
enum class Card { Plain, Conditions, LongestTexts };

// Whether the document shows the word `w` inside `box`. Words of neighbouring objects that
// touch come out of pdftotext as one word ("умовНомер"): a word it begins is placed by the
// merged word's left edge, a word it ends by its right edge, and both by its line.
bool shownInside(const PdfWord& x, const QString& w, const QRectF& box) {
    const bool line = x.box.top() >= box.top() && x.box.bottom() <= box.bottom();
    if (x.text == w)
        return line && box.contains(x.box);
    if (x.text.startsWith(w))
        return line && x.box.left() >= box.left() && x.box.left() < box.right();
    if (x.text.endsWith(w))
        return line && x.box.right() <= box.right() && x.box.right() > box.left();
    return false;
}

class CardPdf : public testing::Test {
protected:
    virtual Card card() const { return Card::Plain; }

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        if (card() == Card::Conditions) {
            data.setField(u"Umovi"_s, 9);
            data.setField(u"ConclusionNum"_s, u"254"_s);
            data.setField(u"ConclusionDate"_s, QDate(2012, 2, 14));
            data.dm().mdUmovi->locate(u"UMID", 9);
        } else if (card() == Card::LongestTexts) {
            data.setLongestTexts();
        }
        report = ReportEngine::prepare(u"rptRegCard"_s, data.dm());
        path = dir.filePath(u"Картка.pdf"_s);
        PdfExport::save(PdfExport::protect(PdfExport::render(report)), path);
    }

    CardData data;
    QTemporaryDir dir;
    PreparedReport report;
    QString path;
};

class CardPdfOf : public CardPdf, public testing::WithParamInterface<Card> {
protected:
    Card card() const override { return GetParam(); }
};

// Symbol objects and the variables whose values they carry.
const QHash<QString, QString> symbols = {
    {u"BarCode1"_s, u"BarCode12"_s}, {u"BarCode7"_s, u"BarCode12"_s},
    {u"BarCode2"_s, u"BarCode13"_s}, {u"BarCode3"_s, u"BarCode15"_s},
    {u"BarCode5"_s, u"BarCode19"_s}, {u"BarCode6"_s, u"BarCode17"_s}};

// Where the template puts each object on the page: the card band at the top margin, the
// footer at the bottom of the page, both at the left margin. The footer band itself is there
// too, under its name: nothing of the card band may reach into it.
QHash<QString, QRectF> designRects() {
    const ReportTemplate card = ReportTemplate::load(u"rptRegCard"_s);
    QHash<QString, QRectF> rects;
    for (const ReportBand& band : card.bands) {
        const bool footer = band.kind == BandKind::PageFooter;
        const double top = footer ? 297.0 - 5.0 - band.height : 4.0;
        for (const ReportObject& object : band.objects)
            rects.insert(object.name, object.rect.translated(5.0, top));
        if (footer)
            rects.insert(band.name, QRectF(5.0, top, 200.0, band.height));
    }
    return rects;
}

// Overlap with some area; boxes that only touch do not overlap.
bool overlap(const QRectF& a, const QRectF& b) {
    const double e = 0.01;
    return a.left() < b.right() - e && b.left() < a.right() - e && a.top() < b.bottom() - e &&
           b.top() < a.bottom() - e;
}

} // namespace

// Each text object's words are found in the document inside the object's box: nothing
// runs out of a fixed box, and a text that grew is whole inside its grown box. The labels
// sized to fit their boxes ("Документ, що засвідчує особу", "Дата видачі висновку") used to
// wrap their last word below the box.
TEST_P(CardPdfOf, TextsAreInsideTheirObjects) {
    const QList<PdfWord> words = pdfWords(path);
    ASSERT_FALSE(words.isEmpty());
    int checked = 0;
    for (const PageOp::Op& op : report.pages[0].ops) {
        const auto* text = std::get_if<PageOp::Text>(&op);
        if (!text)
            continue;
        const QRectF box = report.placement(text->object)->rect.adjusted(-0.5, -0.5, 0.5, 0.5);
        for (const PageOp::Glyphs& run : text->runs) {
            for (const QString& w : run.text.split(u' ', Qt::SkipEmptyParts)) {
                const bool found = std::any_of(words.begin(), words.end(), [&](const PdfWord& x) {
                    return shownInside(x, w, box);
                });
                EXPECT_TRUE(found) << text->object.toStdString() << ": " << w.toStdString();
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 100);
}

// Each of the six symbols, cut out of the printed page with its quiet zone, decodes to its
// value: nothing printed over it.
TEST_P(CardPdfOf, EverySymbolOnThePageDecodes) {
    const double px = 600 / 25.4;
    for (auto it = symbols.begin(); it != symbols.end(); ++it) {
        QRectF area = report.placement(it.key())->rect;
        // EAN-13 needs 11 modules clear on the left, 7 on the right (4 mm covers both).
        area = area.width() > area.height() ? area.adjusted(-4, -1, 4, 1)
                                            : area.adjusted(-1, -4, 1, 4);
        const QString cut = dir.filePath(it.key());
        runProgram(u"pdftoppm"_s, {u"-r"_s, u"600"_s, u"-gray"_s, u"-png"_s, u"-singlefile"_s,
                                   u"-x"_s, QString::number(qRound(area.left() * px)), u"-y"_s,
                                   QString::number(qRound(area.top() * px)), u"-W"_s,
                                   QString::number(qRound(area.width() * px)), u"-H"_s,
                                   QString::number(qRound(area.height() * px)), path, cut});
        EXPECT_EQ(runProgram(u"zbarimg"_s, {u"-q"_s, u"--raw"_s, cut + u".png"_s}).trimmed(),
                  QString(data.dm().reportVariables.value(it.value())).remove(u'\''))
            << it.key().toStdString();
    }
}

// The card is one page, and the texts that grew (set smaller where they would reach the
// footer) pushed the objects below them down without running into any object they were
// clear of in the design, nor into the page footer, where the longest texts used to reach.
TEST_P(CardPdfOf, OnePageWithoutNewOverlaps) {
    EXPECT_TRUE(runProgram(u"pdfinfo"_s, {path}).contains(QRegularExpression(u"Pages:\\s+1\\n"_s)));
    ASSERT_EQ(report.pages.size(), 1);
    const QHash<QString, QRectF> design = designRects();
    QList<PreparedReport::Placement> placed = report.placements;
    placed.append({u"PageFooter1"_s, 0, design.value(u"PageFooter1"_s)});
    for (qsizetype i = 0; i < placed.size(); ++i) {
        for (qsizetype j = i + 1; j < placed.size(); ++j) {
            if (overlap(placed[i].rect, placed[j].rect)) {
                EXPECT_TRUE(overlap(design.value(placed[i].object), design.value(placed[j].object)))
                    << placed[i].object.toStdString() << " now overlaps "
                    << placed[j].object.toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Card, CardPdfOf,
                         testing::Values(Card::Plain, Card::Conditions, Card::LongestTexts),
                         [](const auto& info) {
                             return std::string(info.param == Card::Plain        ? "Plain"
                                                : info.param == Card::Conditions ? "Conditions"
                                                                                 : "LongestTexts");
                         });

// Each of the six symbols, drawn alone from the page's operations, decodes to its value.
TEST_F(CardPdf, EachSymbolDecodesOnItsOwnIncludingTheTurnedOne) {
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

// The Ukrainian layout types the apostrophe as ʼ, which Tahoma lacks: the card prints it in
// a font it carries itself, so that it looks the same on every machine.
TEST_F(CardPdf, ALetterTahomaLacksPrintsInTheProgramsOwnFonts) {
    data.setField(u"FullAddress"_s, u"вул. Памʼяті Героїв, буд.12А, м.Сімферополь, 95000"_s);
    const QString apostrophe = dir.filePath(u"apostrophe.pdf"_s);
    PdfExport::save(PdfExport::render(ReportEngine::prepare(u"rptRegCard"_s, data.dm())),
                    apostrophe);
    EXPECT_TRUE(runProgram(u"pdftotext"_s, {apostrophe, u"-"_s}).contains(u"Памʼяті"_s));
    const QStringList lines =
        runProgram(u"pdffonts"_s, {apostrophe}).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 2);
    for (const QString& line : lines.mid(2)) {
        const QString name = line.section(u' ', 0, 0);
        EXPECT_TRUE(name.contains(u"Tahoma"_s) || name.contains(u"Liberation"_s))
            << line.toStdString();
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

namespace {

// Section IV as an applicant may fill it in: the conditions answer, and the conclusion number
// up to the 50 characters its editor takes.
struct SectionFour {
    const char* name;
    int umovi;
    const char16_t* number;
    bool longestTexts; // the longest address and institution push the section down
};

class CardSectionFour : public testing::TestWithParam<SectionFour> {};

const QStringList sectionFour = {u"Memo164"_s, u"Memo165"_s, u"Memo167"_s, u"Memo166"_s,
                                 u"Memo168"_s};

// Horizontal distance between two boxes; negative when they overlap.
double horizontalGap(const QRectF& a, const QRectF& b) {
    return qMax(b.left() - a.right(), a.left() - b.right());
}

bool shareALine(const QRectF& a, const QRectF& b) {
    return a.top() < b.bottom() - 0.1 && b.top() < a.bottom() - 0.1;
}

} // namespace

// The texts of section IV ran into each other: pdftotext read "висновку01.12.2011" as one
// word, the bold "Потребую  особливих(специфічних) умов" ended where "Номер медичного
// висновку" began, and a 50-character conclusion number ran out of its 17 mm object. Each
// word of the section now lies in one object, no two words touch, and words of objects side
// by side keep at least 1 mm between them.
TEST_P(CardSectionFour, NoTextRunsIntoAnother) {
    const SectionFour& c = GetParam();
    CardData data;
    if (c.longestTexts)
        data.setLongestTexts();
    data.setField(u"Umovi"_s, c.umovi);
    data.setField(u"ConclusionNum"_s, QString::fromUtf16(c.number));
    data.setField(u"ConclusionDate"_s, QDate(2011, 12, 1));
    ASSERT_TRUE(data.dm().mdUmovi->locate(u"UMID", c.umovi));
    const PreparedReport report = ReportEngine::prepare(u"rptRegCard"_s, data.dm());
    ASSERT_EQ(report.pages.size(), 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Картка.pdf"_s);
    PdfExport::save(PdfExport::render(report), path);

    QHash<QString, QRectF> objects;
    for (const QString& name : sectionFour)
        if (const PreparedReport::Placement* placed = report.placement(name))
            objects.insert(name, placed->rect);
    ASSERT_EQ(objects.size(), c.umovi != 0 ? 5 : 1);
    const double top = report.placement(u"Line5"_s)->rect.top();
    const double footer = 297.0 - 5.0 - 43.0;
    const auto inSection = [&](const QRectF& box) {
        if (box.center().y() < top)
            return false;
        if (box.center().y() <= footer)
            return true;
        // A conclusion number that needs many lines may reach into the empty top of the
        // footer band, clear of its objects.
        return std::any_of(objects.begin(), objects.end(),
                           [&box](const QRectF& r) { return r.contains(box.center()); });
    };
    struct Owned {
        PdfWord word;
        QString object;
    };
    QList<Owned> words;
    for (const PdfWord& word : pdfWords(path)) {
        if (!inSection(word.box))
            continue;
        QStringList owners;
        for (auto it = objects.begin(); it != objects.end(); ++it)
            if (it.value().adjusted(-0.3, -0.3, 0.3, 0.3).contains(word.box))
                owners << it.key();
        EXPECT_EQ(owners.size(), 1) << "\"" << word.text.toStdString() << "\" lies in "
                                    << owners.join(u", "_s).toStdString();
        words.append({word, owners.value(0)});
    }
    for (qsizetype i = 0; i < words.size(); ++i) {
        for (qsizetype j = i + 1; j < words.size(); ++j) {
            const Owned& a = words[i];
            const Owned& b = words[j];
            if (!shareALine(a.word.box, b.word.box))
                continue;
            const double gap = horizontalGap(a.word.box, b.word.box);
            const std::string pair =
                (a.word.text + u" | "_s + b.word.text).toStdString() + " " + std::to_string(gap);
            EXPECT_GT(gap, 0.1) << pair;
            if (a.object != b.object) {
                EXPECT_GE(gap, 1.0) << pair;
            }
        }
    }
    // Nothing of the section reaches an object of the footer.
    for (const ReportBand& band : ReportTemplate::load(u"rptRegCard"_s).bands) {
        if (band.kind != BandKind::PageFooter)
            continue;
        for (const ReportObject& object : band.objects) {
            for (auto it = objects.begin(); it != objects.end(); ++it) {
                EXPECT_FALSE(overlap(it.value(), report.placement(object.name)->rect))
                    << it.key().toStdString() << " reaches " << object.name.toStdString();
            }
        }
    }
    // Everything the applicant gave is printed, whole.
    const auto printed = [&words](const QString& object) {
        QString text;
        for (const Owned& w : words)
            if (w.object == object)
                text += w.word.text;
        return text;
    };
    const auto expectPrinted = [&printed](const QString& object, const QString& text) {
        EXPECT_EQ(printed(object).toStdString(), QString(text).remove(u' ').toStdString())
            << object.toStdString();
    };
    expectPrinted(u"Memo164"_s, data.dm().mdUmovi->fieldText(u"Desc"));
    if (c.umovi != 0) {
        expectPrinted(u"Memo165"_s, u"Номер медичного висновку"_s);
        expectPrinted(u"Memo167"_s, QString::fromUtf16(c.number));
        expectPrinted(u"Memo166"_s, u"Дата видачі висновку"_s);
        expectPrinted(u"Memo168"_s, u"01.12.2011"_s);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Card, CardSectionFour,
    testing::Values(SectionFour{"NoConditions", 0, u"", false},
                    SectionFour{"ConditionsShortNumber", 9, u"254", false},
                    SectionFour{"FiftyCharacterNumber", 9,
                                u"МОЗ-0123456789/2011-ВЛК-Хмельницький-ЦРЛ-№00012345", false},
                    SectionFour{"FiftyCharacterNumberBelowTheLongestTexts", 9,
                                u"МОЗ-0123456789/2011-ВЛК-Хмельницький-ЦРЛ-№00012345", true},
                    SectionFour{"FiftyWideLetters", 9,
                                u"ЖШЩЮМЖШЩЮМЖШЩЮМЖШЩЮМЖШЩЮМЖШЩЮМЖШЩЮМЖШЩЮМЖШЩЮМЖШЩЮМ", false}),
    [](const auto& info) { return std::string(info.param.name); });
