// Speed of the two catalogue pickers over the shipped catalogues: a picker ready to use, and
// each re-filtering it runs behind the wait notice (its span from showing to hiding the
// notice). The same re-filterings through a QSortFilterProxyModel, the usual Qt way, run in
// the same program ("Proxy" in their names), and the ratios are printed at the end.
//
// Budgets: a picker ready within 20 ms, each span of the wait notice within 5 ms (so that the
// wait window, shown 10 ms after it is asked for, does not appear at all).
#include "data/table_model.h"
#include "data/tdm.h"
#include "data/tree_model.h"
#include "data/wait_notice.h"
#include "pickers/frm_address.h"
#include "pickers/frm_school.h"
#include "toolkit/lookup_combo.h"
#include "toolkit/tree_list.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The interface thread's processor time, which a loaded machine does not stretch as it does
// the wall-clock time.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Times the spans between showing and hiding the wait notice, by the clock and by the
// interface thread's processor time.
class SpanTimer : public WaitNotice {
public:
    void initNotEnabled(const QString&) override {
        fClock.start();
        fCpuStart = threadCpuMs();
    }
    void reset() override {
        const double ms = fClock.nsecsElapsed() / 1e6;
        const double cpuMs = threadCpuMs() - fCpuStart;
        fLongest = std::max(fLongest, ms);
        fLongestCpu = std::max(fLongestCpu, cpuMs);
        fTotal += ms;
        fTotalCpu += cpuMs;
        ++fCount;
    }
    void clear() { fLongest = fLongestCpu = fTotal = fTotalCpu = fCount = 0; }

    void report(benchmark::State& state) const {
        state.counters["span_mean_ms"] = fCount ? fTotal / fCount : 0;
        state.counters["span_max_ms"] = fLongest;
        state.counters["span_cpu_mean_ms"] = fCount ? fTotalCpu / fCount : 0;
        state.counters["span_cpu_max_ms"] = fLongestCpu;
    }

private:
    QElapsedTimer fClock;
    double fCpuStart = 0;
    double fLongest = 0;
    double fLongestCpu = 0;
    double fTotal = 0;
    double fTotalCpu = 0;
    double fCount = 0;
};

SpanTimer spans;

// Opens each picker once and prints how long that took: the first opening also converts the
// catalogue texts it reads for the first time.
void openFirstTime() {
    QElapsedTimer clock;
    double readyMs = 0;
    PickerDialog::ScopedShownHook hook([&](PickerDialog& picker) {
        readyMs = clock.nsecsElapsed() / 1e6;
        picker.btnCancel->click();
    });
    clock.start();
    TfrmAddress::GetAddress(u"0510300000"_s, QString());
    std::printf("first GetAddress ready: %.1f ms\n", readyMs);
    clock.start();
    TfrmSchool::GetSchool(QVariant(), u"80"_s);
    std::printf("first GetSchool ready: %.1f ms\n", readyMs);
}

TDM& loadedModule() {
    static TDM* dm = [] {
        auto* module = new TDM(QCoreApplication::instance());
        module->loadSchools();
        module->loadTerritories();
        module->loadOtherCatalogues();
        module->setWaitNotice(&spans);
        openFirstTime();
        return module;
    }();
    return *dm;
}

// Runs the picker call once per iteration, timing from the call until the window is shown and
// ready for the user (its first turn of the event loop), then closes it.
template <typename Call> void timeUntilReady(benchmark::State& state, Call call) {
    loadedModule();
    spans.clear();
    QElapsedTimer clock;
    double readyMs = 0;
    PickerDialog::ScopedShownHook hook([&](PickerDialog& picker) {
        readyMs = clock.nsecsElapsed() / 1e6;
        picker.btnCancel->click();
    });
    for (auto _ : state) {
        clock.start();
        call();
        state.SetIterationTime(readyMs / 1000);
    }
    spans.report(state);
}

void GetAddressReady(benchmark::State& state) {
    timeUntilReady(state, [] { TfrmAddress::GetAddress(u"0510300000"_s, QString()); });
}
BENCHMARK(GetAddressReady)->UseManualTime()->Unit(benchmark::kMillisecond);

void GetSchoolReady(benchmark::State& state, const QString& region) {
    timeUntilReady(state, [&] { TfrmSchool::GetSchool(QVariant(), region); });
}
BENCHMARK_CAPTURE(GetSchoolReady, region_80, u"80"_s)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GetSchoolReady, region_00, u"00"_s)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Runs the step inside an open picker once per iteration (alternating between two inputs).
template <typename Picker, typename Open, typename Step>
void timeInsidePicker(benchmark::State& state, Open open, Step step) {
    loadedModule();
    spans.clear();
    PickerDialog::ScopedShownHook hook([&](PickerDialog& picker) {
        bool flip = false;
        for (auto _ : state) {
            step(static_cast<Picker&>(picker), flip);
            flip = !flip;
        }
        picker.btnCancel->click();
    });
    open();
    spans.report(state);
}

void AddressRegionChange(benchmark::State& state) {
    timeInsidePicker<TfrmAddress>(
        state, [] { TfrmAddress::GetAddress(QVariant(), u"05"_s); },
        [](TfrmAddress& form, bool flip) { form.lcbRegions->setValue(flip ? u"05"_s : u"14"_s); });
}
BENCHMARK(AddressRegionChange)->Unit(benchmark::kMillisecond);

void SchoolDistrictFocus(benchmark::State& state) {
    TDM& dm = loadedModule();
    timeInsidePicker<TfrmSchool>(
        state, [] { TfrmSchool::GetSchool(QVariant(), u"05"_s); },
        [&dm](TfrmSchool& form, bool flip) {
            // Bar district and Kyiv's Pechersk district, each with its list of institutions.
            const int row =
                dm.mdKOATUU->findRow(u"TerID", flip ? u"0520200000"_s : u"8038200000"_s);
            form.tlKOATUU->focusNode(form.tlKOATUU->treeModel()->indexOfStoredRow(row));
        });
}
BENCHMARK(SchoolDistrictFocus)->Unit(benchmark::kMillisecond);

// ---- the same re-filterings: our tables and models, and a proxy model --------------------

// A proxy over all rows of a table, accepting the rows the data module's filter accepts.
class FilterProxy : public QSortFilterProxyModel {
public:
    using Predicate = bool (TDM::*)(const TMemTable&, int) const;
    FilterProxy(TableModel* source, Predicate predicate) : fPredicate(predicate) {
        setSourceModel(source);
    }
    void refilter() { invalidateFilter(); }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex&) const override {
        const TMemTable& table = *static_cast<TableModel*>(sourceModel())->table();
        return (DM->*fPredicate)(table, table.storedRowAt(sourceRow));
    }

private:
    Predicate fPredicate;
};

struct Refiltering {
    TMemTable* (*table)(TDM&);
    FilterProxy::Predicate predicate;
    void (*setInput)(TDM&, bool flip);
};

const Refiltering regionOfTerritories{[](TDM& dm) { return dm.mdKOATUU; },
                                      &TDM::mdKOATUUFilterRecord,
                                      [](TDM& dm, bool flip) {
                                          dm.KOATUUFilterMode = 0;
                                          dm.FilterRegID = flip ? u"05"_s : u"14"_s;
                                      }};
const Refiltering placeOfInstitutions{
    [](TDM& dm) { return dm.mdSchools; }, &TDM::mdSchoolsFilterRecord,
    [](TDM& dm, bool flip) { dm.SchoolTerMask = flip ? u"05202_____"_s : u"80382_____"_s; }};

// Ours: the table re-evaluates its filter and the model bound to it resets once.
void Ours(benchmark::State& state, const Refiltering& refiltering, bool tree) {
    TDM& dm = loadedModule();
    TMemTable* table = refiltering.table(dm);
    std::unique_ptr<QAbstractItemModel> model;
    if (tree)
        model = std::make_unique<TreeModel>(table, u"TerID"_s, u"ParentID"_s,
                                            QStringList{u"TerName"_s});
    else
        model = std::make_unique<TableModel>(table, QStringList{u"EOName"_s});
    bool flip = false;
    for (auto _ : state) {
        refiltering.setInput(dm, flip);
        flip = !flip;
        table->disableControls();
        table->refilter();
        table->first();
        table->enableControls();
        benchmark::DoNotOptimize(model->rowCount());
    }
}

// The usual Qt way: a proxy over a model of every row, invalidated for the new input.
void Proxy(benchmark::State& state, const Refiltering& refiltering, const QString& field) {
    TDM& dm = loadedModule();
    TMemTable* table = refiltering.table(dm);
    const bool wasFiltered = table->isFiltered();
    table->setFiltered(false);
    TableModel source(table, {field});
    FilterProxy proxy(&source, refiltering.predicate);
    bool flip = false;
    for (auto _ : state) {
        refiltering.setInput(dm, flip);
        flip = !flip;
        proxy.refilter();
        benchmark::DoNotOptimize(proxy.rowCount());
    }
    table->setFiltered(wasFiltered);
}

BENCHMARK_CAPTURE(Ours, territory_region, regionOfTerritories, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Proxy, territory_region, regionOfTerritories, u"TerName"_s)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ours, institution_place, placeOfInstitutions, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Proxy, institution_place, placeOfInstitutions, u"EOName"_s)
    ->Unit(benchmark::kMillisecond);

// Collects each run's times per iteration, to print the proxy's time over ours.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Times {
        double real = 0;
        double cpu = 0;
    };
    std::map<std::string, Times> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            times[run.benchmark_name()] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* pair : {"territory_region", "institution_place"}) {
        const auto ours = reporter.times.find(std::string("Ours/") + pair);
        const auto proxy = reporter.times.find(std::string("Proxy/") + pair);
        if (ours == reporter.times.end() || proxy == reporter.times.end())
            continue;
        const auto& [ourTimes, proxyTimes] = std::pair(ours->second, proxy->second);
        if (ourTimes.real > 0 && ourTimes.cpu > 0)
            std::printf("Proxy/Ours %s: %.2f by the clock, %.2f by processor time (above 1: "
                        "ours is ahead)\n",
                        pair, proxyTimes.real / ourTimes.real, proxyTimes.cpu / ourTimes.cpu);
    }
    benchmark::Shutdown();
    return 0;
}
