/*
 * Gives a new applicant record its identifier and registration number: a fresh braced GUID and the
 * zero-padded NameHash of that text.
 */
#include "registration_number.h"

#include "data/tdm.h"
#include "windows1251.h"

#include <QUuid>
#include <bit>

using namespace Qt::StringLiterals;

quint32 NameHash(QStringView text) {
    quint32 h = 0;
    for (const char byte : toWindows1251(text)) {
        auto code = quint32(quint8(byte));
        if (code >= 'A' && code <= 'Z')
            code += 32;
        h = std::rotl(h, 5) ^ code;
    }
    return std::rotl(h, 5);
}

QString NewGUIDString() {
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

QString RegNumOf(QStringView stid) {
    // A quint32 has at most ten decimal digits, so the padding never truncates.
    return (u"0000000000"_s + QString::number(NameHash(stid))).right(10);
}

void GetRegNum(TDM& dm) {
    // CardPending is set and a GUID is made even when the record is not editable and nothing gets
    // written.
    dm.CardPending = true;
    const QString guid = NewGUIDString();
    TMemTable& student = *dm.mdStudent;
    if (!student.isActive())
        return;
    if (student.state() != TMemTable::State::Edit && student.state() != TMemTable::State::Insert)
        return;
    student.setFieldValue(u"STID", guid);
    student.setFieldValue(u"RegNum", RegNumOf(guid));
}
