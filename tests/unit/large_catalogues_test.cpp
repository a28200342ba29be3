// Invariants of the two large catalogues as the program ships them, and the catalogue
// filters over that real data.
#include "data/tdm.h"
#include "data/ukrainian_order.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

class LargeCatalogues : public ::testing::Test {
protected:
    // Loads the catalogues once for the whole suite into one shared TDM. Every test therefore
    // reads the same tables and inherits whatever filter state the previous test left.
    static void SetUpTestSuite() {
        dm = std::make_unique<TDM>();
        dm->loadSchools();
        dm->loadTerritories();
        dm->loadOtherCatalogues();
    }
    static void TearDownTestSuite() { dm.reset(); }

    // Filters are switched off before each test, but the filter settings on dm stay as the last
    // test set them. A test that filters must set its own mode, region or mask before calling
    // setFiltered(true).
    void SetUp() override {
        dm->mdKOATUU->setFiltered(false);
        dm->mdSchools->setFiltered(false);
    }

    static TMemTable& koatuu() { return *dm->mdKOATUU; }
    static TMemTable& schools() { return *dm->mdSchools; }
    // Reads by stored row, so the helpers see every row whatever filter is on.
    static QString text(const TMemTable& t, int row, QStringView field) {
        return t.textAt(row, t.requireField(field));
    }
    static int integer(const TMemTable& t, int row, QStringView field) {
        return t.integerAt(row, t.requireField(field));
    }
    // Stored row of a territory code (all rows), -1 when absent.
    static int unitRow(const QString& terID) {
        return koatuu().findRow(u"TerID", terID, TMemTable::Scope::AllRows);
    }
    // Units that have city districts below them.
    static QSet<QString> citiesWithDistricts() {
        // Collects the ParentID of every TerType 3 row, the type this suite treats as a city
        // district. The set holds each divided city once.
        QSet<QString> cities;
        for (int row = 0; row < koatuu().storedRowCount(); ++row)
            if (integer(koatuu(), row, u"TerType") == 3)
                cities.insert(text(koatuu(), row, u"ParentID"));
        return cities;
    }

    static std::unique_ptr<TDM> dm;
};

std::unique_ptr<TDM> LargeCatalogues::dm;

TEST_F(LargeCatalogues, EveryUnitBelongsToItsRegion) {
    TMemTable& regions = *dm->mdRegions;
    for (int row = 0; row < koatuu().storedRowCount(); ++row) {
        const QString terID = text(koatuu(), row, u"TerID");
        // ASSERT rather than EXPECT, because the checks below slice the code by position and
        // assume ten digits.
        ASSERT_TRUE(QRegularExpression(u"^\\d{10}$"_s).match(terID).hasMatch())
            << terID.toStdString();
        // The first two digits name the region; for example, 8000000000 belongs to RegID 80. Its
        // RCID must equal the one the regions catalogue gives for that RegID, and an unknown RegID
        // gives a null lookup and fails.
        EXPECT_EQ(text(koatuu(), row, u"RegID"), terID.left(2)) << terID.toStdString();
        EXPECT_EQ(QVariant(integer(koatuu(), row, u"RCID")),
                  regions.lookup(u"RegID", terID.left(2), u"RCID"))
            << terID.toStdString();
        const int type = integer(koatuu(), row, u"TerType");
        EXPECT_TRUE(type >= 0 && type <= 6) << terID.toStdString();
    }
    // Every region has its row, named as in the regions catalogue.
    for (regions.first(); !regions.eof(); regions.next()) {
        // A region's own row has its two-digit RegID followed by eight zeros.
        const int row = unitRow(regions.fieldText(u"RegID") + u"00000000"_s);
        ASSERT_GE(row, 0) << regions.fieldText(u"RegID").toStdString();
        EXPECT_EQ(text(koatuu(), row, u"TerName"), regions.fieldText(u"RegName"));
        EXPECT_EQ(integer(koatuu(), row, u"TerType"), 0);
    }
}

TEST_F(LargeCatalogues, ParentsAndAddressesFormTheTree) {
    for (int row = 0; row < koatuu().storedRowCount(); ++row) {
        const QString terID = text(koatuu(), row, u"TerID");
        const QString parentID = text(koatuu(), row, u"ParentID");
        const QString name = text(koatuu(), row, u"TerName");
        const QString address = text(koatuu(), row, u"TerAddress");
        // Top-level rows are their own parent, and their address is just the name.
        if (integer(koatuu(), row, u"TerType") == 0) {
            EXPECT_EQ(parentID, terID);
            EXPECT_EQ(address, name);
            continue;
        }
        const int parent = unitRow(parentID);
        ASSERT_GE(parent, 0) << terID.toStdString() << " has no parent " << parentID.toStdString();
        ASSERT_NE(parentID, terID);
        // The parent is the region or an enclosing city, district or city district.
        EXPECT_LE(integer(koatuu(), parent, u"TerType"), 3) << terID.toStdString();
        EXPECT_TRUE(parentID.left(2) == terID.left(2)) << terID.toStdString();
        // Addresses chain upward: a unit named A under a parent whose address is "B, C" must have
        // the address "A, B, C".
        EXPECT_EQ(address, name + u", "_s + text(koatuu(), parent, u"TerAddress"))
            << terID.toStdString();
    }
}

TEST_F(LargeCatalogues, TerritoryMasksFollowTheUnitKind) {
    static const QSet<QString> kCityRegions = {u"80"_s, u"85"_s};
    for (int row = 0; row < koatuu().storedRowCount(); ++row) {
        const QString terID = text(koatuu(), row, u"TerID");
        const QString mask = text(koatuu(), row, u"TerMask");
        const bool cityRegion = kCityRegions.contains(terID.left(2));
        // True when the third digit is 1 and the last five are zeros. For example, 0110100000
        // qualifies and 0110136300 does not.
        const bool directlyUnderRegion = terID[2] == u'1' && QStringView(terID).mid(5) == u"00000";
        int wildcards = 0;
        // Traced: type 0 code 8000000000 in region 80 gets 8 wildcards, giving 80________. Type 1
        // code 0110100000 gets 5, giving 01101_____. A type 3 code 0110136300 outside 80 and 85
        // gets 2, giving 01101363__. Any type above 3 keeps all ten digits.
        switch (integer(koatuu(), row, u"TerType")) {
        case 0:
            wildcards = cityRegion ? 8 : 0;
            break;
        case 1:
            wildcards = directlyUnderRegion ? 5 : 0;
            break;
        case 2:
            wildcards = 5;
            break;
        case 3:
            wildcards = cityRegion ? 5 : 2;
            break;
        default:
            wildcards = 0;
        }
        const int kept = 10 - wildcards;
        ASSERT_EQ(mask.size(), 10) << terID.toStdString();
        EXPECT_EQ(mask.left(kept), terID.left(kept)) << terID.toStdString();
        EXPECT_EQ(mask.mid(kept), QString(wildcards, u'_')) << terID.toStdString();
        // Only trailing zeros become wildcards.
        EXPECT_EQ(terID.mid(kept), QString(wildcards, u'0')) << terID.toStdString();
    }
}

TEST_F(LargeCatalogues, UnitsAreOrderedByCode) {
    // Strict order also proves the codes unique. For digit strings of equal length, string order
    // matches numeric order.
    for (int row = 1; row < koatuu().storedRowCount(); ++row)
        ASSERT_LT(text(koatuu(), row - 1, u"TerID"), text(koatuu(), row, u"TerID")) << row;
}

TEST_F(LargeCatalogues, InstitutionsHaveTheTypeDistribution) {
    const std::map<int, int> expected = {{1, 9414},  {2, 95}, {3, 489},  {4, 32},  {5, 21},
                                         {6, 61},    {7, 31}, {8, 548},  {9, 351}, {10, 33},
                                         {11, 1352}, {12, 6}, {13, 160}, {15, 4},  {35, 121}};
    // Comparing the whole map means a type missing from expected fails, as well as a wrong count.
    std::map<int, int> found;
    for (int row = 0; row < schools().storedRowCount(); ++row) {
        const int type = integer(schools(), row, u"EOType");
        ++found[type];
        // IsPrison must be 1 for type 35 and 0 for every other type.
        EXPECT_EQ(integer(schools(), row, u"IsPrison"), type == 35 ? 1 : 0) << row;
    }
    EXPECT_EQ(found, expected);
}

TEST_F(LargeCatalogues, InstitutionIdentifiersAreUnique) {
    QSet<QString> eonids;
    QSet<QString> eoids;
    const QRegularExpression fiveDigits(u"^\\d{5}$"_s);
    for (int row = 0; row < schools().storedRowCount(); ++row) {
        const QString eonid = text(schools(), row, u"EONID");
        const QString eoid = text(schools(), row, u"EOID");
        // Only EONID has its format checked; EOID is checked for uniqueness alone.
        EXPECT_TRUE(fiveDigits.match(eonid).hasMatch()) << eonid.toStdString();
        // Each identifier is looked up before it is inserted, so the second occurrence of a
        // duplicate is the one reported.
        EXPECT_FALSE(eonids.contains(eonid)) << eonid.toStdString();
        EXPECT_FALSE(eoids.contains(eoid)) << eoid.toStdString();
        eonids.insert(eonid);
        eoids.insert(eoid);
    }
}

TEST_F(LargeCatalogues, InstitutionsLieInRealUnits) {
    const QSet<QString> divided = citiesWithDistricts();
    TMemTable& streetTypes = *dm->mdStreetTypes;
    const QRegularExpression postCode(u"^\\d{5}$"_s);
    QSet<QString> placesWithSchools;
    for (int row = 0; row < schools().storedRowCount(); ++row) {
        const QString place = text(schools(), row, u"TerPlace");
        // ASSERT because the unit row is read right after. A school whose TerPlace is not a code
        // in the table stops the test.
        const int unit = unitRow(place);
        ASSERT_GE(unit, 0) << place.toStdString();
        const int type = integer(koatuu(), unit, u"TerType");
        EXPECT_TRUE(type != 0 && type != 2) << place.toStdString();
        // A city with districts keeps its institutions in its districts.
        EXPECT_FALSE(divided.contains(place)) << place.toStdString();
        // The institution's stored address must equal its unit's address exactly.
        EXPECT_EQ(text(schools(), row, u"TerAddress"), text(koatuu(), unit, u"TerAddress"));
        EXPECT_TRUE(postCode.match(text(schools(), row, u"PostIndex")).hasMatch()) << row;
        // Looking StTypeID up by itself gives a valid value only when a street type with that ID
        // exists.
        EXPECT_TRUE(
            streetTypes.lookup(u"StTypeID", integer(schools(), row, u"StreetType"), u"StTypeID")
                .isValid())
            << row;
        placesWithSchools.insert(place);
    }
    // Every district of Kyiv and Sevastopol has institutions.
    int capitalDistricts = 0;
    for (int row = 0; row < koatuu().storedRowCount(); ++row) {
        const QString regID = text(koatuu(), row, u"RegID");
        // Counts the TerType 3 rows in regions 80 and 85, and requires each to appear as the
        // TerPlace of some institution. The total is fixed at 14.
        if (integer(koatuu(), row, u"TerType") == 3 && (regID == u"80" || regID == u"85")) {
            ++capitalDistricts;
            EXPECT_TRUE(placesWithSchools.contains(text(koatuu(), row, u"TerID")))
                << text(koatuu(), row, u"TerName").toStdString();
        }
    }
    EXPECT_EQ(capitalDistricts, 14);
}

TEST_F(LargeCatalogues, InstitutionsAreOrderedByPlaceThenName) {
    // TerPlace is compared as plain text. Within one place, names use UkrainianOrder::compare,
    // which must give zero or less for each adjacent pair.
    for (int row = 1; row < schools().storedRowCount(); ++row) {
        const QString placeA = text(schools(), row - 1, u"TerPlace");
        const QString placeB = text(schools(), row, u"TerPlace");
        ASSERT_LE(placeA, placeB) << row;
        if (placeA == placeB) {
            ASSERT_LE(UkrainianOrder::compare(text(schools(), row - 1, u"EOName"),
                                              text(schools(), row, u"EOName")),
                      0)
                << row;
        }
    }
}

TEST_F(LargeCatalogues, LocatingAnAbsentKeyKeepsTheCurrentRow) {
    struct Case {
        TMemTable* table;
        const char16_t* field;
        const char16_t* absent;
    };
    for (const Case& c :
         {Case{dm->mdKOATUU, u"TerID", u"0510136300"},
          Case{dm->mdSchools, u"EOID", u"{00000000-0000-0000-0000-000000000000}"}}) {
        // Moving to the second row first means a locate that reset the cursor to the first row
        // would be caught.
        c.table->first();
        c.table->next();
        const int before = c.table->currentStoredRow();
        // Each key is taken to be absent from its table. locate must report false and leave
        // currentStoredRow as it was.
        EXPECT_FALSE(c.table->locate(QStringView(c.field), QString::fromUtf16(c.absent)));
        EXPECT_EQ(c.table->currentStoredRow(), before);
    }
}

// ---- filters over the real data ------------------------------------------------------------

TEST_F(LargeCatalogues, UpperLevelModeAdmitsRegionsCitiesAndDistricts) {
    // Counts the rows of TerType 3 or less directly; filter mode 1 must admit exactly this set.
    int upper = 0;
    for (int row = 0; row < koatuu().storedRowCount(); ++row)
        upper += integer(koatuu(), row, u"TerType") <= 3 ? 1 : 0;
    dm->KOATUUFilterMode = 1;
    koatuu().setFiltered(true);
    EXPECT_EQ(koatuu().recordCount(), upper);
    // This classifier snapshot: 27 regions, 458 cities, 490 districts, 111 city districts.
    EXPECT_EQ(koatuu().recordCount(), 1086);
}

TEST_F(LargeCatalogues, RegionModeOfKyivAdmitsItsDistrictsOnly) {
    // Mode 0 with FilterRegID 80 must show exactly ten rows, all TerType 3, and never the region's
    // own row 8000000000.
    dm->KOATUUFilterMode = 0;
    dm->FilterRegID = u"80"_s;
    koatuu().setFiltered(true);
    ASSERT_EQ(koatuu().recordCount(), 10);
    for (int i = 0; i < koatuu().recordCount(); ++i) {
        const int row = koatuu().storedRowAt(i);
        EXPECT_EQ(integer(koatuu(), row, u"TerType"), 3);
        EXPECT_NE(text(koatuu(), row, u"TerID"), u"8000000000");
    }
    // With FilterRegID 00 the refiltered table must be empty. refilter applies the changed setting
    // without switching the filter off and on.
    dm->FilterRegID = u"00"_s;
    koatuu().refilter();
    EXPECT_EQ(koatuu().recordCount(), 0);
}

// One school mask: mask goes into dm->SchoolTerMask, and prefix picks out, by TerPlace, the
// institutions the mask should admit.
struct MaskCase {
    const char* name;
    const char16_t* mask;
    const char16_t* prefix; // TerPlace prefix of the admitted institutions ("" = none)
};

class SchoolMask : public LargeCatalogues, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(SchoolMask, AdmitsTheInstitutionsOfTheUnit) {
    const MaskCase& c = GetParam();
    const QString prefix = QString::fromUtf16(c.prefix);
    int expected = 0;
    // Independent count: institutions whose TerPlace starts with the prefix and whose IsPrison is
    // 0, so the mask filter is expected to leave out IsPrison rows. An empty prefix expects none.
    for (int row = 0; row < schools().storedRowCount(); ++row)
        expected += !prefix.isEmpty() && text(schools(), row, u"TerPlace").startsWith(prefix) &&
                    integer(schools(), row, u"IsPrison") == 0;
    dm->SchoolTerMask = QString::fromUtf16(c.mask);
    schools().setFiltered(true);
    EXPECT_EQ(schools().recordCount(), expected);
    if (!prefix.isEmpty()) {
        // Guards against a pass where the filter and the count both find nothing.
        EXPECT_GT(expected, 0);
    }
}

// Each mask has underscores where its prefix stops; for example, 80________ pairs with prefix 80.
INSTANTIATE_TEST_SUITE_P(
    RealData, SchoolMask,
    ::testing::Values(
        // Simferopol: the city's mask admits the institutions of all its districts.
        MaskCase{"simferopol_and_districts", u"01101_____", u"01101"},
        MaskCase{"one_city_district", u"01101363__", u"01101363"},
        MaskCase{"kyiv_district", u"80361_____", u"80361"},
        MaskCase{"region_district", u"05202_____", u"05202"},
        MaskCase{"whole_kyiv", u"80________", u"80"},
        MaskCase{"initial_mask_admits_none", u"0000000000", u""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LargeCatalogues, SimferopolMaskReachesIntoItsDistricts) {
    dm->SchoolTerMask = u"01101_____"_s;
    schools().setFiltered(true);
    QSet<QString> places;
    // Collects the distinct TerPlace values of the admitted institutions, read by stored row
    // through storedRowAt.
    for (int i = 0; i < schools().recordCount(); ++i)
        places.insert(text(schools(), schools().storedRowAt(i), u"TerPlace"));
    EXPECT_GE(places.size(), 3);
    // At least three distinct places must be admitted, and none of them may be the city code
    // 0110100000 itself.
    EXPECT_FALSE(places.contains(u"0110100000"_s));
}

} // namespace
