// render_documents FIXTURE.json OUTDIR [--plain]
//
// Loads the real catalogues, applies the fixture's applicant (see DocumentFixture), runs the
// composition operations in the order of the print run and writes every report the program
// holds as OUTDIR/<report name>.pdf, protected as the export protects it (unprotected with
// --plain). Bad input ends with a message naming it and exit code 1; wrong usage with 2.

#include "compose/address_text.h"
#include "compose/barcodes.h"
#include "compose/inventory.h"
#include "compose/school_text.h"
#include "compose/subject_table.h"
#include "data/data_error.h"
#include "data/tdm.h"
#include "document_fixture.h"
#include "reports/pdf_export.h"
#include "reports/report_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

void say(const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

int run(const QStringList& args) {
    const QStringList positional = QStringList(args).filter(QRegularExpression(u"^[^-]"_s));
    const bool plain = args.contains(u"--plain"_s);
    if (positional.size() != 2 || args.size() != 2 + (plain ? 1 : 0)) {
        say(u"usage: render_documents FIXTURE.json OUTDIR [--plain]"_s);
        return 2;
    }
    QFile fixture(positional[0]);
    if (!fixture.open(QIODevice::ReadOnly)) {
        say(u"%1: %2"_s.arg(positional[0], fixture.errorString()));
        return 1;
    }
    const QDir out(positional[1]);
    if (!out.mkpath(u"."_s)) {
        say(u"%1: cannot create the folder"_s.arg(positional[1]));
        return 1;
    }
    TDM dm;
    dm.loadSchools();
    dm.loadTerritories();
    dm.loadOtherCatalogues();
    dm.openOrmisState();
    DocumentFixture::apply(fixture.readAll(), dm);
    GetSelectedSubjs(dm);
    GetFullAddress(dm);
    GetFullSchool(dm);
    GenerateBarCodes(dm);
    GetOpys(dm);
    const QStringList templates = QDir(u":/reports"_s).entryList({u"*.json"_s}, QDir::Files);
    for (const QString& file : templates) {
        const QString name = QFileInfo(file).completeBaseName();
        const PreparedReport report = ReportEngine::prepare(name, dm);
        QByteArray pdf = PdfExport::render(report);
        if (!plain)
            pdf = PdfExport::protect(pdf);
        PdfExport::save(pdf, out.filePath(name + u".pdf"_s));
        say(u"%1.pdf: %2 page(s)"_s.arg(name).arg(report.pages.size()));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // a tool: no window is ever shown
    QGuiApplication app(argc, argv);
    try {
        return run(app.arguments().mid(1));
    } catch (const DataError& e) {
        say(e.message());
        return 1;
    }
}
