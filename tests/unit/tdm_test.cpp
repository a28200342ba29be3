#include "data/catalogue_loader.h"
#include "data/if_null.h"
#include "data/tdm.h"
#include "support/fixture_catalogues.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class TdmTest : public ::testing::Test {
protected:
    void SetUp() override { loadFixtureCatalogues(dm); }

    // Texts of a column over the visible rows, in order.
    static QStringList visible(const TMemTable& table, const QString& field) {
        QStringList out;
        const int column = table.requireField(field);
        for (int i = 0; i < table.recordCount(); ++i)
            out << table.value(table.storedRowAt(i), column).toString();
        return out;
    }
    void filterTerritories(quint8 mode, const QString& region) {
        dm.KOATUUFilterMode = mode;
        dm.FilterRegID = region;
        dm.mdKOATUU->setFiltered(false);
        dm.mdKOATUU->setFiltered(true);
    }
    void filterSchools(const QString& mask) {
        dm.SchoolTerMask = mask;
        dm.mdSchools->setFiltered(false);
        dm.mdSchools->setFiltered(true);
    }
    TDM dm;
};

TEST_F(TdmTest, ApplicantRecordIsOneNullRowInEditMode) {
    EXPECT_EQ(DM, &dm);
    const TMemTable& student = *dm.mdStudent;
    ASSERT_EQ(student.storedRowCount(), 1);
    EXPECT_EQ(student.state(), TMemTable::State::Edit);
    EXPECT_EQ(student.fieldCount(), 26);
    for (const FieldDef& field : student.fields())
        EXPECT_FALSE(student.fieldValue(field.name).isValid()) << field.name.toStdString();
    dm.mdStudent->setFieldValue(u"Phones", u"0501234567"_s);
    EXPECT_EQ(dm.mdStudent->fieldText(u"Phones"), u"0501234567"_s);
}

TEST_F(TdmTest, SmallCataloguesHaveTheirRows) {
    const QList<QPair<TMemTable*, int>> counts = {
        {dm.mdRegions, 27},       {dm.mdRegCenters, 9}, {dm.mdRegTypes, 5}, {dm.mdDocTypes, 3},
        {dm.mdStreetTypes, 13},   {dm.mdSubjects, 13},  {dm.mdLangs, 7},    {dm.mdStudyLangs, 7},
        {dm.mdSubjLangTrans, 62}, {dm.mdUmovi, 4},      {dm.mdProcess, 9}};
    for (const auto& [table, rows] : counts)
        EXPECT_EQ(table->storedRowCount(), rows) << table->tableName().toStdString();
    dm.openOrmisState();
    EXPECT_EQ(dm.mdOrmisState->storedRowCount(), 1);
    EXPECT_FALSE(dm.mdEOTypes->isActive()); // never opened by the program
    CatalogueLoader::loadResource(*dm.mdEOTypes, TDM::cataloguePath(*dm.mdEOTypes));
    EXPECT_EQ(dm.mdEOTypes->storedRowCount(), 15);
}

TEST_F(TdmTest, StoredTextsKeepTheirSpaces) {
    EXPECT_EQ(visible(*dm.mdStreetTypes, u"StTypeShort"_s),
              (QStringList{u"вул."_s, u"бульвар "_s, u"площа "_s, u"пров."_s, u"проспект "_s,
                           u"квартал "_s, u"майдан "_s, u"мікрорайон "_s, u"туп."_s, u"дільниця"_s,
                           u"проїзд"_s, u"узвіз"_s, u""_s}));
    EXPECT_EQ(dm.mdUmovi->lookup(u"UMID", 9, u"Desc").toString(),
              u"Потребую  особливих(специфічних) умов"_s);
    EXPECT_EQ(dm.mdStudyLangs->lookup(u"LangID", 1, u"LangName").toString(), u"українська"_s);
    EXPECT_EQ(dm.mdLangs->lookup(u"LangID", 1, u"LangName").toString(),
              u"<перекладу не потребую>"_s);
}

TEST_F(TdmTest, SubjectLanguagePairsAgreeWithSubjects) {
    const TMemTable& pairs = *dm.mdSubjLangTrans;
    for (int row = 0; row < pairs.storedRowCount(); ++row)
        EXPECT_EQ(pairs.value(row, 0).toString(), u"%1"_s.arg(row + 1, 2, 10, QChar(u'0')));
    TMemTable& subjects = *dm.mdSubjects;
    for (subjects.first(); !subjects.eof(); subjects.next()) {
        const int subject = subjects.fieldValue(u"SubjID").toInt();
        int languages = 0;
        for (int row = 0; row < pairs.storedRowCount(); ++row)
            languages += pairs.integerAt(row, 1) == subject;
        EXPECT_EQ(languages, subjects.fieldValue(u"CanSelectLang").toInt() ? 8 : 1) << subject;
    }
    EXPECT_EQ(pairs.lookup(u"SubjID", 12, u"SLID").toString(), u"58"_s);
}

TEST_F(TdmTest, EveryRegionIsServedByACentre) {
    for (int row = 0; row < dm.mdRegions->storedRowCount(); ++row) {
        const int centre = dm.mdRegions->integerAt(row, 2);
        EXPECT_TRUE(dm.mdRegCenters->lookup(u"RCID", centre, u"RCID").isValid()) << centre;
    }
}

TEST_F(TdmTest, InformationPagesExistAndStep310HasEachPlaceholderOnce) {
    TMemTable& steps = *dm.mdProcess;
    EXPECT_EQ(visible(steps, u"PageTag"_s),
              (QStringList{u"100"_s, u"110"_s, u"120"_s, u"200"_s, u"210"_s, u"230"_s, u"300"_s,
                           u"310"_s, u"900"_s}));
    ASSERT_TRUE(steps.locate(u"PageTag", 310));
    QFile page(steps.fieldText(u"RTF"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    for (const char* placeholder :
         {"@@RCNameR", "@@PlaceAddress", "@@TerAddress", "@@PostIndex", "@@RegNum", "@@name1",
          "@@name2", "@@name3", "@@name4", "@@name5", "@@name6"})
        EXPECT_EQ(html.count(QString::fromLatin1(placeholder)), 1) << placeholder;
    EXPECT_TRUE(html.contains(u"Важливо!"_s));
    ASSERT_TRUE(steps.locate(u"PageTag", 210));
    EXPECT_TRUE(steps.fieldIsNull(u"RTF"));
}

TEST_F(TdmTest, TerritoryFilterModes) {
    filterTerritories(1, u"00"_s); // upper levels of every region
    for (int i = 0; i < dm.mdKOATUU->recordCount(); ++i) {
        const int type = dm.mdKOATUU->integerAt(dm.mdKOATUU->storedRowAt(i), 3);
        EXPECT_TRUE(type >= 0 && type <= 3) << type;
    }
    int upper = 0;
    for (int row = 0; row < dm.mdKOATUU->storedRowCount(); ++row)
        upper += dm.mdKOATUU->integerAt(row, 3) <= 3;
    EXPECT_EQ(dm.mdKOATUU->recordCount(), upper);

    filterTerritories(0, u"80"_s);
    EXPECT_EQ(visible(*dm.mdKOATUU, u"TerName"_s),
              (QStringList{u"Голосіївський район міста"_s, u"Дарницький район міста"_s,
                           u"Оболонський район міста"_s}));
    filterTerritories(0, u"00"_s);
    EXPECT_EQ(dm.mdKOATUU->recordCount(), 0);
    filterTerritories(2, u"80"_s);
    EXPECT_EQ(dm.mdKOATUU->recordCount(), 0);
}

TEST_F(TdmTest, RegistrationTypeFilterHidesPenalType) {
    dm.mdRegTypes->setFiltered(true);
    EXPECT_EQ(visible(*dm.mdRegTypes, u"RegTypeID"_s),
              (QStringList{u"101"_s, u"102"_s, u"103"_s, u"109"_s}));
}

struct MaskCase {
    const char* mask;
    QStringList places; // TerPlace of the admitted institutions, in table order
};

TEST_F(TdmTest, InstitutionFilterMasks) {
    const QList<MaskCase> cases = {
        {"0000000000", {}},
        // A city directly under its region: the city and its districts.
        {"01101_____", {u"0110136300"_s, u"0110136301"_s, u"0110136600"_s}},
        {"0110136300", {u"0110136300"_s}},
        {"0120%", {u"0120481201"_s}},
        // Penal institutions (one lies in 0110136900) are never admitted.
        {"011013690_", {}},
        {"53%", {u"5310100000"_s, u"5320410100"_s}},
    };
    for (const MaskCase& c : cases) {
        filterSchools(QString::fromLatin1(c.mask));
        EXPECT_EQ(visible(*dm.mdSchools, u"TerPlace"_s), c.places) << c.mask;
    }
}

TEST_F(TdmTest, FullInfoJoinsNameAndPlaceWithCarriageReturn) {
    ASSERT_TRUE(dm.mdSchools->locate(u"EONID", u"00001"_s));
    EXPECT_EQ(dm.mdSchools->fieldText(u"FullInfo"),
              u"Сімферопольська загальноосвітня школа І-ІІІ ступенів № 3\rРозташування закладу: "
              u"Залізничний район міста, м.Сімферополь, Автономна Республіка Крим"_s);
}

TEST_F(TdmTest, ReportDatasetsExposeCurrentRows) {
    const ReportDataset* student = dm.reportDataset(u"dsStudent"_s);
    ASSERT_NE(student, nullptr);
    EXPECT_EQ(student->table, dm.mdStudent);
    EXPECT_FALSE(student->fields.contains(u"Translate"_s));
    EXPECT_EQ(student->fields.size(), 25);
    EXPECT_EQ(dm.reportDataset(u"fdsKOATUU"_s)->table, dm.mdKOATUU);
    EXPECT_EQ(dm.reportDataset(u"none"_s), nullptr);
}

TEST(IfNull, DefaultOnlyForNull) {
    EXPECT_EQ(IfNull(QVariant(), 5).toInt(), 5);
    EXPECT_EQ(IfNull(0, 5).toInt(), 0);
    EXPECT_EQ(IfNull(u""_s, u"x"_s).toString(), u""_s);
}

} // namespace
