// Any bytes as a catalogue file of any of the data module's tables: the load either fills the
// table, every cell readable and no text longer than its column's width, or raises the
// loader's Ukrainian error and leaves the table closed and empty.
#include "data/catalogue_loader.h"
#include "data/data_error.h"
#include "data/mem_table.h"
#include "data/tdm.h"

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void broken(const char* rule, const TMemTable& table) {
    std::fprintf(stderr, "catalogue rule broken: %s (table %s)\n", rule,
                 table.tableName().toUtf8().constData());
    std::abort();
}

// Reads every cell as the views and reports would, calculated columns included.
void readEveryCell(const TMemTable& table) {
    for (int row = 0; row < table.storedRowCount(); ++row) {
        for (int column = 0; column < table.fieldCount(); ++column) {
            const QVariant value = table.value(row, column);
            const FieldDef& def = table.field(column);
            if (def.isTextual() && def.width > 0 && value.toString().size() > def.width)
                broken("a loaded text fits its column's width", table);
        }
    }
}

void checkRefusal(const DataError& error, const TMemTable& table) {
    if (!error.message().startsWith(QStringLiteral("Не вдалося завантажити довідник ")))
        broken("a refused file is named in the loader's Ukrainian message", table);
    if (table.isActive() || table.storedRowCount() != 0)
        broken("a refused file leaves the table closed and empty", table);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TDM* dm = new TDM; // lives for the whole run
    if (size == 0)
        return 0;
    const QList<TMemTable*> tables = dm->tables();
    TMemTable& table = *tables.at(data[0] % tables.size());
    const QByteArray file(reinterpret_cast<const char*>(data) + 1, qsizetype(size) - 1);
    try {
        CatalogueLoader::loadBytes(table, file, QStringLiteral("fuzz.tsv"));
    } catch (const DataError& error) {
        checkRefusal(error, table);
        return 0;
    }
    if (!table.isActive())
        broken("a loaded table is open", table);
    readEveryCell(table);
    table.close();
    return 0;
}
