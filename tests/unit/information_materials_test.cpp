#include "data/tdm.h"
#include "reports/report_engine.h"
#include "support/card_data.h"
#include "support/report_probe.h"

#include <QFile>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace ReportProbe;

// The three information materials: the campaign regulations, the list of illnesses and the
// school certificate blank. They need no applicant data, so they are prepared from a data
// module as the program has it before anything is entered.
namespace {

class Materials : public testing::Test {
protected:
    Materials() {
        CardData::ensureApplication();
        dm.loadOtherCatalogues();
        dm.openOrmisState();
    }
    PreparedReport prepare(const QString& name) { return ReportEngine::prepare(name, dm); }

    TDM dm;
};

constexpr double Eps = 1e-6;

} // namespace

// Every page of the regulations keeps the 21 mm page header above the text, the first one
// too, but the page number shows from the second page on.
TEST_F(Materials, RegulationsNumberTheirPagesFromTheSecond) {
    const PreparedReport report = prepare(u"rptOrmisState"_s);
    ASSERT_GE(report.pages.size(), 8);
    for (int p = 0; p < int(report.pages.size()); ++p) {
        EXPECT_EQ(textOf(report, u"Memo1"_s, p), p == 0 ? QString() : QString::number(p + 1))
            << "page " << p + 1;
        const QList<QRectF> slices = rectsOn(report, u"Rich1"_s, p);
        ASSERT_EQ(slices.size(), 1) << "page " << p + 1;
        EXPECT_NEAR(slices[0].top(), 10.0 + 21.0, Eps) << "page " << p + 1;
        EXPECT_NEAR(slices[0].left(), 15.9, Eps);
        EXPECT_NEAR(slices[0].width(), 184.0, Eps);
        EXPECT_LE(slices[0].bottom(), 297.0 - 15.9 + Eps) << "page " << p + 1;
    }
    const PageOp::Text* number = textOp(report, u"Memo1"_s);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->color, QColor(128, 128, 128));
    EXPECT_EQ(number->runs[0].font.family, u"Times New Roman"_s);
    EXPECT_EQ(number->runs[0].font.size, 12.0);
    EXPECT_EQ(number->frame.size(), QSizeF(184.0, 12.0));
    // Centred and sitting on the bottom of its box.
    EXPECT_NEAR(number->runs[0].baseline.x(), 92.0, 3.0);
    EXPECT_GT(number->runs[0].baseline.y(), 8.0);
}

// The regulations agree with what the program offers: every subject and every test language
// of the catalogues, the answer of an applicant who needs no special conditions and the last
// day of registration.
TEST_F(Materials, RegulationsNameWhatTheProgramOffers) {
    ASSERT_TRUE(dm.mdOrmisState->locate(u"PageTag", 999));
    QFile file(dm.mdOrmisState->fieldText(u"RTF"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    QTextDocument document;
    document.setHtml(QString::fromUtf8(file.readAll()));
    const QString text = document.toPlainText().simplified();

    QStringList expected = {u"не більше ніж з чотирьох предметів"_s,
                            u"можна виконувати однією із семи мов"_s,
                            u"закінчується 31 травня 2012 року"_s};
    for (const auto& [table, field] :
         {std::pair{dm.mdSubjects, u"SubjName"_s}, std::pair{dm.mdLangs, u"LangOru"_s}})
        for (table->first(); !table->eof(); table->next())
            expected << table->fieldText(field);
    ASSERT_TRUE(dm.mdUmovi->locate(u"UMID", 0));
    expected << dm.mdUmovi->fieldText(u"Desc");
    for (const QString& phrase : expected)
        EXPECT_TRUE(text.contains(phrase, Qt::CaseInsensitive)) << phrase.toStdString();
}

// The order and its appendix fit one page inside the margins.
TEST_F(Materials, ListOfIllnessesFitsOnePage) {
    const PreparedReport report = prepare(u"rptSickList"_s);
    ASSERT_EQ(report.pages.size(), 1);
    const QRectF rich = rectOf(report, u"Rich1"_s);
    EXPECT_NEAR(rich.left(), 30.0, Eps);
    EXPECT_NEAR(rich.top(), 20.0, Eps);
    EXPECT_NEAR(rich.width(), 165.0, Eps);
    EXPECT_GE(rich.height(), 134.0 - Eps);
    EXPECT_LE(rich.bottom(), 297.0 - 20.0);
}

struct MaterialTag {
    const char* report;
    int tag;
    const char* fileName;
};

class MaterialTags : public Materials, public testing::WithParamInterface<MaterialTag> {};

TEST_P(MaterialTags, CarryTheTagOfTheirProposedFileName) {
    const PreparedReport report = prepare(QString::fromLatin1(GetParam().report));
    EXPECT_EQ(report.tag, GetParam().tag);
    EXPECT_EQ(ReportEngine::proposedFileName(report.tag), QString::fromUtf8(GetParam().fileName));
}

INSTANTIATE_TEST_SUITE_P(Materials, MaterialTags,
                         testing::Values(MaterialTag{"rptOrmisState", 11,
                                                     "Положення про ОРМІС 2012.pdf"},
                                         MaterialTag{"rptSickList", 12, "Перелік захворювань.pdf"},
                                         MaterialTag{"rptSchoolBlank", 13, "Довідка.pdf"}),
                         [](const auto& info) { return std::string(info.param.report); });

struct BlankObject {
    const char* object;
    QRectF rect; // from the top-left corner of the printable area
    const char* text;
    double size; // points
};

class SchoolBlank : public Materials, public testing::WithParamInterface<BlankObject> {};

// The blank is one page; each object sits where the form puts it (margins 15.9 and 10 mm)
// and prints its text in Times New Roman of its size.
TEST_P(SchoolBlank, ObjectsSitAtTheirPlaces) {
    const PreparedReport report = prepare(u"rptSchoolBlank"_s);
    ASSERT_EQ(report.pages.size(), 1);
    const BlankObject& o = GetParam();
    const QString name = QString::fromLatin1(o.object);
    const QRectF rect = rectOf(report, name);
    const QRectF expected = o.rect.translated(15.9, 10.0);
    EXPECT_NEAR(rect.x(), expected.x(), Eps);
    EXPECT_NEAR(rect.y(), expected.y(), Eps);
    EXPECT_NEAR(rect.width(), expected.width(), Eps);
    EXPECT_NEAR(rect.height(), expected.height(), Eps);
    EXPECT_EQ(textOf(report, name), QString::fromUtf8(o.text));
    if (const PageOp::Text* text = textOp(report, name)) {
        EXPECT_EQ(text->runs[0].font.family, u"Times New Roman"_s);
        EXPECT_EQ(text->runs[0].font.size, o.size);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Blank, SchoolBlank,
    testing::Values(
        BlankObject{"Memo1", {0, 10.0, 14.0, 5.0}, "Штамп", 12},
        BlankObject{"Memo2", {0, 41.0, 185.0, 6.0}, "Довідка", 14},
        BlankObject{"Memo3", {0, 52.0, 17.0, 6.0}, "Видана", 14},
        BlankObject{"Memo4", {17.0, 58.0, 168.0, 5.0}, "прізвище, ім’я, по батькові", 10},
        BlankObject{"Memo5", {0, 67.0, 184.0, 5.0}, "", 0},
        BlankObject{"Memo6",
                    {0, 73.0, 136.0, 6.0},
                    "про те, що він (вона) здобуває повну загальну середню освіту в",
                    14},
        BlankObject{"Memo7", {136.0, 79.0, 49.0, 5.0}, "", 0},
        BlankObject{"Memo8", {0, 86.0, 184.0, 5.0}, "повна назва навчального закладу", 10},
        BlankObject{"Memo9", {0, 96.0, 184.0, 5.0}, "", 0},
        BlankObject{"Memo10", {0, 102.0, 63.0, 6.0}, "Адреса навчального закладу: ", 14},
        BlankObject{"Memo11", {63.0, 108.0, 122.0, 5.0}, "", 0},
        BlankObject{"Memo12", {0, 116.0, 184.0, 5.0}, "", 0},
        BlankObject{"Memo13",
                    {0, 125.0, 152.0, 6.0},
                    "Очікувана дата отримання атестата про повну загальну середню освіту",
                    14},
        BlankObject{"Memo14", {0, 141.0, 55.0, 5.0}, "місяць", 10},
        BlankObject{"Memo15", {70.0, 141.0, 34.0, 5.0}, "рік", 10},
        BlankObject{"Memo16",
                    {1.0, 156.0, 109.0, 6.0},
                    "Тип навчального закладу (позначити необхідне): ",
                    14},
        BlankObject{"Shape1", {10.0, 166.2, 4.0, 4.0}, "", 0},
        BlankObject{"Memo17", {18.0, 165.0, 123.0, 6.0}, "загальноосвітній навчальний заклад;", 14},
        BlankObject{"Shape2", {10.0, 173.3, 4.0, 4.0}, "", 0},
        BlankObject{
            "Memo18", {18.0, 172.0, 123.0, 6.0}, "професійно-технічний навчальний заклад;", 14},
        BlankObject{"Shape3", {10.0, 180.0, 4.0, 4.0}, "", 0},
        BlankObject{"Memo19",
                    {18.0, 179.0, 123.0, 6.0},
                    "вищий навчальний заклад \u0406-\u0406\u0406 рівнів акредитації",
                    14},
        BlankObject{"Memo20",
                    {0, 191.0, 185.0, 11.0},
                    "Видана для подання до _______________________________ регіонального "
                    "центру тестування",
                    14},
        BlankObject{"Memo21", {0, 220.0, 22.0, 6.0}, "Директор", 14},
        BlankObject{"Memo23", {96.0, 226.0, 86.0, 5.0}, "    ініціали, прізвище", 10},
        BlankObject{"Memo22", {28.0, 229.0, 14.0, 5.0}, "М.П.", 10}),
    [](const auto& info) { return std::string(info.param.object); });
