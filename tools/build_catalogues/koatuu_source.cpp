/*
 * Reads a KOATUU CSV file whose first line must be exactly TE,NP,NU and turns each further
 * non-empty line into a record. The record holds a code padded to ten digits, a category letter
 * and a name. Any malformed line throws std::runtime_error naming its 1-based line number, so one
 * bad row rejects the whole file. CRLF and LF endings are both accepted.
 */
#include "koatuu_source.h"

#include <QFile>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void fail(int line, const QString& reason) {
    throw std::runtime_error(u"KOATUU file, line %1: %2"_s.arg(line).arg(reason).toStdString());
}

// Splits one CSV line into fields; a quoted field may hold commas and doubled quotes.
QStringList splitCsv(const QString& line, int lineNo) {
    QStringList fields;
    QString field;
    bool quoted = false;
    // A quote opens a quoted part anywhere, even mid-field; inside it, a doubled quote gives one
    // quote. For example, "a,""b""",c splits into a,"b" and c.
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar ch = line[i];
        if (quoted) {
            if (ch != u'"')
                field += ch;
            else if (i + 1 < line.size() && line[i + 1] == u'"')
                field += line[++i];
            else
                quoted = false;
        } else if (ch == u'"') {
            quoted = true;
        } else if (ch == u',') {
            fields << field;
            field.clear();
        } else {
            field += ch;
        }
    }
    if (quoted)
        fail(lineNo, u"unterminated quoted field"_s);
    // The last field is always added, so an input of a, gives two fields, the second empty.
    fields << field;
    return fields;
}

QChar category(const QString& text, int lineNo) {
    // An empty category gives a null QChar, which the record keeps as is.
    if (text.isEmpty())
        return {};
    if (text.size() != 1)
        fail(lineNo, u"unknown category '%1'"_s.arg(text));
    const QChar ch = text[0];
    if (ch == u'C') // three rows carry a Latin C for the Cyrillic С
        return u'С';
    // Only these five Cyrillic letters are accepted; anything else, Latin letters apart from C
    // included, throws.
    if (!QStringView(u"МРТСЩ").contains(ch))
        fail(lineNo, u"unknown category '%1'"_s.arg(text));
    return ch;
}

} // namespace

QList<KoatuuRecord> KoatuuSource::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            u"cannot read %1: %2"_s.arg(path, file.errorString()).toStdString());
    return parse(file.readAll());
}

QList<KoatuuRecord> KoatuuSource::parse(const QByteArray& data) {
    // Splitting on LF and chopping a trailing CR below handles CRLF files.
    const QStringList lines = QString::fromUtf8(data).split(u'\n');
    QList<KoatuuRecord> records;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Empty data still gives one empty line, which fails the header check.
        if (i == 0) {
            if (line != u"TE,NP,NU")
                fail(1, u"the header must be TE,NP,NU"_s);
            continue;
        }
        // Blank lines, such as the one after a final newline, are skipped.
        if (line.isEmpty())
            continue;
        const QStringList fields = splitCsv(line, i + 1);
        if (fields.size() != 3)
            fail(i + 1, u"expected 3 fields, found %1"_s.arg(fields.size()));
        const QString& code = fields[0];
        // A code must be 1 to 10 digits; more digits or any other character throws.
        bool digits = !code.isEmpty() && code.size() <= 10;
        for (QChar ch : code)
            digits = digits && ch.isDigit();
        if (!digits)
            fail(i + 1, u"'%1' is not a code"_s.arg(code));
        // Codes are left-padded with zeros to ten digits, so 110100000 becomes 0110100000.
        records.append({code.rightJustified(10, u'0'), category(fields[1], i + 1), fields[2]});
    }
    return records;
}
