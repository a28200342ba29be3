#include "catalogue_loader.h"

#include "data_error.h"
#include "mem_table.h"

#include <QCoreApplication>
#include <QFile>
#include <charconv>

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("Toolkit", text);
}

struct Cursor {
    const char* begin;
    const char* end;
};

// Splits one line (without its LF) at tabs.
void splitFields(const char* begin, const char* end, std::vector<Cursor>& out) {
    out.clear();
    const char* start = begin;
    for (const char* p = begin;; ++p) {
        if (p == end || *p == '\t') {
            out.push_back({start, p});
            if (p == end)
                break;
            start = p + 1;
        }
    }
}

bool isNullField(const Cursor& c) {
    return c.end - c.begin == 2 && c.begin[0] == '\\' && c.begin[1] == 'N';
}

// Undoes the escapes; answers false on an unknown escape.
bool unescape(const Cursor& c, QString& out) {
    const qsizetype length = c.end - c.begin;
    if (std::find(c.begin, c.end, '\\') == c.end) {
        out = QString::fromUtf8(c.begin, length);
        return true;
    }
    QByteArray bytes;
    bytes.reserve(length);
    for (const char* p = c.begin; p < c.end; ++p) {
        if (*p != '\\') {
            bytes.append(*p);
            continue;
        }
        if (++p == c.end)
            return false;
        switch (*p) {
        case 't':
            bytes.append('\t');
            break;
        case 'r':
            bytes.append('\r');
            break;
        case 'n':
            bytes.append('\n');
            break;
        case '\\':
            bytes.append('\\');
            break;
        default:
            return false;
        }
    }
    out = QString::fromUtf8(bytes);
    return true;
}

bool isGuidText(const QString& text) {
    if (text.size() != 38 || text.front() != u'{' || text.back() != u'}')
        return false;
    for (int i = 1; i < 37; ++i) {
        const QChar ch = text[i];
        const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        if (dash ? ch != u'-' : !(ch.isDigit() || (ch >= u'A' && ch <= u'F')))
            return false;
    }
    return true;
}

class Parser {
public:
    Parser(TMemTable& table, const QString& source) : fTable(table), fSource(source) {}

    void run(const QByteArray& data) {
        const char* p = data.constData();
        const char* end = p + data.size();
        if (end - p >= 3 && uchar(p[0]) == 0xEF && uchar(p[1]) == 0xBB && uchar(p[2]) == 0xBF)
            p += 3;
        fTable.reserveRows(int(std::count(p, end, '\n')));
        bool header = true;
        while (p < end) {
            const char* eol = static_cast<const char*>(memchr(p, '\n', size_t(end - p)));
            const char* lineEnd = eol ? eol : end;
            ++fLine;
            if (header) {
                checkHeader(p, lineEnd);
                header = false;
            } else if (lineEnd != p || eol) {
                if (lineEnd == p)
                    fail(tr("empty line"));
                readRow(p, lineEnd);
            }
            p = eol ? eol + 1 : end;
        }
        if (header)
            fail(tr("the file has no header row"));
    }

private:
    [[noreturn]] void fail(const QString& reason) const {
        throw DataError(tr("Cannot load catalogue %1 (%2), line %3: %4")
                            .arg(fTable.tableName(), fSource)
                            .arg(fLine)
                            .arg(reason));
    }

    void checkHeader(const char* begin, const char* end) {
        splitFields(begin, end, fFields);
        QStringList expected;
        for (int i = 0; i < fTable.storedFieldCount(); ++i)
            expected << fTable.field(i).name;
        QStringList found;
        for (const Cursor& c : fFields)
            found << QString::fromUtf8(c.begin, c.end - c.begin);
        if (found != expected)
            fail(tr("the header row must name the columns %1, found %2")
                     .arg(expected.join(u", "), found.join(u", ")));
    }

    void readRow(const char* begin, const char* end) {
        splitFields(begin, end, fFields);
        const int count = fTable.storedFieldCount();
        if (int(fFields.size()) != count)
            fail(tr("expected %1 fields, found %2").arg(count).arg(fFields.size()));
        for (int i = 0; i < count; ++i)
            readCell(i, fFields[i]);
        fTable.endLoadedRow();
    }

    void readCell(int column, const Cursor& c) {
        const FieldDef& def = fTable.field(column);
        const bool null = isNullField(c);
        switch (def.type) {
        case FieldType::Integer: {
            qint32 value = 0;
            if (!null) {
                auto [ptr, ec] = std::from_chars(c.begin, c.end, value);
                if (ec != std::errc() || ptr != c.end || c.begin == c.end)
                    fail(tr("field %1: '%2' is not an integer")
                             .arg(def.name, QString::fromUtf8(c.begin, c.end - c.begin)));
            }
            fTable.appendIntegerCell(column, value, null);
            return;
        }
        case FieldType::Date: {
            QDate value;
            if (!null) {
                value =
                    QDate::fromString(QString::fromLatin1(c.begin, c.end - c.begin), Qt::ISODate);
                if (!value.isValid())
                    fail(tr("field %1: '%2' is not a date (yyyy-mm-dd)")
                             .arg(def.name, QString::fromUtf8(c.begin, c.end - c.begin)));
            }
            fTable.appendDateCell(column, value, null);
            return;
        }
        default: {
            QString value;
            if (!null) {
                if (!unescape(c, value))
                    fail(tr("field %1: unknown backslash escape").arg(def.name));
                if (def.width > 0 && value.size() > def.width)
                    fail(tr("field %1: the text is longer than %2 characters")
                             .arg(def.name)
                             .arg(def.width));
                if (def.type == FieldType::Guid && !isGuidText(value))
                    fail(tr("field %1: '%2' is not a braced upper-case GUID").arg(def.name, value));
                if (def.type == FieldType::RichText && !QFile::exists(value))
                    fail(tr("field %1: the document %2 does not exist").arg(def.name, value));
            }
            fTable.appendTextCell(column, std::move(value), null);
        }
        }
    }

    TMemTable& fTable;
    QString fSource;
    int fLine = 0;
    std::vector<Cursor> fFields;
};

} // namespace

void CatalogueLoader::loadResource(TMemTable& table, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        table.close();
        throw DataError(tr("Cannot load catalogue %1: %2 cannot be read (%3)")
                            .arg(table.tableName(), path, file.errorString()));
    }
    // Resources compiled uncompressed can be read in place.
    const uchar* mapped = file.map(0, file.size());
    if (mapped) {
        loadBytes(table,
                  QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), file.size()),
                  path);
        return;
    }
    loadBytes(table, file.readAll(), path);
}

void CatalogueLoader::loadBytes(TMemTable& table, const QByteArray& data, const QString& source) {
    table.close();
    try {
        Parser(table, source).run(data);
    } catch (...) {
        table.close();
        throw;
    }
    table.open();
}

QByteArray CatalogueLoader::escapeField(const QString& value) {
    if (value.isNull())
        return QByteArrayLiteral("\\N");
    QByteArray out;
    const QByteArray bytes = value.toUtf8();
    out.reserve(bytes.size());
    for (char ch : bytes) {
        switch (ch) {
        case '\t':
            out.append("\\t");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\\':
            out.append("\\\\");
            break;
        default:
            out.append(ch);
        }
    }
    return out;
}
