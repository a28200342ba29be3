// Which territorial units the applicant may choose as the place of the address, over the
// shipped territory catalogue.
#include "data/tdm.h"
#include "data/territory_choice.h"

#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

TDM& territories() {
    // The function-local static loads the full territory catalogue once per test program, and
    // every test here shares it. A test that changes the module's filter must undo the change.
    static const std::unique_ptr<TDM> dm = [] {
        auto module = std::make_unique<TDM>();
        module->loadTerritories();
        return module;
    }();
    return *dm;
}

struct Case {
    const char* name;
    const char* terID;
    bool choosable;
};

class TerritoryChoiceTest : public testing::TestWithParam<Case> {};

} // namespace

TEST_P(TerritoryChoiceTest, Rule) {
    TMemTable& koatuu = *territories().mdKOATUU;
    // AllRows keeps whatever filter is set from hiding the unit. findRow gives a negative row for
    // a unit that is absent, which the assertion stops on.
    const int row =
        koatuu.findRow(u"TerID", QString::fromLatin1(GetParam().terID), TMemTable::Scope::AllRows);
    ASSERT_GE(row, 0);
    EXPECT_EQ(TerritoryCanBeChosen(koatuu, row), GetParam().choosable);
}

INSTANTIATE_TEST_SUITE_P(
    Units, TerritoryChoiceTest,
    testing::Values(Case{"Region", "0500000000", false},
                    Case{"CityWithDistricts_Simferopol", "0110100000", false},
                    Case{"CityDistrict_Simferopol", "0110136300", true},
                    // Listed, but the catalogue holds no city district of it.
                    Case{"ListedCityWithoutDistricts_Vinnytsia", "0510100000", true},
                    Case{"City_Zhmerynka", "0510300000", true},
                    Case{"District_Bar", "0520200000", false}, Case{"Village", "0520481606", true},
                    Case{"KyivCityDistrict", "8036100000", true},
                    Case{"Kyiv_RegionStatus", "8000000000", false}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(TerritoryChoice, CityDistrictsAreFoundWhateverTheFilter) {
    TDM& dm = territories();
    dm.KOATUUFilterMode = 0;
    dm.FilterRegID = u"80"_s; // Crimea hidden
    dm.mdKOATUU->setFiltered(true);
    // The filter shows region 80 only, yet districts are found for a city outside it, so the
    // search covers all stored rows.
    EXPECT_TRUE(HasCityDistricts(*dm.mdKOATUU, u"0110100000"_s));
    EXPECT_FALSE(HasCityDistricts(*dm.mdKOATUU, u"0510100000"_s));
    // Switching the filter off restores the shared module for the other tests.
    dm.mdKOATUU->setFiltered(false);
}
