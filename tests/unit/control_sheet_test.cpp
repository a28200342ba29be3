/*
 * Checks the control-information sheet report rptOther. First, layOutInventoryLines is tested on
 * its own for the band positions of its seven inventory lines. Then the report, prepared by
 * ReportEngine from CardData after GetOpys, is checked through its placements, its page ops and
 * the words of its exported PDF. ControlSheetPdf renders one PDF per Umovi/Translate combination
 * in SetUp. It checks both copies' line cells, that every text word lands inside its object's box,
 * and the letter's content. ControlSheetPositions checks fixed object rectangles in page
 * millimetres.
 */
#include "compose/inventory.h"
#include "reports/control_sheet_rules.h"
#include "reports/pdf_export.h"
#include "reports/report_engine.h"
#include "support/card_data.h"
#include "support/pdf_text.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The control-information sheet: its inventory lines laid out by the length of their names in
// both copies of the form, its texts where the form puts them and the letter with the
// applicant's data.
namespace {

// 85 characters is the shortest name laid out as long; Long84 shows that 84 still takes a single
// line.
const QString Long85 = QString(85, u'П');
const QString Long84 = QString(84, u'П');
const QString Short = u"Копія паспорта"_s;

struct LinesCase {
    const char* name;
    QStringList names;
    QList<InventoryLine> expected; // band mm: top, height, visible
};

class InventoryLines : public testing::TestWithParam<LinesCase> {};

// Lines 1 and 2 always sit at 201.2 and 207.2, 6 mm high.
QList<InventoryLine> withFirstTwo(QList<InventoryLine> rest) {
    return QList<InventoryLine>{{201.2, 6.0, true}, {207.2, 6.0, true}} + rest;
}

} // namespace

TEST_P(InventoryLines, HeightsFollowTheNames) {
    // Seven lines come back whatever the number of names: three names still give seven visible
    // lines.
    const QList<InventoryLine> lines = layOutInventoryLines(GetParam().names);
    ASSERT_EQ(lines.size(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_NEAR(lines[i].top, GetParam().expected[i].top, 1e-9) << "line " << i + 1;
        EXPECT_NEAR(lines[i].height, GetParam().expected[i].height, 1e-9) << "line " << i + 1;
        EXPECT_EQ(lines[i].visible, GetParam().expected[i].visible) << "line " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sheet, InventoryLines,
    testing::Values(LinesCase{"NoTranslation",
                              {Short, Short, Short},
                              withFirstTwo({{213.2, 6, true},
                                            {219.2, 6, true},
                                            {225.2, 6, true},
                                            {231.2, 6, true},
                                            {237.2, 6, true}})},
                    // 7.5 has a fraction: every factor is rounded half up, the long line takes two.
                    LinesCase{"OneTranslation",
                              {Short, Short, Short, Long85},
                              withFirstTwo({{213.2, 6, true},
                                            {219.2, 12, true},
                                            {231.2, 6, true},
                                            {237.2, 6, true},
                                            {243.2, 6, false}})},
                    // 8 is whole: one and a half lines each, and more than seven hides line 7.
                    LinesCase{"TwoTranslations",
                              {Short, Short, Short, Long85, Long85},
                              withFirstTwo({{213.2, 6, true},
                                            {219.2, 9, true},
                                            {228.2, 9, true},
                                            {237.2, 6, true},
                                            {243.2, 6, false}})},
                    LinesCase{"ConclusionAndTwoTranslations",
                              {Short, Short, Short, Short, Long85, Long85},
                              withFirstTwo({{213.2, 6, true},
                                            {219.2, 6, true},
                                            {225.2, 9, true},
                                            {234.2, 9, true},
                                            {243.2, 6, false}})},
                    LinesCase{"EightyFourCharactersAreNotLong",
                              {Short, Short, Short, Long84},
                              withFirstTwo({{213.2, 6, true},
                                            {219.2, 6, true},
                                            {225.2, 6, true},
                                            {231.2, 6, true},
                                            {237.2, 6, true}})}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

struct SheetCase {
    const char* name;
    int umovi;
    int translate;
    QList<double> heights; // lines 1-7, mm; 0: hidden
};

class ControlSheetPdf : public testing::TestWithParam<SheetCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Umovi and Translate are set before GetOpys reads the data. The report is then prepared,
        // rendered and saved once per case, and the PDF's words are extracted for the text checks.
        data.setField(u"Umovi"_s, GetParam().umovi);
        data.setField(u"Translate"_s, GetParam().translate);
        GetOpys(data.dm());
        report = ReportEngine::prepare(u"rptOther"_s, data.dm());
        path = dir.filePath(u"Опис.pdf"_s);
        PdfExport::save(PdfExport::render(report), path);
        words = pdfWords(path);
    }

    // An object with no placement yields a null rect, which BothCopiesLayTheLinesOut takes as
    // hidden.
    QRectF placed(const QString& object) const {
        const PreparedReport::Placement* p = report.placement(object);
        return p ? p->rect : QRectF();
    }

    CardData data;
    QTemporaryDir dir;
    PreparedReport report;
    QString path;
    QList<PdfWord> words;
};

bool foundIn(const QList<PdfWord>& words, const QString& word, const QRectF& box) {
    // Half a millimetre of slack on each side allows glyph boxes to overhang the object box
    // slightly. A word counts only if an occurrence with exactly that text lies wholly inside.
    const QRectF loose = box.adjusted(-0.5, -0.5, 0.5, 0.5);
    return std::any_of(words.begin(), words.end(),
                       [&](const PdfWord& w) { return w.text == word && loose.contains(w.box); });
}

} // namespace

TEST_P(ControlSheetPdf, BothCopiesLayTheLinesOut) {
    ASSERT_EQ(report.pages.size(), 1);
    // Cells are numbered by line, four per line; the right copy's names end in "R" and it sits
    // 101.1 mm further right. Page mm = band mm + the 5 mm margins.
    for (const QString& copy : {u""_s, u"R"_s}) {
        const double dx = copy.isEmpty() ? 5.0 : 5.0 + 101.1;
        double top = 201.2 + 5.0;
        for (int line = 1; line <= 7; ++line) {
            const double height = GetParam().heights[line - 1];
            for (int cell = 0; cell < 4; ++cell) {
                const QString name = u"Memo%1%2"_s.arg(17 + 4 * (line - 1) + cell).arg(copy);
                const QRectF r = placed(name);
                if (height == 0) {
                    EXPECT_TRUE(r.isNull()) << name.toStdString() << " should be hidden";
                    continue;
                }
                EXPECT_NEAR(r.top(), top, 1e-6) << name.toStdString();
                EXPECT_NEAR(r.height(), height, 1e-6) << name.toStdString();
                if (cell == 1) { // the name column
                    // The name column starts 7 mm inside its copy: 12 mm from the page edge on the
                    // left, 113.1 on the right.
                    EXPECT_NEAR(r.left(), dx + 7.0, 1e-6) << name.toStdString();
                }
            }
            top += height;
        }
    }
}

// Every word of every text object is in the document inside the box where the object was
// placed: both copies of the form, the cut captions, the title and the side caption.
TEST_P(ControlSheetPdf, TextsAreInsideTheirObjects) {
    int checked = 0;
    // Only Text ops are checked. Each run is split on spaces and every word must appear in the PDF
    // inside its object's placed box.
    for (const PageOp::Op& op : report.pages[0].ops) {
        const auto* text = std::get_if<PageOp::Text>(&op);
        if (!text)
            continue;
        const QRectF box = placed(text->object);
        for (const PageOp::Glyphs& run : text->runs)
            for (const QString& w : run.text.split(u' ', Qt::SkipEmptyParts)) {
                EXPECT_TRUE(foundIn(words, w, box))
                    << text->object.toStdString() << ": " << w.toStdString();
                ++checked;
            }
    }
    // The count keeps a page with few or no texts from passing trivially.
    EXPECT_GT(checked, 150);
}

TEST_P(ControlSheetPdf, TheLetterCarriesTheDataAndFitsItsBox) {
    const QRectF box = placed(u"Rich2"_s);
    EXPECT_EQ(box, QRectF(9.0, 19.0, 191.0, 129.0));
    QString letter;
    for (const PageOp::Op& op : report.pages[0].ops)
        if (const auto* r = std::get_if<PageOp::RichText>(&op); r && r->object == u"Rich2")
            letter = r->document->toPlainText();
    // The letter's plain text is split on any whitespace, so line breaks inside the rich text also
    // separate words.
    for (const QString& w : letter.split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts))
        EXPECT_TRUE(foundIn(words, w, box)) << w.toStdString();
    // simplified collapses line breaks and runs of spaces, so each expected sentence can match
    // across the letter's lines.
    const QString text = letter.simplified();
    for (const QString& expected :
         {u"надішліть поштовим відправленням до Київського регіонального центру тестування "
          u"(а/с 120, м.Київ, 01033) комплект реєстраційних документів"_s,
          u"Заява-реєстраційна картка № 0003212384 Копія паспорта Довідка з навчального закладу"_s,
          u"Телефон інформаційної підтримки Київського регіонального центру тестування: "
          u"(044) 555-10-02, (044) 555-10-03."_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
}

// The heights agree with the InventoryLines layouts: OneTranslation matches its case there, and
// TwoTranslations with Umovi 9 matches ConclusionAndTwoTranslations.
INSTANTIATE_TEST_SUITE_P(
    Sheet, ControlSheetPdf,
    testing::Values(SheetCase{"NoTranslation", 0, 0, {6, 6, 6, 6, 6, 6, 6}},
                    SheetCase{"OneTranslation", 0, 1, {6, 6, 6, 12, 6, 6, 0}},
                    // Regression: the 134-character translation needed four lines at 7 pt
                    // and ran over its 9 mm line into the next one.
                    SheetCase{"TwoTranslations", 9, 3, {6, 6, 6, 6, 9, 9, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

struct Placed {
    const char* object;
    QRectF pageRect; // mm from the page's corner: the sheet's x, y + the 5 mm margins
};

class ControlSheetPositions : public testing::TestWithParam<Placed> {};

} // namespace

TEST_P(ControlSheetPositions, ObjectsSitWhereTheFormPutsThem) {
    CardData data;
    GetOpys(data.dm());
    // Only the prepared placements are compared, with CardData's default fields; no PDF is
    // rendered.
    const PreparedReport report = ReportEngine::prepare(u"rptOther"_s, data.dm());
    const PreparedReport::Placement* p = report.placement(QString::fromLatin1(GetParam().object));
    ASSERT_NE(p, nullptr);
    const QRectF& e = GetParam().pageRect;
    EXPECT_NEAR(p->rect.x(), e.x(), 1e-6);
    EXPECT_NEAR(p->rect.y(), e.y(), 1e-6);
    EXPECT_NEAR(p->rect.width(), e.width(), 1e-6);
    EXPECT_NEAR(p->rect.height(), e.height(), 1e-6);
}

// Right-copy objects sit 101.1 mm right of their left twins, e.g. Memo6 at 87.0 and Memo6R at
// 188.1, or Memo50 at 26.0 and Memo50R at 127.1.
INSTANTIATE_TEST_SUITE_P(
    Sheet, ControlSheetPositions,
    testing::Values(
        Placed{"Picture1", {9.0, 5.0, 46.9, 23.5}}, Placed{"Memo57", {52.0, 5.0, 149.0, 20.0}},
        Placed{"Memo59", {199.0, 25.0, 6.0, 120.0}}, Placed{"Line1", {5.0, 148.5, 200.0, 0}},
        Placed{"Memo2", {105.0, 146.5, 100.0, 4.0}}, Placed{"Line2", {105.0, 145.8, 0, 146.5}},
        Placed{"Memo3", {103.0, 149.0, 4.0, 143.0}}, Placed{"Memo6", {87.0, 151.4, 14.0, 5.0}},
        Placed{"Memo6R", {188.1, 151.4, 14.0, 5.0}}, Placed{"Memo56R", {132.1, 186.0, 73.0, 9.0}},
        Placed{"Memo16R", {188.1, 199.2, 17.0, 7.0}},
        // The right copy's sender-signature line 1 mm lower, its checker line 1 mm
        // higher.
        Placed{"Memo50", {26.0, 265.0, 78.0, 4.0}}, Placed{"Memo50R", {127.1, 266.0, 78.0, 4.0}},
        Placed{"Memo53", {51.0, 278.0, 53.0, 4.0}}, Placed{"Memo53R", {152.1, 277.0, 53.0, 4.0}},
        Placed{"Shape1R", {113.1, 267.0, 13.0, 13.0}},
        Placed{"Memo51R", {106.1, 288.0, 100.0, 4.0}}),
    [](const auto& info) { return std::string(info.param.object); });
