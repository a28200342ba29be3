// Speed of the two large catalogues: loading them from the program's resources, the filter
// re-evaluations the pickers run, and the territory tree the pickers show.
#include "data/tdm.h"
#include "data/tree_model.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// One data module with every catalogue loaded, shared by the benchmarks that only filter.
TDM& loadedModule() {
    static const std::unique_ptr<TDM> dm = [] {
        auto module = std::make_unique<TDM>();
        module->loadSchools();
        module->loadTerritories();
        module->loadOtherCatalogues();
        return module;
    }();
    return *dm;
}

void LoadLargeCatalogues(benchmark::State& state) {
    TDM dm;
    for (auto _ : state) {
        dm.loadSchools();
        dm.loadTerritories();
        benchmark::DoNotOptimize(dm.mdKOATUU->recordCount());
    }
    state.counters["rows"] = dm.mdKOATUU->storedRowCount() + dm.mdSchools->storedRowCount();
}
BENCHMARK(LoadLargeCatalogues)->Unit(benchmark::kMillisecond);

// Texts are converted when first read: the first filter of each table after loading pays for
// the columns it reads.
void LoadThenFirstFilters(benchmark::State& state) {
    TDM dm;
    dm.KOATUUFilterMode = 0;
    dm.FilterRegID = u"05"_s;
    dm.SchoolTerMask = u"01101_____"_s;
    for (auto _ : state) {
        dm.loadSchools();
        dm.loadTerritories();
        dm.mdSchools->setFiltered(true);
        dm.mdKOATUU->setFiltered(true);
        benchmark::DoNotOptimize(dm.mdKOATUU->recordCount() + dm.mdSchools->recordCount());
    }
}
BENCHMARK(LoadThenFirstFilters)->Unit(benchmark::kMillisecond);

// The first search by a key column after loading builds the column's index: the pickers'
// first positioning on a unit and on an institution.
void LoadThenFirstLocates(benchmark::State& state) {
    TDM dm;
    for (auto _ : state) {
        dm.loadSchools();
        dm.loadTerritories();
        benchmark::DoNotOptimize(dm.mdKOATUU->findRow(u"TerID", u"4600000000"_s) +
                                 dm.mdSchools->findRow(u"EOID", u"{0}"_s));
    }
}
BENCHMARK(LoadThenFirstLocates)->Unit(benchmark::kMillisecond);

void FilterTerritories(benchmark::State& state, quint8 mode, const QString& region) {
    TDM& dm = loadedModule();
    dm.KOATUUFilterMode = mode;
    dm.FilterRegID = region;
    dm.mdKOATUU->setFiltered(true);
    for (auto _ : state)
        dm.mdKOATUU->refilter();
    state.counters["visible"] = dm.mdKOATUU->recordCount();
    dm.mdKOATUU->setFiltered(false);
}
BENCHMARK_CAPTURE(FilterTerritories, upper_levels, 1, u"00"_s)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FilterTerritories, region_05, 0, u"05"_s)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FilterTerritories, kyiv, 0, u"80"_s)->Unit(benchmark::kMillisecond);

void FilterSchools(benchmark::State& state, const QString& mask) {
    TDM& dm = loadedModule();
    dm.SchoolTerMask = mask;
    dm.mdSchools->setFiltered(true);
    for (auto _ : state)
        dm.mdSchools->refilter();
    state.counters["visible"] = dm.mdSchools->recordCount();
    dm.mdSchools->setFiltered(false);
}
BENCHMARK_CAPTURE(FilterSchools, city_with_districts, u"01101_____"_s)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FilterSchools, one_unit, u"0520280201"_s)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FilterSchools, whole_kyiv, u"80________"_s)->Unit(benchmark::kMillisecond);

// What a picker does when the region or mode changes: the filter runs and the tree model
// bound to the table rebuilds from the new visible rows.
void TerritoryTree(benchmark::State& state, quint8 mode, const QString& region) {
    TDM& dm = loadedModule();
    dm.KOATUUFilterMode = mode;
    dm.FilterRegID = region;
    dm.mdKOATUU->setFiltered(true);
    TreeModel model(dm.mdKOATUU, u"TerID"_s, u"ParentID"_s, {u"TerName"_s});
    for (auto _ : state) {
        dm.mdKOATUU->refilter();
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["visible"] = dm.mdKOATUU->recordCount();
    state.counters["roots"] = model.rowCount();
    dm.mdKOATUU->setFiltered(false);
}
BENCHMARK_CAPTURE(TerritoryTree, upper_levels, 1, u"00"_s)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TerritoryTree, region_05, 0, u"05"_s)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TerritoryTree, region_14, 0, u"14"_s)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
