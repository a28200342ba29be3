/*
 * Tests the data module over the fixture catalogues: the applicant record, the rows and stored
 * texts of the small catalogues, the territory, registration-type and institution filters, the
 * report datasets and IfNull. SetUp gives each test a fresh module. Filters are driven by writing
 * the module's filter settings and switching the table's filter off and on, after which the
 * visible rows are read in visible order. NarrowedFilters compares the visible rows with a scan of
 * the filter predicate over every stored row, so whatever narrowing the tables do must agree with
 * that scan.
 */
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
        // recordCount counts visible rows, and storedRowAt maps each visible position to its
        // stored row, so the list follows the filtered order.
        for (int i = 0; i < table.recordCount(); ++i)
            out << table.value(table.storedRowAt(i), column).toString();
        return out;
    }
    void filterTerritories(quint8 mode, const QString& region) {
        dm.KOATUUFilterMode = mode;
        dm.FilterRegID = region;
        // Switching the filter off first makes it apply the new mode and region even when it was
        // already on.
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
    // Building a module makes the global DM refer to it.
    EXPECT_EQ(DM, &dm);
    const TMemTable& student = *dm.mdStudent;
    ASSERT_EQ(student.storedRowCount(), 1);
    EXPECT_EQ(student.state(), TMemTable::State::Edit);
    // All 26 fields start null, and the loop checks each of them by name.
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
    // This catalogue stays closed until it is loaded from its resource path by hand, as in the
    // next line.
    EXPECT_FALSE(dm.mdEOTypes->isActive()); // never opened by the program
    CatalogueLoader::loadResource(*dm.mdEOTypes, TDM::cataloguePath(*dm.mdEOTypes));
    EXPECT_EQ(dm.mdEOTypes->storedRowCount(), 15);
}

TEST_F(TdmTest, StoredTextsKeepTheirSpaces) {
    // Trailing spaces are kept as stored, and the last street type is an empty text. The double
    // space in the UMID 9 text below is kept too.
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
    // Column 0 holds the row's 1-based position padded to two digits, so row 0 must read "01" and
    // row 11 must read "12".
    for (int row = 0; row < pairs.storedRowCount(); ++row)
        EXPECT_EQ(pairs.value(row, 0).toString(), u"%1"_s.arg(row + 1, 2, 10, QChar(u'0')));
    TMemTable& subjects = *dm.mdSubjects;
    for (subjects.first(); !subjects.eof(); subjects.next()) {
        const int subject = subjects.fieldValue(u"SubjID").toInt();
        int languages = 0;
        for (int row = 0; row < pairs.storedRowCount(); ++row)
            languages += pairs.integerAt(row, 1) == subject;
        // Subjects that allow a language choice have 8 pairs and the others have one. With 62
        // pairs over 13 subjects this means 7 such subjects and 6 others: 7 × 8 + 6 = 62.
        EXPECT_EQ(languages, subjects.fieldValue(u"CanSelectLang").toInt() ? 8 : 1) << subject;
    }
    EXPECT_EQ(pairs.lookup(u"SubjID", 12, u"SLID").toString(), u"58"_s);
}

TEST_F(TdmTest, EveryRegionIsServedByACentre) {
    for (int row = 0; row < dm.mdRegions->storedRowCount(); ++row) {
        // Column 2 of a region row is the centre serving it, and it must exist in mdRegCenters.
        const int centre = dm.mdRegions->integerAt(row, 2);
        EXPECT_TRUE(dm.mdRegCenters->lookup(u"RCID", centre, u"RCID").isValid()) << centre;
    }
}

TEST_F(TdmTest, InformationPagesExistAndStep310HasEachPlaceholderOnce) {
    TMemTable& steps = *dm.mdProcess;
    EXPECT_EQ(visible(steps, u"PageTag"_s),
              (QStringList{u"100"_s, u"110"_s, u"120"_s, u"200"_s, u"210"_s, u"230"_s, u"300"_s,
                           u"310"_s, u"900"_s}));
    // The RTF field of a step holds a file path, and the file is read as UTF-8 HTML. Step 210 has
    // a null RTF field, so it has no page.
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
    // In mode 1 the region does not narrow anything. Every visible row has a type from 0 to 3, and
    // the count below checks that all stored rows of those types are visible.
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
    // In mode 0, region "00" matches no row, and mode 2 shows nothing whatever the region.
    filterTerritories(0, u"00"_s);
    EXPECT_EQ(dm.mdKOATUU->recordCount(), 0);
    filterTerritories(2, u"80"_s);
    EXPECT_EQ(dm.mdKOATUU->recordCount(), 0);
}

TEST_F(TdmTest, RegistrationTypeFilterHidesPenalType) {
    // Of the five registration types only four stay visible once the filter is on.
    dm.mdRegTypes->setFiltered(true);
    EXPECT_EQ(visible(*dm.mdRegTypes, u"RegTypeID"_s),
              (QStringList{u"101"_s, u"102"_s, u"103"_s, u"109"_s}));
}

struct MaskCase {
    const char* mask;
    QStringList places; // TerPlace of the admitted institutions, in table order
};

TEST_F(TdmTest, InstitutionFilterMasks) {
    // In the masks, "_" stands for any one character and "%" for any run of characters. A mask of
    // zeros admits no institution.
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

// ---- filters narrowed by a code prefix ---------------------------------------------------------

// The territory and institution filters test only the rows their code prefix holds; the rows
// they show must be those the predicate admits over every row, in stored order.
class NarrowedFilters : public TdmTest {
protected:
    using Filter = bool (TDM::*)(const TMemTable&, int) const;

    static QList<int> visibleRows(const TMemTable& table) {
        QList<int> rows;
        for (int i = 0; i < table.recordCount(); ++i)
            rows << table.storedRowAt(i);
        return rows;
    }
    // Calls the filter predicate through a member pointer on every stored row, which bypasses any
    // narrowing the table does, and returns the rows it admits in stored order.
    QList<int> admittedRows(const TMemTable& table, Filter filter) const {
        QList<int> rows;
        for (int row = 0; row < table.storedRowCount(); ++row)
            if ((dm.*filter)(table, row))
                rows << row;
        return rows;
    }
    // Institutions whose places a code prefix could get wrong, appended after the filter first
    // ran: a lower-case letter, a letter that upper-cases to two characters, a place shorter
    // than the masks and an empty one.
    void appendOddPlaces() {
        // The filter runs once before the rows are appended, so whatever order of prefixes its
        // first run builds lacks them. IsPrison 0 keeps them from being excluded as penal.
        filterSchools(u"53________"_s);
        TMemTable& schools = *dm.mdSchools;
        for (const QString& place : {u"53a0000000"_s, u"ŉ12345678"_s, u"5"_s, u""_s}) {
            schools.append();
            schools.setFieldValue(u"TerPlace", place);
            schools.setFieldValue(u"IsPrison", 0);
            schools.post();
        }
    }
    void expectSchoolsAsScanned() {
        EXPECT_EQ(visibleRows(*dm.mdSchools),
                  admittedRows(*dm.mdSchools, &TDM::mdSchoolsFilterRecord))
            << dm.SchoolTerMask.toStdString();
    }
    void expectTerritoriesAsScanned() {
        EXPECT_EQ(visibleRows(*dm.mdKOATUU), admittedRows(*dm.mdKOATUU, &TDM::mdKOATUUFilterRecord))
            << dm.FilterRegID.toStdString();
    }
};

struct RegionCase {
    const char* name;
    quint8 mode;
    const char16_t* region;
    int admitted;
};

// Prints only the case name, so that gtest failure messages show it instead of the struct's raw
// bytes.
void PrintTo(const RegionCase& c, std::ostream* os) {
    *os << c.name;
}

class TerritoryFilterNarrowing : public NarrowedFilters,
                                 public ::testing::WithParamInterface<RegionCase> {};

TEST_P(TerritoryFilterNarrowing, ShowsWhatAFullScanAdmits) {
    const RegionCase& c = GetParam();
    filterTerritories(c.mode, QString::fromUtf16(c.region));
    expectTerritoriesAsScanned();
    EXPECT_EQ(dm.mdKOATUU->recordCount(), c.admitted);
}

// The lambda turns each case name into the name of its test.
INSTANTIATE_TEST_SUITE_P(
    Cases, TerritoryFilterNarrowing,
    ::testing::Values(RegionCase{"crimea", 0, u"01", 11}, RegionCase{"poltava", 0, u"53", 4},
                      RegionCase{"kyiv", 0, u"80", 3}, RegionCase{"sevastopol", 0, u"85", 1},
                      RegionCase{"absent_region", 0, u"99", 0},
                      // A start of region codes is no region code.
                      RegionCase{"half_a_code", 0, u"0", 0}, RegionCase{"no_code", 0, u"", 0},
                      RegionCase{"longer_than_a_code", 0, u"010", 0},
                      RegionCase{"upper_levels", 1, u"80", 18},
                      RegionCase{"unknown_mode", 2, u"80", 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct PlaceMaskCase {
    const char* name;
    const char16_t* mask;
    int admitted;
};

void PrintTo(const PlaceMaskCase& c, std::ostream* os) {
    *os << c.name;
}

class InstitutionFilterNarrowing : public NarrowedFilters,
                                   public ::testing::WithParamInterface<PlaceMaskCase> {};

TEST_P(InstitutionFilterNarrowing, ShowsWhatAFullScanAdmits) {
    const PlaceMaskCase& c = GetParam();
    appendOddPlaces();
    filterSchools(QString::fromUtf16(c.mask));
    expectSchoolsAsScanned();
    EXPECT_EQ(dm.mdSchools->recordCount(), c.admitted);
}

// These counts include the four rows appendOddPlaces adds. For "53%", the two fixture places
// starting with 53, "53a0000000" and "5" give 4. For "53A_______" only "53a0000000" matches,
// because the fixture places continue with 1 or 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, InstitutionFilterNarrowing,
    ::testing::Values(PlaceMaskCase{"whole_kyiv", u"80________", 2},
                      PlaceMaskCase{"city_with_districts", u"01101_____", 3},
                      PlaceMaskCase{"one_place", u"0110136300", 1},
                      PlaceMaskCase{"initial_mask", u"0000000000", 0},
                      // The penal institution of the place stays hidden.
                      PlaceMaskCase{"penal_place", u"011013690_", 0},
                      PlaceMaskCase{"any_run", u"%", 14},
                      // An empty pattern matches the empty place only.
                      PlaceMaskCase{"empty_mask", u"", 1},
                      PlaceMaskCase{"leading_any_run", u"%36300", 1},
                      PlaceMaskCase{"leading_any_character", u"_1101_____", 3},
                      // "5" matches "53*": the text ends inside the mask's fixed start.
                      PlaceMaskCase{"final_any_run", u"53%", 4},
                      // Case is ignored: "53a…" is admitted although "53A" is not its start.
                      PlaceMaskCase{"letter_with_case", u"53A_______", 1},
                      // "ŉ" upper-cases to "ʼN".
                      PlaceMaskCase{"caseless_start_folded_into", u"ʼN________", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Regression guard: the order the prefixes are found by is made when a filter first runs; a code
// posted after that moves its row into or out of the next evaluation.
TEST_F(NarrowedFilters, PostedCodesMoveRowsInAndOut) {
    // A unit of region 01 is moved to region 53 and a unit of region 53 is moved to region 01.
    // After the filter runs again, the first must show and the second must be hidden. locate
    // without AllRows searches visible rows only, so it checks what the filter shows.
    filterTerritories(0, u"53"_s);
    TMemTable& units = *dm.mdKOATUU;
    for (const auto& [terID, region] :
         {std::pair{u"0110100000"_s, u"53"_s}, std::pair{u"5310100000"_s, u"01"_s}}) {
        ASSERT_TRUE(units.locate(u"TerID", terID, TMemTable::Scope::AllRows));
        units.edit();
        units.setFieldValue(u"RegID", region);
        units.post();
    }
    filterTerritories(0, u"53"_s);
    expectTerritoriesAsScanned();
    EXPECT_TRUE(units.locate(u"TerID", u"0110100000"_s));
    EXPECT_FALSE(units.locate(u"TerID", u"5310100000"_s));

    filterSchools(u"01101_____"_s);
    TMemTable& schools = *dm.mdSchools;
    for (const auto& [eonid, place] :
         {std::pair{u"00004"_s, u"0110136302"_s}, std::pair{u"00001"_s, u"0120400000"_s}}) {
        ASSERT_TRUE(schools.locate(u"EONID", eonid, TMemTable::Scope::AllRows));
        schools.edit();
        schools.setFieldValue(u"TerPlace", place);
        schools.post();
    }
    // refilter evaluates the rows again under the unchanged mask.
    schools.refilter();
    expectSchoolsAsScanned();
    EXPECT_TRUE(schools.locate(u"EONID", u"00004"_s));
    EXPECT_FALSE(schools.locate(u"EONID", u"00001"_s));
}

TEST_F(TdmTest, FullInfoJoinsNameAndPlaceWithCarriageReturn) {
    // FullInfo is a calculated column that joins the name and the place with a carriage return.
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
    // dsStudent exposes 25 of the record's 26 fields and leaves Translate out.
    EXPECT_EQ(student->fields.size(), 25);
    EXPECT_EQ(dm.reportDataset(u"fdsKOATUU"_s)->table, dm.mdKOATUU);
    // An unknown dataset name gives nullptr.
    EXPECT_EQ(dm.reportDataset(u"none"_s), nullptr);
}

TEST(IfNull, DefaultOnlyForNull) {
    EXPECT_EQ(IfNull(QVariant(), 5).toInt(), 5);
    // Zero and the empty string are values, not null, so they are returned unchanged.
    EXPECT_EQ(IfNull(0, 5).toInt(), 0);
    EXPECT_EQ(IfNull(u""_s, u"x"_s).toString(), u""_s);
}

} // namespace
