/*
 * Reads catalogue fixtures from the directory named by ORMIS_FIXTURES. Each table loads the TSV
 * file named after the table, and loadFixtureCatalogues combines the two large fixture catalogues
 * with the program's own small ones.
 */
#include "fixture_catalogues.h"

#include "data/catalogue_loader.h"
#include "data/data_error.h"
#include "data/tdm.h"

#include <QFile>

QString fixturePath(const QString& relative) {
    return qEnvironmentVariable("ORMIS_FIXTURES") + u'/' + relative;
}

void loadFixture(TMemTable& table) {
    const QString path =
        fixturePath(QStringLiteral("catalogues/") + table.tableName() + QStringLiteral(".tsv"));
    QFile file(path);
    // An unreadable file throws instead of leaving the table empty, so a wrong fixture directory
    // stops the test at once.
    if (!file.open(QIODevice::ReadOnly))
        throw DataError(QStringLiteral("fixture %1 cannot be read").arg(path));
    CatalogueLoader::loadBytes(table, file.readAll(), path);
}

void loadFixtureCatalogues(TDM& dm) {
    loadFixture(*dm.mdSchools);
    loadFixture(*dm.mdKOATUU);
    dm.loadOtherCatalogues();
}
