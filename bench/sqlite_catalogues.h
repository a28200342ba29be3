#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

struct sqlite3;

// The side-by-side peer of the program's catalogues: the same tab-separated files imported into
// an SQLite in-memory database, each by one prepared insert in one transaction, and queried with
// the program's filters written as SQL. The benchmarks only; never linked into the program.
class SqliteCatalogues {
public:
    SqliteCatalogues();
    ~SqliteCatalogues();
    SqliteCatalogues(const SqliteCatalogues&) = delete;
    SqliteCatalogues& operator=(const SqliteCatalogues&) = delete;

    // Creates the table of the file's header (the columns named in `integers` as integers, the
    // rest as text) and inserts its rows; "\N" is null, escapes are undone as the program's
    // loader undoes them. An existing table of that name is dropped first.
    void import(const QString& table, const QByteArray& tsv, const QStringList& integers);
    void execute(const QString& sql);
    // The row ids the query returns, its parameters bound as texts in order.
    std::vector<long long> rowIds(const QString& sql, const QStringList& parameters = {});

private:
    sqlite3* fDb = nullptr;
};
