/*
 * Imports tab-separated catalogue files into an in-memory SQLite database and queries it for row
 * ids. Statement owns one prepared statement and finalizes it on scope exit, and check turns any
 * result code other than OK, DONE or ROW into an exception carrying the database's message. import
 * builds a table from the file's header, then feeds every data line through one prepared insert
 * inside a single transaction. rowIds binds its texts in order and collects the first column of
 * each result row.
 */
#include "sqlite_catalogues.h"

#include "data/catalogue_format.h"

#include <sqlite3.h>
#include <stdexcept>

namespace {

// SQLITE_DONE and SQLITE_ROW are ordinary outcomes of a step, so they pass along with SQLITE_OK.
void check(sqlite3* db, int code) {
    if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// A prepared statement, finalized when it goes out of scope.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql) : fDb(db) {
        const QByteArray text = sql.toUtf8();
        check(db, sqlite3_prepare_v2(db, text.constData(), int(text.size()), &fStatement, nullptr));
    }
    ~Statement() { sqlite3_finalize(fStatement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return fStatement; }
    // True while a result row is ready, false once the statement is done; errors throw instead.
    bool step() const {
        const int code = sqlite3_step(fStatement);
        check(fDb, code);
        return code == SQLITE_ROW;
    }

private:
    sqlite3* fDb;
    sqlite3_stmt* fStatement = nullptr;
};

// Double quotes make SQLite read the name as an identifier.
QString quoted(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

} // namespace

SqliteCatalogues::SqliteCatalogues() {
    check(fDb, sqlite3_open(":memory:", &fDb));
}

SqliteCatalogues::~SqliteCatalogues() {
    sqlite3_close(fDb);
}

void SqliteCatalogues::execute(const QString& sql) {
    check(fDb, sqlite3_exec(fDb, sql.toUtf8().constData(), nullptr, nullptr, nullptr));
}

void SqliteCatalogues::import(const QString& table, const QByteArray& tsv,
                              const QStringList& integers) {
    // The first line holds the column names, separated by tabs.
    const qsizetype headerEnd = tsv.indexOf('\n');
    const QStringList columns =
        QString::fromUtf8(tsv.left(headerEnd)).trimmed().split(QLatin1Char('\t'));
    QStringList definitions, marks;
    for (const QString& column : columns) {
        definitions << quoted(column) + (integers.contains(column) ? QStringLiteral(" INTEGER")
                                                                   : QStringLiteral(" TEXT"));
        marks << QStringLiteral("?");
    }
    execute(QStringLiteral("DROP TABLE IF EXISTS ") + quoted(table));
    execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table), definitions.join(u", ")));
    // Without this, SQLite's autocommit would commit each insert on its own.
    execute(QStringLiteral("BEGIN"));
    Statement insert(
        fDb, QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(quoted(table), marks.join(u",")));
    QString text;
    for (qsizetype start = headerEnd + 1; start < tsv.size();) {
        qsizetype end = tsv.indexOf('\n', start);
        if (end < 0)
            end = tsv.size();
        QByteArrayView line(tsv.constData() + start, end - start);
        // Dropping a trailing carriage return lets files with CR-LF line ends read like LF ones.
        if (line.endsWith('\r'))
            line.chop(1);
        start = end + 1;
        if (line.isEmpty())
            continue;
        int column = 1;
        // The bound is inclusive so that a trailing tab still yields an empty last field: "a\tb\t"
        // gives three fields. Columns count from 1, as SQLite's bind functions expect.
        for (qsizetype from = 0; from <= line.size(); ++column) {
            qsizetype to = line.indexOf('\t', from);
            if (to < 0)
                to = line.size();
            const QByteArrayView field = line.sliced(from, to - from);
            from = to + 1;
            if (CatalogueFormat::isNull(field)) {
                sqlite3_bind_null(insert.get(), column);
            } else if (field.contains('\\')) {
                CatalogueFormat::unescape(field, text);
                const QByteArray utf8 = text.toUtf8();
                sqlite3_bind_text(insert.get(), column, utf8.constData(), int(utf8.size()),
                                  SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_text(insert.get(), column, field.data(), int(field.size()),
                                  SQLITE_STATIC);
            }
        }
        insert.step();
        // Resetting lets the same statement insert the next line.
        sqlite3_reset(insert.get());
    }
    execute(QStringLiteral("COMMIT"));
}

std::vector<long long> SqliteCatalogues::rowIds(const QString& sql, const QStringList& parameters) {
    Statement query(fDb, sql);
    int index = 1;
    for (const QString& parameter : parameters) {
        const QByteArray utf8 = parameter.toUtf8();
        sqlite3_bind_text(query.get(), index++, utf8.constData(), int(utf8.size()),
                          SQLITE_TRANSIENT);
    }
    std::vector<long long> ids;
    while (query.step())
        ids.push_back(sqlite3_column_int64(query.get(), 0));
    return ids;
}
