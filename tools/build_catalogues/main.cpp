// build_catalogues <KOATUU classifier CSV> <output folder>
//
// Writes mdKOATUU.tsv (territorial units derived from the classifier) and mdSchools.tsv
// (generated educational institutions) into the output folder. The output depends only on
// the input file and the program, so it is byte-identical on every run.
#include "catalogue_writer.h"
#include "data/catalogue_loader.h"
#include "data/data_error.h"
#include "data/tdm.h"
#include "koatuu_source.h"
#include "school_generator.h"
#include "territory_builder.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <exception>

using namespace Qt::StringLiterals;

namespace {

// Region names and regional centres, from the program's own regions catalogue.
QHash<QString, RegionInfo> loadRegions() {
    TDM dm;
    TMemTable& regions = *dm.mdRegions;
    CatalogueLoader::loadResource(regions, TDM::cataloguePath(regions));
    QHash<QString, RegionInfo> result;
    for (regions.first(); !regions.eof(); regions.next())
        result.insert(regions.fieldText(u"RegID"),
                      {regions.fieldText(u"RegName"), regions.fieldValue(u"RCID").toInt()});
    return result;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err << u"usage: build_catalogues <KOATUU.csv> <output folder>\n"_s;
        return 2;
    }
    try {
        const QDir out(args[2]);
        if (!out.exists())
            throw std::runtime_error(u"the folder %1 does not exist"_s.arg(args[2]).toStdString());
        const TerritoryList units =
            TerritoryBuilder::build(KoatuuSource::read(args[1]), loadRegions());
        const SchoolList schools = SchoolGenerator(units).generate();
        CatalogueWriter::save(out.filePath(u"mdKOATUU.tsv"_s), CatalogueWriter::territories(units));
        CatalogueWriter::save(out.filePath(u"mdSchools.tsv"_s), CatalogueWriter::schools(schools));
    } catch (const DataError& e) {
        err << e.message() << u'\n';
        return 1;
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << u'\n';
        return 1;
    }
    return 0;
}
