// What the applicant feels: for each interaction with the real windows, the time from the
// input to the end of the frame that shows its effect, by the clock and by the processor time
// of the whole process, p50 and p99 over the repeats. The program runs whole registrations in
// this process (start-up, the pages, both pickers, the print run, as RegistrationRound drives
// them); the first one stops on step 310, where the Google Benchmark runs below work the
// program with the applicant's data entered. A table of every figure with its budget, and the
// resident memory at three moments, are printed at the end.
//
// Budgets: an interaction within one frame at 60 Hz (16 ms); a document's preview within
// 100 ms to its first page painted, and the export of the set to protected PDFs within 100 ms;
// resident memory 64 MB at the first page and at most 2 MB of growth from the first
// registration to the tenth.
#include "catalogue_side_by_side.h"
#include "common/registration_round.h"
#include "data/report_service.h"
#include "data/tree_model.h"
#include "figures.h"
#include "frame_clock.h"
#include "toolkit/lookup_combo.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

using namespace Qt::StringLiterals;

namespace {

constexpr double FrameBudgetMs = 16;
constexpr double DocumentBudgetMs = 100;
constexpr double FirstPageRssBudgetMb = 64;
constexpr double RssGrowthBudgetMb = 2;
constexpr int Registrations = 10;
// The benchmarks run on step 310 of the first registration.
constexpr const char* InteractionBenchmarks =
    "^(PageSwitches|OpenTerritoryPicker|OpenSchoolPicker|SearchTyped|TerritoryRegionChange|"
    "SchoolDistrictFocus|OpenPreview|ExportDocumentSet)";

// Resident memory of the process in megabytes (VmRSS).
double residentMb() {
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// One reporter for the two runs of benchmarks: the library's own default one cannot be used
// twice.
benchmark::ConsoleReporter& reporter() {
    static benchmark::ConsoleReporter console;
    return console;
}

// A --benchmark_filter given on the command line picks among all the benchmarks; without
// one, each run gets its own.
bool filterGiven = false;

void runBenchmarks(const char* filter) {
    if (filterGiven)
        benchmark::RunSpecifiedBenchmarks(&reporter());
    else
        benchmark::RunSpecifiedBenchmarks(&reporter(), filter);
}

// Resident memory after the allocator has given back to the system the freed memory it was
// keeping. glibc raises its threshold for mapping large blocks once such a block is freed, so
// from the second registration on the catalogues' buffers come from, and stay in, its heap:
// a step in the resident memory that is not memory in use.
double trimmedResidentMb() {
    malloc_trim(0);
    return residentMb();
}

// Bytes the allocator has handed out and not had back, in megabytes: unlike the resident
// memory, it does not count freed memory the allocator keeps for later.
double heapInUseMb() {
    return double(mallinfo2().uordblks) / (1024 * 1024);
}

int currentStep() {
    return StepPage::StepPageTag(frmMain->pcSteps->currentWidget());
}

// Posts a key press and release to the widget, as the keyboard would send them (a capital
// after a press of Shift of its own, which is not timed); returns the moment the timed key
// was posted.
Stamp postKey(QWidget* target, QChar c) {
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    if (c.isUpper()) {
        QCoreApplication::postEvent(target,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier));
        QCoreApplication::processEvents();
        modifiers = Qt::ShiftModifier;
    }
    const int key = c == u' ' ? int(Qt::Key_Space) : int(c.toUpper().unicode());
    const Stamp start = now();
    QCoreApplication::postEvent(target,
                                new QKeyEvent(QEvent::KeyPress, key, modifiers, QString(c)));
    QCoreApplication::postEvent(target,
                                new QKeyEvent(QEvent::KeyRelease, key, modifiers, QString(c)));
    if (c.isUpper())
        QCoreApplication::postEvent(
            target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier));
    return start;
}

// The registrations of this program: each navigation button is pressed by the keyboard's
// Space and timed to the main window's next frame. The first round stops on step 310 for the
// benchmarks.
class MeasuredRound : public RegistrationRound {
public:
    using RegistrationRound::RegistrationRound;

    bool measureHere = false;
    double firstPageMb = 0;
    // Works a picker or a preview while set, in place of the registration's own work.
    std::function<void(PickerDialog&)> pickerVisit;
    std::function<void(ReportPreview&)> previewVisit;

    // Presses the button by Space and notes the page switch it made.
    void pressTimed(QAbstractButton* button) {
        const int from = currentStep();
        const Stamp start = now();
        QCoreApplication::postEvent(button,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));
        QCoreApplication::postEvent(
            button, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier));
        const Frame end = frameAfter(frmMain, start);
        const int to = currentStep();
        figures().add((to > from ? "page forward " : "page back ") + std::to_string(from) + " > " +
                          std::to_string(to),
                      FrameBudgetMs, start, end);
    }

protected:
    void pressButton(QAbstractButton* button) override { pressTimed(button); }

    void reached(int step) override {
        if (step == 100 && firstPageMb == 0) {
            frameAfter(frmMain, {});
            firstPageMb = residentMb();
        }
        // The round opens a picker on each of these pages; the opening is timed.
        if (step == 200)
            roundsOpening = {"open school picker, first time after start-up (region 01)", now()};
        if (step == 210)
            roundsOpening = {"open territory picker, first time after start-up (region 01)", now()};
        if (step == 310 && measureHere)
            runBenchmarks(InteractionBenchmarks);
    }

    void workPicker(PickerDialog& picker) override {
        if (roundsOpening.name) {
            figures().add(roundsOpening.name, FrameBudgetMs, roundsOpening.start,
                          frameAfter(&picker, roundsOpening.start));
            roundsOpening.name = nullptr;
        }
        if (pickerVisit) {
            pickerVisit(picker);
            if (picker.isVisible())
                picker.btnCancel->click();
        } else {
            RegistrationRound::workPicker(picker);
        }
    }
    void workPreview(ReportPreview& preview) override {
        if (previewVisit) {
            previewVisit(preview);
            preview.reject();
        } else {
            RegistrationRound::workPreview(preview);
        }
    }

private:
    // The picker the round itself is opening: the first opening of each picker after the
    // program started, with the catalogues as fresh as the applicant meets them.
    struct Opening {
        const char* name = nullptr;
        Stamp start;
    } roundsOpening;
};

MeasuredRound* measuredRound = nullptr;

// The interaction benchmarks work the program on step 310 of the first registration; a filter
// given on the command line runs them again with the side-by-side ones, when no registration is
// under way: they are skipped there.
bool insideRound(benchmark::State& state) {
    if (!measuredRound)
        state.SkipWithError("runs on step 310 of the first registration only");
    return measuredRound != nullptr;
}

// ---- page switches --------------------------------------------------------------------------

// From step 310 back to the first page and forward again, entering 200, 210 and 230 with the
// applicant's data. A page whose editors do not enable "Далі" by themselves (the data was put
// into the record directly), and step 300 (its print run was confirmed in this registration
// already), get it enabled as the applicant's entries would.
void PageSwitches(benchmark::State& state) {
    if (!insideRound(state))
        return;
    for (auto _ : state) {
        while (currentStep() != 100)
            measuredRound->pressTimed(frmMain->btnRewind);
        measuredRound->pressTimed(frmMain->btnStart);
        while (currentStep() != 310) {
            frmMain->btnForward->setEnabled(true);
            measuredRound->pressTimed(frmMain->btnForward);
        }
    }
}
BENCHMARK(PageSwitches)->Iterations(5)->Unit(benchmark::kMillisecond);

// ---- pickers --------------------------------------------------------------------------------

// Opens the picker by the call, times it to the picker's first frame, then runs the visit.
template <typename Open>
void openPicker(const std::string& name, Open open,
                const std::function<void(PickerDialog&)>& visit = {}) {
    Stamp start;
    measuredRound->pickerVisit = [&](PickerDialog& picker) {
        figures().add(name, FrameBudgetMs, start, frameAfter(&picker, start));
        if (visit)
            visit(picker);
    };
    start = now();
    open();
    measuredRound->pickerVisit = {};
}

void OpenTerritoryPicker(benchmark::State& state, const char* label, const QString& region) {
    if (!insideRound(state))
        return;
    for (auto _ : state)
        openPicker(std::string("open territory picker, ") + label,
                   [&] { TfrmAddress::GetAddress(QVariant(), region); });
}
BENCHMARK_CAPTURE(OpenTerritoryPicker, lviv, "region 46 Lviv (1,955 units)", u"46"_s)
    ->Iterations(10);
BENCHMARK_CAPTURE(OpenTerritoryPicker, typical, "region 05 (1,532 units)", u"05"_s)->Iterations(10);

void OpenSchoolPicker(benchmark::State& state, const char* label, const QString& region) {
    if (!insideRound(state))
        return;
    for (auto _ : state)
        openPicker(std::string("open school picker, ") + label,
                   [&] { TfrmSchool::GetSchool(QVariant(), region); });
}
BENCHMARK_CAPTURE(OpenSchoolPicker, kyiv, "region 80 Kyiv (663 in one list)", u"80"_s)
    ->Iterations(10);
BENCHMARK_CAPTURE(OpenSchoolPicker, typical, "region 05", u"05"_s)->Iterations(10);

// Types the text into the widget key by key, timing each key to the picker's next frame.
void typeTimed(const std::string& name, PickerDialog& picker, QWidget* target,
               const QString& text) {
    target->setFocus();
    for (const QChar c : text) {
        const Stamp start = postKey(target, c);
        figures().add(name, FrameBudgetMs, start, frameAfter(&picker, start));
    }
}

// A 12-character search typed key by key in a fresh picker each time.
struct Search {
    const char* figure;
    const char* opening; // the figure of the picker's opening
    QVariant (*open)();
    QWidget* (*target)(PickerDialog& picker);
    QString text;
};
const Search searches[] = {
    {"key in territory tree search, region 46",
     "open territory picker, region 46 Lviv (1,955 units)",
     [] { return TfrmAddress::GetAddress(QVariant(), u"46"_s); },
     [](PickerDialog& picker) -> QWidget* { return static_cast<TfrmAddress&>(picker).tlKOATUU; },
     u"Жовківський "_s},
    {"key in school tree search, Kyiv", "open school picker, region 80 Kyiv (663 in one list)",
     [] { return TfrmSchool::GetSchool(QVariant(), u"80"_s); },
     [](PickerDialog& picker) -> QWidget* { return static_cast<TfrmSchool&>(picker).tlKOATUU; },
     u"Печерський р"_s},
    {"key in school list search, Kyiv (663)",
     "open school picker, region 80 Kyiv (663 in one list)",
     [] { return TfrmSchool::GetSchool(QVariant(), u"80"_s); },
     [](PickerDialog& picker) -> QWidget* { return static_cast<TfrmSchool&>(picker).viewSchools; },
     u"Київська спе"_s},
};

void SearchTyped(benchmark::State& state, int search) {
    if (!insideRound(state))
        return;
    const Search& typed = searches[search];
    for (auto _ : state)
        openPicker(typed.opening, typed.open, [&typed](PickerDialog& picker) {
            typeTimed(typed.figure, picker, typed.target(picker), typed.text);
        });
}
BENCHMARK_CAPTURE(SearchTyped, territory_tree, 0)->Iterations(5);
BENCHMARK_CAPTURE(SearchTyped, school_tree, 1)->Iterations(5);
BENCHMARK_CAPTURE(SearchTyped, school_list, 2)->Iterations(5);

// The region chosen in the territory picker's combo, alternating between two large ones.
void TerritoryRegionChange(benchmark::State& state) {
    if (!insideRound(state))
        return;
    openPicker(
        "open territory picker, region 05 (1,532 units)",
        [] { TfrmAddress::GetAddress(QVariant(), u"05"_s); },
        [&state](PickerDialog& picker) {
            auto& address = static_cast<TfrmAddress&>(picker);
            bool lviv = true;
            for (auto _ : state) {
                const Stamp start = now();
                address.lcbRegions->setValue(lviv ? u"46"_s : u"05"_s);
                figures().add("region change in territory picker (05 <> 46)", FrameBudgetMs, start,
                              frameAfter(&picker, start));
                lviv = !lviv;
            }
        });
}
BENCHMARK(TerritoryRegionChange)->Iterations(20);

// A district focused in the school picker's tree: its institutions fill the list.
void SchoolDistrictFocus(benchmark::State& state) {
    if (!insideRound(state))
        return;
    openPicker(
        "open school picker, region 05", [] { TfrmSchool::GetSchool(QVariant(), u"05"_s); },
        [&state](PickerDialog& picker) {
            auto& school = static_cast<TfrmSchool&>(picker);
            bool bar = true;
            for (auto _ : state) {
                const int row =
                    DM->mdKOATUU->findRow(u"TerID", bar ? u"0520200000"_s : u"8038200000"_s);
                const Stamp start = now();
                school.tlKOATUU->focusNode(school.tlKOATUU->treeModel()->indexOfStoredRow(row));
                figures().add("district focus in school tree (Bar <> Pechersk)", FrameBudgetMs,
                              start, frameAfter(&picker, start));
                bar = !bar;
            }
        });
}
BENCHMARK(SchoolDistrictFocus)->Iterations(20);

// ---- documents ------------------------------------------------------------------------------

struct Document {
    const char* label;
    QString report;
    int tag;
};
const Document documents[] = {{"card", u"rptRegCard"_s, 0},
                              {"instruction", u"rptInstruction"_s, 2},
                              {"sheet", u"rptOther"_s, 1},
                              {"regulations (10 pages)", u"rptOrmisState"_s, 11}};

// Shows the document's preview, timed from the command to the end of its first frame.
void OpenPreview(benchmark::State& state, int document) {
    if (!insideRound(state))
        return;
    const Document& shown = documents[document];
    for (auto _ : state) {
        Stamp start;
        measuredRound->previewVisit = [&](ReportPreview& preview) {
            figures().add(std::string("open preview: ") + shown.label, DocumentBudgetMs, start,
                          frameAfter(&preview, start));
        };
        start = now();
        DM->reportService()->showReport(shown.report, shown.tag);
        measuredRound->previewVisit = {};
    }
}
BENCHMARK_CAPTURE(OpenPreview, card, 0)->Iterations(5);
BENCHMARK_CAPTURE(OpenPreview, instruction, 1)->Iterations(5);
BENCHMARK_CAPTURE(OpenPreview, sheet, 2)->Iterations(5);
BENCHMARK_CAPTURE(OpenPreview, regulations, 3)->Iterations(5);

// The card, the instruction and the sheet each exported to a protected PDF from its preview;
// the figure is the sum of the three exports.
void ExportDocumentSet(benchmark::State& state) {
    if (!insideRound(state))
        return;
    for (auto _ : state) {
        double wall = 0, cpu = 0;
        for (int document = 0; document < 3; ++document) {
            measuredRound->previewVisit = [&](ReportPreview& preview) {
                const Stamp start = now();
                preview.exportPdf();
                const Stamp end = now();
                wall += end.wall - start.wall;
                cpu += end.cpu - start.cpu;
            };
            DM->reportService()->showReport(documents[document].report, documents[document].tag);
            measuredRound->previewVisit = {};
        }
        figures().add("export card + instruction + sheet to protected PDFs", DocumentBudgetMs,
                      Stamp{}, Stamp{wall, cpu});
    }
}
BENCHMARK(ExportDocumentSet)->Iterations(5);

} // namespace

// The offscreen platform's notes that it cannot set a window's opacity or size hints say
// nothing about the figures.
QtMessageHandler standardHandler = nullptr;
void quietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.startsWith(u"This plugin does not support"))
        standardHandler(type, context, message);
}

int main(int argc, char** argv) {
    // The figures are those of the offscreen platform, whatever display the machine has.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    standardHandler = qInstallMessageHandler(quietPlatform);
    for (int i = 1; i < argc; ++i)
        filterGiven = filterGiven || QByteArray(argv[i]).startsWith("--benchmark_filter");
    FrameClockApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir folder;
    double afterFirstMb = 0;
    double heapAfterFirstMb = 0;
    double trimmedAfterFirstMb = 0;
    for (int registration = 1; registration <= Registrations; ++registration) {
        MeasuredRound measured(folder.path());
        measured.measureHere = registration == 1;
        measuredRound = &measured;
        const QString problems = measured.run();
        measuredRound = nullptr;
        if (!problems.isEmpty())
            std::printf("registration %d: %s\n", registration, qPrintable(problems));
        std::printf("after registration %d: resident %.1f MB, heap in use %.1f MB, %lld widgets, "
                    "%lld objects under the application\n",
                    registration, residentMb(), heapInUseMb(),
                    qlonglong(QApplication::allWidgets().size()),
                    qlonglong(app.findChildren<QObject*>().size()));
        if (registration == 1) {
            afterFirstMb = residentMb();
            heapAfterFirstMb = heapInUseMb();
            trimmedAfterFirstMb = trimmedResidentMb();
            figures().addValue("resident at the first page", FirstPageRssBudgetMb,
                               measured.firstPageMb, "MB");
        }
    }
    const double afterLastMb = residentMb();
    figures().addValue("resident after a registration with every preview", Figures::NoBudget,
                       afterFirstMb, "MB");
    figures().addValue("resident after ten registrations", Figures::NoBudget, afterLastMb, "MB");
    figures().addValue("resident: growth from registration 1 to 10", Figures::NoBudget,
                       afterLastMb - afterFirstMb, "MB");
    figures().addValue("heap in use: growth from registration 1 to 10", Figures::NoBudget,
                       heapInUseMb() - heapAfterFirstMb, "MB");
    figures().addValue("resident, freed memory returned: growth from registration 1 to 10",
                       RssGrowthBudgetMb, trimmedResidentMb() - trimmedAfterFirstMb, "MB");
    // Last, so that the large generated catalogues are not in the memory figures.
    runBenchmarks(SideBySideBenchmarks);
    NoteGrowthSlopes();
    figures().print();
    benchmark::Shutdown();
    return 0;
}
