/*
 * Applies a JSON fixture to a data module in three steps that must run in this order. setRecord
 * writes the record fields with their declared types and checks the codes against their
 * catalogues. positionCatalogues moves catalogues to the rows those fields name and derives
 * RegNum. tickSubjects marks the chosen subjects with their languages. Any bad key, type or code
 * ends with DataError naming where it is.
 */
#include "document_fixture.h"

#include "compose/registration_number.h"
#include "data/data_error.h"
#include "data/tdm.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void fail(const QString& what) {
    throw DataError(what);
}

// A JSON null yields an invalid QVariant whatever the type. An integer must come back unchanged
// from toInt, so 2.5 is refused.
QVariant typedValue(const FieldDef& def, const QJsonValue& v) {
    if (v.isNull())
        return {};
    switch (def.type) {
    case FieldType::Integer:
        if (!v.isDouble() || v.toDouble() != double(v.toInt()))
            fail(u"record.%1: an integer is expected"_s.arg(def.name));
        return v.toInt();
    case FieldType::Date: {
        const QDate d = QDate::fromString(v.toString(), Qt::ISODate);
        if (!v.isString() || !d.isValid())
            fail(u"record.%1: a date \"yyyy-mm-dd\" is expected"_s.arg(def.name));
        return d;
    }
    default:
        if (!v.isString())
            fail(u"record.%1: a text is expected"_s.arg(def.name));
        return v.toString();
    }
}

// Codes of the record that must name a catalogue row.
struct CodeRef {
    const char16_t* field;
    // The TDM member holding the catalogue, so that one loop can check every code.
    TMemTable* TDM::*table;
    const char16_t* key;
};

const CodeRef codeRefs[] = {{u"DocType", &TDM::mdDocTypes, u"DocTypeID"},
                            {u"RegType", &TDM::mdRegTypes, u"RegTypeID"},
                            {u"SCID", &TDM::mdSchools, u"EOID"},
                            {u"TerPlace", &TDM::mdKOATUU, u"TerID"},
                            {u"StreetType", &TDM::mdStreetTypes, u"StTypeID"},
                            {u"Umovi", &TDM::mdUmovi, u"UMID"}};

void setRecord(const QJsonObject& record, TDM& dm) {
    TMemTable& student = *dm.mdStudent;
    for (auto it = record.begin(); it != record.end(); ++it) {
        const int column = student.fieldIndex(it.key());
        // Only stored fields can be set; a known field at or past storedFieldCount is refused like
        // an unknown one.
        if (column < 0 || column >= student.storedFieldCount())
            fail(u"record.%1: the applicant record has no such field"_s.arg(it.key()));
        student.setFieldValue(column, typedValue(student.field(column), it.value()));
    }
    // Codes are checked only after every field is written, and a null code is not checked at all.
    for (const CodeRef& ref : codeRefs) {
        const QVariant v = student.fieldValue(QStringView(ref.field));
        TMemTable& table = *(dm.*ref.table);
        if (v.isValid() && table.findRow(QStringView(ref.key), v, TMemTable::Scope::AllRows) < 0)
            fail(u"record.%1: unknown code %2"_s.arg(QStringView(ref.field), v.toString()));
    }
}

void locate(TMemTable& table, QStringView key, const QVariant& value) {
    if (value.isValid())
        table.locate(key, value, TMemTable::Scope::AllRows);
}

void positionCatalogues(TDM& dm) {
    TMemTable& s = *dm.mdStudent;
    locate(*dm.mdSchools, u"EOID", s.fieldValue(u"SCID"));
    locate(*dm.mdDocTypes, u"DocTypeID", s.fieldValue(u"DocType"));
    locate(*dm.mdUmovi, u"UMID", s.fieldValue(u"Umovi"));
    locate(*dm.mdRegTypes, u"RegTypeID", s.fieldValue(u"RegType"));
    // The region is the first two characters of TerPlace. Its centre's RCID comes from mdRegions
    // and must be locatable in mdRegCenters.
    const QString region = s.fieldText(u"TerPlace").left(2);
    if (!region.isEmpty()) {
        const QVariant rcid = dm.mdRegions->lookup(u"RegID", region, u"RCID");
        if (!rcid.isValid() || !dm.mdRegCenters->locate(u"RCID", rcid))
            fail(u"record.TerPlace: no regional centre serves region %1"_s.arg(region));
    }
    // RegNum is derived only when STID is set; otherwise it is left as it is.
    if (!s.fieldIsNull(u"STID"))
        s.setFieldValue(u"RegNum", RegNumOf(s.fieldText(u"STID")));
}

void tickSubjects(const QJsonArray& chosen, TDM& dm) {
    TMemTable& subjects = *dm.mdSubjects;
    for (qsizetype i = 0; i < chosen.size(); ++i) {
        const QJsonObject o = chosen[i].toObject();
        const QString where = u"subjects[%1]"_s.arg(i);
        for (auto it = o.begin(); it != o.end(); ++it)
            if (it.key() != u"SubjID" && it.key() != u"LangID")
                fail(u"%1.%2: unknown field"_s.arg(where, it.key()));
        if (!o.value(u"SubjID").isDouble())
            fail(u"%1.SubjID: an integer is expected"_s.arg(where));
        const int subjId = o.value(u"SubjID").toInt();
        // locate also makes the subject the current row, which the edit below changes.
        if (!subjects.locate(u"SubjID", subjId, TMemTable::Scope::AllRows))
            fail(u"%1.SubjID: unknown subject %2"_s.arg(where).arg(subjId));
        const bool canSelect = subjects.fieldValue(u"CanSelectLang").toInt() != 0;
        // A ticked subject with a language choice starts on the default language.
        int langId = canSelect ? DefaultLangID : 0;
        if (o.contains(u"LangID")) {
            // A LangID that is not a whole number is read as -1 before the lookup. The message
            // shows the JSON value as given.
            langId = o.value(u"LangID").toInt(-1);
            if (!canSelect)
                fail(u"%1.LangID: subject %2 has no test language choice"_s.arg(where).arg(subjId));
            if (dm.mdLangs->findRow(u"LangID", langId, TMemTable::Scope::AllRows) < 0)
                fail(u"%1.LangID: unknown language %2"_s.arg(
                    where, o.value(u"LangID").toVariant().toString()));
        }
        // A subject listed twice is ticked again, taking its language from the later entry.
        subjects.edit();
        subjects.setFieldValue(u"Checked", 1);
        subjects.setFieldValue(u"LangID", langId);
        subjects.post();
    }
}

} // namespace

void DocumentFixture::apply(const QByteArray& json, TDM& dm) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        fail(u"the fixture is not a JSON object: %1"_s.arg(error.errorString()));
    const QJsonObject root = doc.object();
    // Only "record" and "subjects" are allowed. A missing section reads as empty, so nothing is
    // set or ticked from it.
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != u"record" && it.key() != u"subjects")
            fail(u"%1: unknown section"_s.arg(it.key()));
    setRecord(root.value(u"record").toObject(), dm);
    positionCatalogues(dm);
    tickSubjects(root.value(u"subjects").toArray(), dm);
}
