// Catalogue load and four filters, ours against SQLite :memory: over the same files in the same
// run, and the growth of the cost of load, the first filters after it, a filter and a picker's
// opening with the catalogues repeated 1, 4 and 16 times (generated here, not shipped). Part of
// the interaction benchmark.
#include "catalogue_side_by_side.h"

#include "data/catalogue_loader.h"
#include "data/tdm.h"
#include "figures.h"
#include "pickers/frm_address.h"
#include "sqlite_catalogues.h"

#include <QFile>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <cmath>
#include <map>

using namespace Qt::StringLiterals;

namespace {

constexpr double FrameBudgetMs = 16;

// The two large catalogues, their rows repeated `times` times under the header.
struct Catalogues {
    QByteArray territories, schools;
};

QByteArray repeated(const QString& resource, int times) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(resource));
    QByteArray tsv = file.readAll();
    if (!tsv.endsWith('\n'))
        tsv.append('\n');
    const qsizetype headerEnd = tsv.indexOf('\n') + 1;
    return tsv.left(headerEnd) + tsv.mid(headerEnd).repeated(times);
}

const Catalogues& catalogues(int times) {
    static std::map<int, Catalogues> made;
    auto found = made.find(times);
    if (found == made.end())
        found = made.emplace(times, Catalogues{repeated(u":/catalogues/mdKOATUU.tsv"_s, times),
                                               repeated(u":/catalogues/mdSchools.tsv"_s, times)})
                    .first;
    return found->second;
}

void loadOurs(TDM& dm, const Catalogues& data) {
    CatalogueLoader::loadBytes(*dm.mdKOATUU, data.territories, u"mdKOATUU"_s);
    CatalogueLoader::loadBytes(*dm.mdSchools, data.schools, u"mdSchools"_s);
}

// The import with the indexes the filters use.
void loadSqlite(SqliteCatalogues& db, const Catalogues& data) {
    db.import(u"mdKOATUU"_s, data.territories, {u"TerType"_s});
    db.import(u"mdSchools"_s, data.schools, {u"IsPrison"_s, u"StreetType"_s, u"EOType"_s});
    db.execute(u"CREATE INDEX koatuu_region ON mdKOATUU (RegID)"_s);
    db.execute(u"CREATE INDEX schools_place ON mdSchools (TerPlace)"_s);
}

// Each benchmark here makes data modules of its own, and each of them becomes the program's one
// (DM) while it lives and leaves none behind: they run when no registration is under way, not
// on the step of the first registration where a filter given on the command line runs the
// benchmarks it names.
bool outsideRegistration(benchmark::State& state) {
    if (DM)
        state.SkipWithError("runs after the registrations only");
    return DM == nullptr;
}

// A filter of the data module and the same rows asked of SQLite.
struct Filter {
    const char* name;
    void (*setInput)(TDM& dm);
    TMemTable* (*table)(TDM& dm);
    QString sql;
    QString parameter;
};

const Filter filters[] = {
    {"territories, upper levels",
     [](TDM& dm) { dm.KOATUUFilterMode = 1; },
     [](TDM& dm) { return dm.mdKOATUU; },
     u"SELECT rowid FROM mdKOATUU WHERE TerType BETWEEN 0 AND 3"_s,
     {}},
    {"territories of region 46",
     [](TDM& dm) {
         dm.KOATUUFilterMode = 0;
         dm.FilterRegID = u"46"_s;
     },
     [](TDM& dm) { return dm.mdKOATUU; },
     u"SELECT rowid FROM mdKOATUU WHERE RegID = ?1 AND TerType NOT IN (0, 8)"_s, u"46"_s},
    {"institutions of a city with districts", [](TDM& dm) { dm.SchoolTerMask = u"01101_____"_s; },
     [](TDM& dm) { return dm.mdSchools; },
     u"SELECT rowid FROM mdSchools WHERE IsPrison = 0 AND TerPlace GLOB ?1"_s, u"01101?????"_s},
    {"institutions of Kyiv", [](TDM& dm) { dm.SchoolTerMask = u"80________"_s; },
     [](TDM& dm) { return dm.mdSchools; },
     u"SELECT rowid FROM mdSchools WHERE IsPrison = 0 AND TerPlace GLOB ?1"_s, u"80????????"_s},
};

void SideLoad(benchmark::State& state) {
    if (!outsideRegistration(state))
        return;
    for (auto _ : state) {
        {
            TDM dm;
            const Stamp start = now();
            loadOurs(dm, catalogues(1));
            figures().add("load territories + institutions: ours", Figures::NoBudget, start, now());
        }
        SqliteCatalogues db;
        const Stamp start = now();
        loadSqlite(db, catalogues(1));
        figures().add("load territories + institutions: SQLite :memory:", Figures::NoBudget, start,
                      now());
    }
    figures().compare("load territories + institutions: ours",
                      "load territories + institutions: SQLite :memory:");
}
BENCHMARK(SideLoad)->Iterations(10)->Unit(benchmark::kMillisecond);

void SideFilters(benchmark::State& state) {
    if (!outsideRegistration(state))
        return;
    TDM dm;
    loadOurs(dm, catalogues(1));
    SqliteCatalogues db;
    loadSqlite(db, catalogues(1));
    for (auto _ : state)
        for (const Filter& filter : filters) {
            const std::string ours = std::string("filter ") + filter.name + ": ours";
            const std::string peer = std::string("filter ") + filter.name + ": SQLite";
            filter.setInput(dm);
            TMemTable* table = filter.table(dm);
            table->setFiltered(true);
            Stamp start = now();
            table->refilter();
            benchmark::DoNotOptimize(table->recordCount());
            figures().add(ours, FrameBudgetMs, start, now());
            start = now();
            const auto rows =
                db.rowIds(filter.sql, filter.parameter.isNull() ? QStringList()
                                                                : QStringList{filter.parameter});
            figures().add(peer, FrameBudgetMs, start, now());
            if (rows.size() != size_t(table->recordCount()))
                figures().addNote(std::string("filter ") + filter.name + ": SQLite found " +
                                  std::to_string(rows.size()) + " rows, ours " +
                                  std::to_string(table->recordCount()));
            table->setFiltered(false);
        }
    for (const Filter& filter : filters)
        figures().compare(std::string("filter ") + filter.name + ": ours",
                          std::string("filter ") + filter.name + ": SQLite");
}
BENCHMARK(SideFilters)->Iterations(20)->Unit(benchmark::kMillisecond);

std::string scaled(const char* what, int times) {
    return std::string("growth: ") + what + " x" + std::to_string(times);
}

// Load, the first filter of each large catalogue after it (which reads the cells it tests for
// the first time), the region filter and the territory picker's opening on the largest region,
// with the catalogues repeated `times` times.
void Growth(benchmark::State& state) {
    if (!outsideRegistration(state))
        return;
    const int times = int(state.range(0));
    for (auto _ : state) {
        TDM dm;
        Stamp start = now();
        loadOurs(dm, catalogues(times));
        figures().add(scaled("load territories + institutions", times), Figures::NoBudget, start,
                      now());
        dm.loadOtherCatalogues();
        filters[2].setInput(dm);
        start = now();
        dm.mdSchools->setFiltered(true);
        figures().add(scaled("first filter after load, institutions of a city", times),
                      Figures::NoBudget, start, now());
        dm.mdSchools->setFiltered(false);
        filters[1].setInput(dm);
        start = now();
        dm.mdKOATUU->setFiltered(true);
        figures().add(scaled("first filter after load, territories of region 46", times),
                      Figures::NoBudget, start, now());
        start = now();
        dm.mdKOATUU->refilter();
        figures().add(scaled("filter territories of region 46", times), Figures::NoBudget, start,
                      now());
        dm.mdKOATUU->setFiltered(false);
        const PickerDialog::ScopedShownHook hook([&](PickerDialog& picker) {
            figures().add(scaled("open territory picker, region 46", times), Figures::NoBudget,
                          start, frameAfter(&picker, start));
            picker.btnCancel->click();
        });
        start = now();
        TfrmAddress::GetAddress(QVariant(), u"46"_s);
    }
}
BENCHMARK(Growth)->Arg(1)->Arg(4)->Arg(16)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

// The exponent of the cost's growth from 1x to 16x (1 is linear) of each grown figure.
void NoteGrowthSlopes() {
    constexpr double LinearOrBetter = 1.1; // room for the noise of three repeats
    for (const char* what :
         {"load territories + institutions", "first filter after load, institutions of a city",
          "first filter after load, territories of region 46", "filter territories of region 46",
          "open territory picker, region 46"}) {
        const std::string once = scaled(what, 1);
        const std::string sixteen = scaled(what, 16);
        if (figures().p50(once) <= 0 || figures().p50(sixteen) <= 0)
            continue; // not run (a filter on the command line left it out)
        const auto slope = [](double first, double last) {
            return first > 0 && last > 0 ? std::log(last / first) / std::log(16.0) : 0;
        };
        figures().addValue(std::string("growth slope of ") + what + " by the clock", LinearOrBetter,
                           slope(figures().p50(once), figures().p50(sixteen)), "");
        figures().addValue(std::string("growth slope of ") + what + " by processor time",
                           LinearOrBetter, slope(figures().cpuP50(once), figures().cpuP50(sixteen)),
                           "");
    }
}
