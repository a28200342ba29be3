/*
 * Tests the prepared registration card by building it from a CardData data module with
 * ReportEngine::prepare and reading the result through the ReportProbe helpers rectOf and textOf.
 * The prepared report is a list of pages holding drawing operations (text runs, fills, strokes,
 * bars), plus a placement rectangle in millimetres for each object. The tests check object
 * positions against the card's values, the printed texts, the dotted cell frames, the draw order,
 * the optional conclusion labels, and how long texts grow or shrink. They also check that the
 * subject cursor is kept, that a bad barcode value is rejected and that the watermark is centred,
 * measured on a raster image. Each test makes its own CardData, so no state is shared between
 * tests.
 */
#include "reports/page_painter.h"
#include "reports/report_engine.h"
#include "reports/report_error.h"
#include "reports/report_layout.h"
#include "support/card_data.h"
#include "support/report_probe.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using ReportProbe::rectOf;
using ReportProbe::textOf;

namespace {

// Each call prepares the card anew from the fields as they stand, so every test sets its fields
// before calling it.
PreparedReport prepareCard(CardData& data) {
    return ReportEngine::prepare(u"rptRegCard"_s, data.dm());
}

// Sizes in points of the runs an object printed.
QSet<double> fontSizesOf(const PreparedReport& report, const QString& object) {
    // Only page 0 is searched. A set with one size means every run of the object used it, and an
    // empty set means the object printed no text.
    QSet<double> sizes;
    for (const PageOp::Op& op : report.pages[0].ops)
        if (const auto* t = std::get_if<PageOp::Text>(&op); t && t->object == object)
            for (const PageOp::Glyphs& run : t->runs)
                sizes << run.font.size;
    return sizes;
}

void expectRect(const QRectF& actual, const QRectF& expected, const QString& what) {
    // Expected positions are band values plus margins, such as 0.7 + 4.0, so an exact comparison
    // could fail on floating-point rounding alone.
    const double e = 1e-6;
    EXPECT_NEAR(actual.x(), expected.x(), e) << what.toStdString();
    EXPECT_NEAR(actual.y(), expected.y(), e) << what.toStdString();
    EXPECT_NEAR(actual.width(), expected.width(), e) << what.toStdString();
    EXPECT_NEAR(actual.height(), expected.height(), e) << what.toStdString();
}

// bandRect is relative to its band's origin, and footer selects which band origin the test adds.
struct Placed {
    const char* object;
    QRectF bandRect; // x, y, w, h as the card lists them
    bool footer = false;
};

class CardPositions : public testing::TestWithParam<Placed> {};

} // namespace

// The card band starts at the top margin (4 mm), the footer at 297 - 5 - 43 = 249 mm; both
// start at the left margin (5 mm).
TEST_P(CardPositions, ObjectsSitWhereTheCardPutsThem) {
    CardData data;
    // The listed positions hold for this short institution text; a longer one would move the
    // sections below it down, as the long-address test shows.
    data.setField(u"FullSchoolInfo"_s, u"Повну загальну середню освіту здобув раніше"_s);
    const PreparedReport report = prepareCard(data);
    const Placed& p = GetParam();
    // For example, Memo2 at {80, 0.8, 102, 13} is expected at (85, 4.8, 102, 13), and the footer's
    // Shape6 at {168, 3.1} is expected at (173, 252.1).
    const double top = p.footer ? 249.0 : 4.0;
    expectRect(rectOf(report, QString::fromLatin1(p.object)), p.bandRect.translated(5.0, top),
               QString::fromLatin1(p.object));
}

// The name generator reports each case under its object's name, so a failure points straight at
// the misplaced object.
INSTANTIATE_TEST_SUITE_P(
    Card, CardPositions,
    testing::Values(
        Placed{"Shape1", {2.0, 0.7, 30.0, 40.0}}, Placed{"Memo2", {80, 0.8, 102, 13}},
        Placed{"BarCode1", {40.0, 17.8, 32.7, 7.0}}, Placed{"Shape17", {194.0, 0.5, 6.0, 6.0}},
        Placed{"Shape3", {2.0, 42.4, 198.0, 56.0}}, Placed{"Memo160", {4.5, 44.0, 193.5, 5.0}},
        Placed{"Memo11", {4.5, 79.9, 193.5, 5.0}}, Placed{"Memo159", {2.0, 42.1, 198.0, 43.0}},
        Placed{"Line1", {0, 99.8, 200.0, 0}}, Placed{"Memo16", {0, 100.8, 200.0, 6.0}},
        Placed{"Memo21", {32.0, 112.8, 5.0, 7.0}}, Placed{"Memo104", {194.0, 128.8, 5.0, 7.0}},
        Placed{"SeriaCell10", {164.0, 139.8, 5.0, 7.0}},
        Placed{"NumberCell15", {194.0, 147.8, 5.0, 7.0}},
        Placed{"Memo121", {55.0, 139.8, 36.0, 11.0}}, Placed{"Memo129", {46.0, 161.8, 154.0, 5.0}},
        Placed{"Memo131", {0, 166.8, 200.0, 7.0}}, Placed{"Memo132", {2.0, 174.8, 198.0, 5.0}},
        Placed{"Memo144", {17.0, 193.8, 14.0, 5.0}}, Placed{"Memo158", {121.0, 213.8, 55.0, 5.0}},
        Placed{"BarCode7", {179.0, 190.7, 9.2, 32.7}}, Placed{"Memo163", {0, 218.8, 178.0, 9.0}},
        Placed{"Memo164", {2.0, 228.8, 108.0, 5.0}},
        Placed{"Shape6", {168.0, 3.1, 30.0, 40.0}, true},
        Placed{"BarCode5", {47.0, 22.0, 32.7, 7.0}, true},
        Placed{"Memo173", {124.0, 29.0, 33.0, 5.0}, true}),
    [](const auto& info) { return std::string(info.param.object); });

TEST(CardLayout, PrintsTheApplicantsDataAndEmptyHandwritingPlaces) {
    CardData data;
    data.setSubjects({u"Математика"_s}, {u"*****"_s});
    const PreparedReport report = prepareCard(data);
    ASSERT_EQ(report.pages.size(), 1);
    EXPECT_EQ(textOf(report, u"Memo16"_s), u"Реєстраційна картка № 0003212384");
    EXPECT_EQ(textOf(report, u"Memo125"_s), u"15.05.1994");
    EXPECT_EQ(textOf(report, u"Memo127"_s), u"0501234567");
    EXPECT_EQ(textOf(report, u"Memo121"_s), u"паспорт");
    EXPECT_EQ(textOf(report, u"Memo169"_s), u"1200032123848");
    EXPECT_EQ(textOf(report, u"Memo172"_s), u"1901125800003");
    EXPECT_EQ(textOf(report, u"Memo164"_s), u"Не потребую особливих(специфічних) умов");
    // Fewer subjects than places: numbers 1-4 stay, the free places print stars.
    EXPECT_EQ(textOf(report, u"Memo148"_s), u"Математика");
    EXPECT_EQ(textOf(report, u"Memo156"_s), u"4");
    EXPECT_EQ(textOf(report, u"Memo157"_s), u"*****");
    EXPECT_EQ(textOf(report, u"Memo158"_s), u"*****");
    // These objects are places left empty for handwriting.
    for (const QString& empty : {u"Memo3"_s, u"Memo160"_s, u"Memo12"_s, u"Memo14"_s, u"Memo21"_s,
                                 u"Memo104"_s, u"SeriaCell1"_s, u"NumberCell15"_s}) {
        // The placement must exist, so an empty text means an empty object and not a missing one.
        EXPECT_TRUE(report.placement(empty)) << empty.toStdString();
        EXPECT_TRUE(textOf(report, empty).isEmpty()) << empty.toStdString();
    }
}

TEST(CardLayout, CellsHaveGreyDottedFramesOnFourSides) {
    CardData data;
    const PreparedReport report = prepareCard(data);
    int dotted = 0;
    // Only dotted strokes in grey (128, 128, 128) are counted, so the other lines on the card do
    // not change the total.
    for (const PageOp::Op& op : report.pages[0].ops)
        if (const auto* s = std::get_if<PageOp::Stroke>(&op);
            s && s->pen.dotted && s->pen.color == QColor(128, 128, 128))
            ++dotted;
    // (28 * 3 + 10 + 15) = 109 cells, times four sides, gives 436 strokes.
    EXPECT_EQ(dotted, (28 * 3 + 10 + 15) * 4);
}

TEST(CardLayout, DrawOrderPutsTheWatermarkBetweenTheWritingLines) {
    CardData data;
    const PreparedReport report = prepareCard(data);
    const QList<PageOp::Op>& ops = report.pages[0].ops;
    const auto fill = std::get_if<PageOp::Fill>(&ops.first());
    ASSERT_NE(fill, nullptr); // Shape3 is drawn first of all
    // Shape3's band rectangle {2, 42.4, 198, 56}, moved by the margins (5, 4), gives (7, 46.4,
    // 198, 56).
    EXPECT_EQ(fill->area.boundingRect(), QRectF(7.0, 46.4, 198.0, 56.0));
    qsizetype watermark = -1, lastLine = -1, firstLine = -1;
    for (qsizetype i = 0; i < ops.size(); ++i) {
        if (const auto* t = std::get_if<PageOp::Text>(&ops[i]); t && t->object == u"Memo159")
            watermark = i;
        if (const auto* f = std::get_if<PageOp::Fill>(&ops[i]);
            f && f->color == Qt::white && f->area.boundingRect().width() == 193.5) {
            if (f->area.boundingRect().top() == 4.0 + 44.0)
                firstLine = i; // Memo160
            else
                lastLine = i; // Memo6-Memo11
        }
    }
    // The watermark must come after every other writing line but before Memo160. With no match, an
    // index stays at -1 and an ordering check fails.
    EXPECT_LT(lastLine, watermark);
    EXPECT_LT(watermark, firstLine);
}

struct Conditions {
    const char* name;
    int umovi;
    bool labels;
};

class CardConditions : public testing::TestWithParam<Conditions> {};

TEST_P(CardConditions, ConclusionOnlyWithSpecialConditions) {
    CardData data;
    data.setField(u"Umovi"_s, GetParam().umovi);
    data.setField(u"ConclusionNum"_s, u"17"_s);
    data.setField(u"ConclusionDate"_s, QDate(2012, 2, 1));
    // The lookup table is placed on the same code, so the expectation below reads the description
    // stored for it.
    data.dm().mdUmovi->locate(u"UMID", GetParam().umovi);
    const PreparedReport report = prepareCard(data);
    for (const char* name : {"Memo165", "Memo166", "Memo167", "Memo168"})
        EXPECT_EQ(report.placement(QString::fromLatin1(name)) != nullptr, GetParam().labels)
            << name;
    EXPECT_EQ(textOf(report, u"Memo164"_s),
              data.dm().mdUmovi->fieldText(u"Desc")); // the stored text for the code
    if (GetParam().labels) {
        EXPECT_EQ(textOf(report, u"Memo165"_s), u"Номер медичного висновку");
        EXPECT_EQ(textOf(report, u"Memo167"_s), u"17");
        EXPECT_EQ(textOf(report, u"Memo168"_s), u"01.02.2012");
    }
}

// Code 0 expects none of the four conclusion objects, and code 9 expects all of them.
INSTANTIATE_TEST_SUITE_P(Card, CardConditions,
                         testing::Values(Conditions{"None", 0, false}, Conditions{"Nine", 9, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CardLayout, NoTelephonePrintsNotGiven) {
    // An empty string and a null value must both print the same placeholder.
    for (const QVariant& phones : {QVariant(u""_s), QVariant()}) {
        CardData data;
        data.setField(u"Phones"_s, phones);
        EXPECT_EQ(textOf(prepareCard(data), u"Memo127"_s), u"<не вказано>");
    }
}

TEST(CardLayout, LongAddressAndInstitutionPushSectionsDownOnOnePage) {
    CardData data;
    data.setField(u"FullAddress"_s,
                  u"вул. Дуже Довга Назва Вулиці Імені Видатного Діяча Науки і Культури, "
                  "буд.123а, кв.456, с.Верхня Слобідка, Новоград-Волинський район, "
                  "Житомирська область, 11700"_s);
    data.setField(u"FullSchoolInfo"_s,
                  u"Новоград-Волинська загальноосвітня школа І-ІІІ ступенів №10 "
                  "Новоград-Волинської міської ради Житомирської області імені Лесі Українки\r"
                  "Розташування закладу: м.Новоград-Волинський, Житомирська область"_s);
    CardData plain;
    const PreparedReport grown = prepareCard(data);
    // The plain card is the baseline that the grown positions are compared with.
    const PreparedReport base = prepareCard(plain);
    ASSERT_EQ(grown.pages.size(), 1);

    const QRectF address = rectOf(grown, u"Memo129"_s);
    const QRectF school = rectOf(grown, u"Memo132"_s);
    EXPECT_GT(address.height(), 5.0);
    EXPECT_GT(school.height(), 5.0);
    // Each section heading starts where the growing text above it now ends.
    EXPECT_NEAR(rectOf(grown, u"Memo131"_s).top(), address.bottom(), 1e-6);
    EXPECT_NEAR(rectOf(grown, u"Memo133"_s).top(), school.bottom(), 1e-6);
    // The grown institution text must not start above Line3.
    EXPECT_GE(school.top(), rectOf(grown, u"Line3"_s).top());
    // Sections III and IV move down together, as far as the heading of section III; the
    // footer stays.
    const double moved = rectOf(grown, u"Memo133"_s).top() - rectOf(base, u"Memo133"_s).top();
    EXPECT_GT(moved, 0.0);
    for (const QString& below : {u"Line4"_s, u"Memo144"_s, u"Memo158"_s, u"BarCode7"_s,
                                 u"Shape10"_s, u"Memo163"_s, u"Line5"_s, u"Memo164"_s}) {
        EXPECT_NEAR(rectOf(grown, below).top(), rectOf(base, below).top() + moved, 1e-6)
            << below.toStdString();
    }
    for (const QString& fixed : {u"Memo128"_s, u"Memo127"_s, u"Shape6"_s, u"BarCode2"_s})
        expectRect(rectOf(grown, fixed), rectOf(base, fixed), fixed);
    // 249 mm is the footer's top: 297 - 5 - 43.
    EXPECT_LT(rectOf(grown, u"Memo164"_s).bottom(), 249.0); // still above the page footer
}

TEST(CardLayout, TheEmptyDataBandLeavesTheSubjectCursorAlone) {
    CardData data;
    // The cursor is put on a record other than the first, so a prepare that moved it would be
    // caught.
    data.dm().mdSubjects->setRecNo(2);
    prepareCard(data);
    EXPECT_EQ(data.dm().mdSubjects->recNo(), 2);
}

TEST(CardLayout, AnInvalidBarcodeValueStopsThePreparation) {
    CardData data;
    data.dm().reportVariables[u"BarCode17"_s] = u"1711001950002"_s; // wrong check digit
    // The error is thrown from prepare itself, before any page reaches the caller.
    EXPECT_THROW(prepareCard(data), ReportError);
}

// The watermark's letter spacing after its last digit was counted as part of the text, which
// put "2012" 6.4 mm left of the centre of its object.
TEST(CardLayout, TheWatermarkIsCentredOnItsObject) {
    CardData data;
    const PreparedReport report = prepareCard(data);
    // The new page has the same size but holds only the watermark's operation, so no other ink can
    // shift the measured centre.
    ReportPage alone{report.pages[0].size, {}};
    for (const PageOp::Op& op : report.pages[0].ops)
        if (const auto* t = std::get_if<PageOp::Text>(&op); t && t->object == u"Memo159")
            alone.ops << op;
    ASSERT_EQ(alone.ops.size(), 1);
    // 300 / 25.4 is about 11.811 px per mm, which makes 2480 × 3508 px an A4 page of 210 × 297 mm.
    // 11811 dots per metre is the same 300 dpi.
    const double px = 300 / 25.4; // A4 at 300 dpi
    QImage image(2480, 3508, QImage::Format_RGB32);
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(11811);
    image.fill(Qt::white);
    QPainter painter(&image);
    PagePainter::paint(alone, painter);
    painter.end();
    // left starts past the last column and right before the first, so the check at 258 fails when
    // no pixel is darker than grey 250.
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qGray(line[x]) < 250) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
    }
    ASSERT_GE(right, left);
    // The ink covers pixels left through right, so its far edge is right + 1. With left 1000 and
    // right 1199, the centre is 2200 / 2 = 1100 px, or about 93.13 mm.
    const double inkCentre = (left + right + 1) / 2.0 / px;
    // The digits' side bearings differ a little; the fault was 6.4 mm.
    EXPECT_NEAR(inkCentre, rectOf(report, u"Memo159"_s).center().x(), 1.0);
}

// With the longest texts the catalogues allow, the grown address and institution reached into
// the page footer over its symbols. They are set smaller, not below 7 pt, until the card's
// content ends above the footer, and print whole; shorter texts keep their 10 pt.
TEST(CardLayout, TheLongestTextsAreSetSmallerToEndAboveTheFooter) {
    CardData data;
    data.setLongestTexts();
    const PreparedReport report = prepareCard(data);
    ASSERT_EQ(report.pages.size(), 1);
    for (const QString& grown : {u"Memo129"_s, u"Memo132"_s}) {
        const QSet<double> sizes = fontSizesOf(report, grown);
        // A single size means the whole text was set at one size and not partly shrunk.
        ASSERT_EQ(sizes.size(), 1) << grown.toStdString();
        EXPECT_LT(*sizes.begin(), 10.0) << grown.toStdString();
        EXPECT_GE(*sizes.begin(), ReportLayout::MinGrowingTextSize) << grown.toStdString();
    }
    // Spaces are removed so that words split differently across lines still compare equal to the
    // stored text.
    const auto words = [](const QString& text) { return text.simplified().remove(u' '); };
    EXPECT_EQ(words(textOf(report, u"Memo129"_s)),
              words(data.dm().mdStudent->fieldText(u"FullAddress")));
    EXPECT_EQ(words(textOf(report, u"Memo132"_s)),
              words(data.dm().mdStudent->fieldText(u"FullSchoolInfo")));
    // This confirms the test data really is at the longest address length of 255 characters.
    EXPECT_EQ(data.dm().mdStudent->fieldText(u"FullAddress").size(), 255);
    QSet<double> lines; // the institution's name and location take three lines
    for (const PageOp::Op& op : report.pages[0].ops)
        if (const auto* t = std::get_if<PageOp::Text>(&op); t && t->object == u"Memo132")
            for (const PageOp::Glyphs& run : t->runs)
                lines << run.baseline.y();
    // Each distinct baseline y is a separate printed line.
    EXPECT_GE(lines.size(), 3);

    double bottom = 0;
    // Objects starting at or below 249 mm belong to the footer, so only the card content above it
    // is checked against the footer's top.
    for (const PreparedReport::Placement& p : report.placements)
        if (p.rect.top() < 249.0)
            bottom = qMax(bottom, p.rect.bottom());
    EXPECT_LE(bottom, 249.0 + 1e-6);

    CardData plain;
    // With ordinary data, both texts keep a single 10 pt size.
    EXPECT_EQ(fontSizesOf(prepareCard(plain), u"Memo129"_s), QSet<double>{10.0});
    EXPECT_EQ(fontSizesOf(prepareCard(plain), u"Memo132"_s), QSet<double>{10.0});
}
