/*
 * Turns a catalogue file's bytes into rows of a TMemTable. loadResource and loadBytes pick the
 * byte buffer and pass it to loadInto, which closes the table, runs a Parser over the bytes and
 * opens the table only if every line parsed. The parser checks the header line against the table's
 * stored field names. It then splits each later line at tabs and appends one typed cell per
 * column: integer, date and rich-text cells are converted at once, while plain text and GUID cells
 * are only checked and recorded as offsets into the kept bytes, for the table to convert when
 * read. Any error throws DataError with the line number and leaves the table closed and empty.
 */
#include "catalogue_loader.h"

#include "catalogue_format.h"
#include "data_error.h"
#include "mem_table.h"

#include <QFile>
#include <QResource>
#include <charconv>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// A half-open byte range [begin, end) into the loaded data; it owns no memory.
struct Cursor {
    const char* begin;
    const char* end;
};

// Splits one line (without its LF) at tabs.
void splitFields(const char* begin, const char* end, std::vector<Cursor>& out) {
    out.clear();
    // n tabs give n+1 fields, so an empty line yields one empty field and a trailing tab gives an
    // empty last field; out is cleared first because the parser reuses one vector for every line.
    for (const char* start = begin;;) {
        const auto* tab = static_cast<const char*>(std::memchr(start, '\t', size_t(end - start)));
        if (!tab) {
            out.push_back({start, end});
            return;
        }
        out.push_back({start, tab});
        start = tab + 1;
    }
}

QByteArrayView view(const Cursor& c) {
    return QByteArrayView(c.begin, c.end);
}

// Accepts only the braced 8-4-4-4-12 layout with upper-case hex digits: 38 bytes, braces at 0 and
// 37, dashes at 9, 14, 19 and 24; lower-case hex fails.
bool isGuidText(const Cursor& c) {
    if (c.end - c.begin != 38 || c.begin[0] != '{' || c.begin[37] != '}')
        return false;
    for (int i = 1; i < 37; ++i) {
        const char ch = c.begin[i];
        const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        if (dash ? ch != '-' : !((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F')))
            return false;
    }
    return true;
}

QString bytesText(const Cursor& c) {
    return QString::fromUtf8(c.begin, c.end - c.begin);
}

class Parser {
public:
    Parser(TMemTable& table, const QString& source) : fTable(table), fSource(source) {}

    void run(const QByteArray& data) {
        const char* p = data.constData();
        const char* end = p + data.size();
        // Skips a UTF-8 byte order mark so the header's first name compares equal; fBase below
        // still points at the start of data, so cell offsets count the mark too and match the
        // buffer kept by setLoadSource.
        if (end - p >= 3 && uchar(p[0]) == 0xEF && uchar(p[1]) == 0xBB && uchar(p[2]) == 0xBF)
            p += 3;
        // The count includes the header's newline, so this reserves at most one row too many; it
        // only saves reallocation.
        fTable.reserveRows(int(std::count(p, end, '\n')));
        // The table keeps this buffer, because appendUtf8Cell records offsets into it instead of
        // text.
        fTable.setLoadSource(data);
        fBase = data.constData();
        bool header = true;
        while (p < end) {
            const char* eol = static_cast<const char*>(memchr(p, '\n', size_t(end - p)));
            const char* lineEnd = eol ? eol : end;
            ++fLine;
            if (header) {
                checkHeader(p, lineEnd);
                header = false;
            } else if (lineEnd != p || eol) {
                // An empty line among the rows fails the load instead of being skipped.
                if (lineEnd == p)
                    fail(u"порожній рядок"_s);
                readRow(p, lineEnd);
            }
            p = eol ? eol + 1 : end;
        }
        // Reached only for empty data or data holding nothing but the byte order mark.
        if (header)
            fail(u"у файлі немає рядка заголовка"_s);
    }

private:
    // Throws DataError naming the table, the source, the current line and the reason; loadInto's
    // catch then empties the table.
    [[noreturn]] void fail(const QString& reason) const {
        throw DataError(u"Не вдалося завантажити довідник %1 (%2), рядок %3: %4"_s
                            .arg(fTable.tableName(), fSource)
                            .arg(fLine)
                            .arg(reason));
    }

    // The header must name the stored fields exactly, in table order and with the same count;
    // calculated fields are not in the file.
    void checkHeader(const char* begin, const char* end) {
        splitFields(begin, end, fFields);
        QStringList expected;
        for (int i = 0; i < fTable.storedFieldCount(); ++i)
            expected << fTable.field(i).name;
        QStringList found;
        for (const Cursor& c : fFields)
            found << QString::fromUtf8(c.begin, c.end - c.begin);
        if (found != expected)
            fail(u"рядок заголовка має називати стовпці %1, а називає %2"_s.arg(
                expected.join(u", "), found.join(u", ")));
    }

    // A row needs exactly one field per stored column; endLoadedRow then checks that every column
    // received its cell.
    void readRow(const char* begin, const char* end) {
        splitFields(begin, end, fFields);
        const int count = fTable.storedFieldCount();
        if (int(fFields.size()) != count)
            fail(u"очікувалося полів: %1, знайдено: %2"_s.arg(count).arg(fFields.size()));
        for (int i = 0; i < count; ++i)
            readCell(i, fFields[i]);
        fTable.endLoadedRow();
    }

    void readCell(int column, const Cursor& c) {
        const FieldDef& def = fTable.field(column);
        const bool null = CatalogueFormat::isNull(view(c));
        switch (def.type) {
        case FieldType::Integer: {
            qint32 value = 0;
            if (!null) {
                // from_chars must consume the whole field: "12a" stops at 'a' and fails, a leading
                // '+' fails, a value beyond qint32 returns an error code, and an empty field fails
                // too.
                auto [ptr, ec] = std::from_chars(c.begin, c.end, value);
                if (ec != std::errc() || ptr != c.end || c.begin == c.end)
                    fail(u"поле %1: «%2» не є цілим числом"_s.arg(
                        def.name, QString::fromUtf8(c.begin, c.end - c.begin)));
            }
            // A null integer is stored as 0 with its null flag set.
            fTable.appendIntegerCell(column, value, null);
            return;
        }
        case FieldType::Date: {
            QDate value;
            if (!null) {
                // ISO dates are plain ASCII, so Latin-1 decoding is enough; anything the ISO
                // parser rejects fails the load.
                value =
                    QDate::fromString(QString::fromLatin1(c.begin, c.end - c.begin), Qt::ISODate);
                if (!value.isValid())
                    fail(u"поле %1: «%2» не є датою (рррр-мм-дд)"_s.arg(
                        def.name, QString::fromUtf8(c.begin, c.end - c.begin)));
            }
            fTable.appendDateCell(column, value, null);
            return;
        }
        case FieldType::RichText: {
            QString value;
            if (!null) {
                // Rich-text paths are unescaped at load and must name an existing file or
                // resource, so these cells are stored as text, never as spans.
                if (!CatalogueFormat::unescape(view(c), value))
                    fail(u"поле %1: невідома екранувальна послідовність"_s.arg(def.name));
                if (!QFile::exists(value))
                    fail(u"поле %1: документа %2 не існує"_s.arg(def.name, value));
            }
            fTable.appendTextCell(column, std::move(value), null);
            return;
        }
        default: {
            if (null) {
                fTable.appendTextCell(column, QString(), true);
                return;
            }
            // Checked on the bytes; the text is made when the cell is first read.
            const bool escaped = std::memchr(c.begin, '\\', size_t(c.end - c.begin));
            if (escaped && !CatalogueFormat::hasValidEscapes(view(c)))
                fail(u"поле %1: невідома екранувальна послідовність"_s.arg(def.name));
            // Bytes that are no UTF-8 would read as replacement characters, more of them than
            // the width check below counts.
            if (!view(c).isValidUtf8())
                fail(u"поле %1: текст не в кодуванні UTF-8"_s.arg(def.name));
            // Byte length is a cheap first test: valid UTF-8 never gives more UTF-16 units than
            // bytes, so a field not longer in bytes than the width passes without counting.
            // Example: width 10, 20 bytes of two-byte letters count 10 characters and pass.
            if (def.width > 0 && c.end - c.begin > def.width &&
                CatalogueFormat::textLength(view(c)) > def.width)
                fail(u"поле %1: текст довший за %2 символів"_s.arg(def.name).arg(def.width));
            // GUID fields are checked on their raw bytes; their width of 38 was already enforced
            // above.
            if (def.type == FieldType::Guid && !isGuidText(c))
                fail(u"поле %1: «%2» не є GUID у фігурних дужках із великих літер"_s.arg(
                    def.name, bytesText(c)));
            // The offset counts from fBase, the start of the kept buffer; escaped becomes the
            // span's escape bit, which tells the table to unescape rather than just decode.
            fTable.appendUtf8Cell(column, c.begin - fBase, c.end - c.begin, escaped);
        }
        }
    }

    TMemTable& fTable;
    QString fSource;
    // Start of the buffer given to run and origin of every offset passed to appendUtf8Cell.
    const char* fBase = nullptr;
    int fLine = 0;
    std::vector<Cursor> fFields;
};

// Fills the table from bytes it may keep: its text cells read them until the table closes.
void loadInto(TMemTable& table, const QByteArray& data, const QString& source) {
    // Closing first empties the table and drops its old source; on any exception it is closed
    // again before rethrowing, and open runs only after every line parsed.
    table.close();
    try {
        Parser(table, source).run(data);
    } catch (...) {
        table.close();
        throw;
    }
    table.open();
}

// Bytes with a buffer of their own: raw data (QByteArray::fromRawData) is copied, since
// nothing says how long the memory behind it lives.
QByteArray ownedBytes(QByteArray data) {
    // Data made by fromRawData has no allocation of its own and is not mutable; only that case is
    // copied, other data is returned as passed in.
    if (!data.data_ptr().isMutable())
        data = QByteArray(data.constData(), data.size());
    return data;
}

} // namespace

void CatalogueLoader::loadResource(TMemTable& table, const QString& path) {
    // A resource stored uncompressed is read in place: its bytes are compiled into the program
    // and live as long as it does. Every other source (a compressed resource, a file) is read
    // into bytes the table owns.
    const QResource resource(path);
    if (path.startsWith(u':') && resource.isValid() && resource.data() &&
        resource.compressionAlgorithm() == QResource::NoCompression) {
        loadInto(table,
                 QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                         resource.size()),
                 path);
        return;
    }
    QFile file(path);
    // An unreadable path closes the table before throwing, so a failed load leaves it closed and
    // empty here as well.
    if (!file.open(QIODevice::ReadOnly)) {
        table.close();
        throw DataError(u"Не вдалося завантажити довідник %1: не вдалося прочитати %2 (%3)"_s.arg(
            table.tableName(), path, file.errorString()));
    }
    loadInto(table, file.readAll(), path);
}

void CatalogueLoader::loadBytes(TMemTable& table, const QByteArray& data, const QString& source) {
    // The table keeps these bytes while text cells point into them, so ownedBytes ensures their
    // memory lasts as long as the table needs it.
    loadInto(table, ownedBytes(data), source);
}
