#pragma once

#include <QString>

class TDM;
class TMemTable;

// Loads tests/fixtures/catalogues/<table>.tsv into the table (throws DataError on failure).
void loadFixture(TMemTable& table);
// A data module with every catalogue loaded: the small fixture territories and institutions,
// and the program's own small catalogues.
void loadFixtureCatalogues(TDM& dm);
QString fixturePath(const QString& relative);
