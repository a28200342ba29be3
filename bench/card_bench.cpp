// The registration card from a composed applicant to a protected PDF: layout, PDF writing and
// protection, as one export does them (budget: 150 ms).

#include "data/tdm.h"
#include "reports/pdf_export.h"
#include "reports/report_engine.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// Fills the student record, positions the lookup catalogues on fixed rows, writes one subject and
// language row and sets the barcode report variables, so the card has a value for each field it
// prints. The other catalogues are loaded first so that the locate calls below have rows to
// position on.
void composeApplicant(TDM& dm) {
    dm.loadOtherCatalogues();
    TMemTable& s = *dm.mdStudent;
    s.setFieldValue(u"RegNum", u"0003212384"_s);
    s.setFieldValue(u"BirthDay", QDate(1994, 5, 15));
    s.setFieldValue(u"Phones", u"0501234567"_s);
    s.setFieldValue(u"Umovi", 0);
    s.setFieldValue(
        u"FullAddress",
        u"вул. Садова, буд.12, кв.5, м.Сімферополь, Автономна Республіка Крим, 95000"_s);
    s.setFieldValue(u"FullSchoolInfo", u"Сімферопольська гімназія № 8\rРозташування закладу: "
                                       "Залізничний район міста, м.Сімферополь"_s);
    dm.mdRegCenters->locate(u"RCID", 9);
    dm.mdDocTypes->locate(u"DocTypeID", 1);
    dm.mdUmovi->locate(u"UMID", 0);
    dm.mdSubjLang->open();
    dm.mdSubjLang->append();
    // Subjects 1 to 3 get a name and every later one gets the placeholder, as with i = 4, which
    // fails i < 4.
    for (int i = 1; i <= MaxSubjects; ++i) {
        dm.mdSubjLang->setFieldValue(u"Subj%1Name"_s.arg(i), i < 4 ? u"Математика"_s : u"*****"_s);
        dm.mdSubjLang->setFieldValue(u"Lang%1Name"_s.arg(i), u"*****"_s);
    }
    // The appended row only counts once it is posted.
    dm.mdSubjLang->post();
    dm.reportVariables = {{u"BarCode12"_s, u"1200032123848"_s},
                          {u"BarCode13"_s, u"1301101363001"_s},
                          {u"BarCode15"_s, u"1500420344696"_s},
                          {u"BarCode17"_s, u"1711001950001"_s},
                          {u"BarCode19"_s, u"1901125800003"_s}};
}

void CardToProtectedPdf(benchmark::State& state) {
    TDM dm;
    composeApplicant(dm);
    ReportEngine::prepare(u"rptRegCard"_s, dm); // fonts registered outside the timing
    for (auto _ : state) {
        const PreparedReport report = ReportEngine::prepare(u"rptRegCard"_s, dm);
        const QByteArray pdf = PdfExport::protect(PdfExport::render(report));
        // Passing the size through DoNotOptimize keeps the compiler from dropping the export,
        // whose result is otherwise unused.
        benchmark::DoNotOptimize(pdf.size());
    }
}
BENCHMARK(CardToProtectedPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Must be set before the application is constructed, which picks the platform, so the
    // benchmark runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The GUI application has to exist before the report's font and painting work.
    QGuiApplication app(argc, argv);
    // Removes the benchmark flags from argc and argv before the benchmarks run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
