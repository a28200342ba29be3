#include "address_text.h"

#include "data/tdm.h"
#include "trim_controls.h"

using namespace Qt::StringLiterals;

namespace {

// The typed street name, trimmed, its first letter in upper case.
QString streetName(const QVariant& typed) {
    QString name = trimControls(typed.toString());
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

// Appends a part: after the separator when the text already has something, else alone.
void appendPart(QString& text, const QString& separator, const QString& start,
                const QString& part) {
    text += text.isEmpty() ? start + part : separator + part;
}

// Appends a house or flat part when the field holds more than blanks.
void appendNumber(QString& text, const QVariant& field, const QString& label) {
    const QString number = trimControls(field.toString());
    if (!number.isEmpty())
        appendPart(text, u", "_s + label, label, number);
}

} // namespace

void GetFullAddress(TDM& dm) {
    TMemTable& student = *dm.mdStudent;
    QString address;

    const int streetType = student.fieldValue(u"StreetType").toInt();
    const bool streetKnown = dm.mdStreetTypes->locate(u"StTypeID", streetType);
    if (streetType != 0) {
        // The abbreviation as stored: a whole word is stored with its trailing space.
        const QString abbreviation =
            streetKnown ? dm.mdStreetTypes->fieldText(u"StTypeShort") + u' ' : QString();
        address = abbreviation + streetName(student.fieldValue(u"StreetName"));
    }
    appendNumber(address, student.fieldValue(u"HouseNum"), u"буд."_s);
    appendNumber(address, student.fieldValue(u"FlatNum"), u"кв."_s);

    const QVariant terPlace = student.fieldValue(u"TerPlace");
    if (terPlace.isValid() && dm.mdKOATUU->locate(u"TerID", terPlace, TMemTable::Scope::AllRows))
        appendPart(address, u", "_s, QString(), dm.mdKOATUU->fieldText(u"TerAddress"));

    address += u", "_s + student.fieldText(u"PostIndex");
    student.setFieldValue(u"FullAddress", address); // the field keeps its first 255 characters
}
