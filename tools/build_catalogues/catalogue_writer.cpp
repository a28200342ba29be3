/*
 * Turns territory and school lists into tab-separated catalogue text, each starting with a fixed
 * header row. Every field passes through CatalogueFormat::escape, and each line ends in LF.
 * Numeric members are written with QString::number. save() writes the result through QSaveFile, so
 * the target changes only when the whole text was written and committed.
 */
#include "catalogue_writer.h"

#include "data/catalogue_format.h"

#include <QSaveFile>
#include <QStringList>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Tabs go only between fields, so the line has no trailing tab; an empty list still gives a lone
// newline.
void appendLine(QByteArray& out, const QStringList& fields) {
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += '\t';
        out += CatalogueFormat::escape(fields[i]);
    }
    out += '\n';
}

} // namespace

QByteArray CatalogueWriter::territories(const TerritoryList& units) {
    QByteArray out;
    // The header order must match the field order of each row below.
    appendLine(out, {u"TerID"_s, u"ParentID"_s, u"TerName"_s, u"TerType"_s, u"TerAddress"_s,
                     u"RegID"_s, u"RCID"_s, u"TerMask"_s});
    for (const Territory& u : units)
        appendLine(out, {u.terID, u.parentID, u.terName, QString::number(u.terType), u.terAddress,
                         u.regID, QString::number(u.rcid), u.terMask});
    return out;
}

QByteArray CatalogueWriter::schools(const SchoolList& schools) {
    QByteArray out;
    appendLine(out,
               {u"EOID"_s, u"EONID"_s, u"EOName"_s, u"TerPlace"_s, u"TerAddress"_s, u"StreetType"_s,
                u"StreetName"_s, u"HouseNum"_s, u"PostIndex"_s, u"EOType"_s, u"IsPrison"_s});
    for (const School& s : schools)
        appendLine(out, {s.eoid, s.eonid, s.eoName, s.terPlace, s.terAddress,
                         QString::number(s.streetType), s.streetName, s.houseNum, s.postIndex,
                         QString::number(s.eoType), QString::number(s.isPrison)});
    return out;
}

void CatalogueWriter::save(const QString& path, const QByteArray& text) {
    QSaveFile file(path);
    // Short-circuit order matters: commit runs only after open and a full write succeeded; when
    // the function throws without committing, QSaveFile discards its temporary file.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw std::runtime_error(
            u"cannot write %1: %2"_s.arg(path, file.errorString()).toStdString());
}
