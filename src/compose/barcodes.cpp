/*
 * Builds the card's five EAN-13 barcode values. Each input is a two-digit prefix followed by
 * digits taken from the applicant record and the current catalogue rows. GetEAN13 pads or cuts the
 * input to 12 digits and adds the check digit, and GenerateBarCodes makes all five before storing
 * any.
 */
#include "barcodes.h"

#include "data/data_error.h"
#include "data/tdm.h"

#include <QDate>
#include <array>

using namespace Qt::StringLiterals;

namespace {

constexpr int kPayloadLength = 12;

struct BarcodeValue {
    QString variable; // report variable
    QString what;     // what it carries, for the error text
    QString input;    // prefix and data
};

// Days from 30 December 1899, in plain decimal; the empty text for a missing date.
QString dayNumber(const QVariant& date) {
    if (!date.isValid())
        return {};
    // For 1 January 2000 this gives 36526; barcode15Input keeps the first five digits of it.
    return QString::number(QDate(1899, 12, 30).daysTo(date.toDate()));
}

QString barcode15Input(TDM& dm) {
    const TMemTable& student = *dm.mdStudent;
    // Only registration type 101 carries an institution code, taken from whichever mdSchools row
    // is current; any other type writes five zeros.
    const QString institution = student.fieldValue(u"RegType").toInt() == 101
                                    ? dm.mdSchools->fieldText(u"EONID").left(5)
                                    : u"00000"_s;
    return u"15"_s + institution + dayNumber(student.fieldValue(u"BirthDay")).left(5);
}

QString barcode17Input(TDM& dm) {
    const TMemTable& student = *dm.mdStudent;
    // StreetType is left-padded to two digits, so 3 becomes "03"; a text longer than 12 digits
    // loses its tail in GetEAN13.
    return u"17"_s + student.fieldText(u"DocType") + student.fieldText(u"RegType").right(1) +
           student.fieldText(u"Umovi") + (u"00"_s + student.fieldText(u"StreetType")).right(2) +
           student.fieldText(u"PostIndex");
}

std::array<BarcodeValue, 5> barcodeValues(TDM& dm) {
    const TMemTable& student = *dm.mdStudent;
    return {{
        {u"BarCode12"_s, u"реєстраційний номер"_s, u"12"_s + student.fieldText(u"RegNum")},
        {u"BarCode13"_s, u"код території"_s, u"13"_s + student.fieldText(u"TerPlace")},
        {u"BarCode15"_s, u"номер закладу та дата народження"_s, barcode15Input(dm)},
        {u"BarCode17"_s, u"документ, тип реєстрації, умови, тип вулиці та поштовий індекс"_s,
         barcode17Input(dm)},
        {u"BarCode19"_s, u"предмети та мови перекладу"_s,
         u"19"_s + dm.mdSubjLang->fieldText(u"BarCode")},
    }};
}

} // namespace

QString GetEAN13(const QString& digits) {
    const QString payload = (digits + QString(kPayloadLength, u'0')).left(kPayloadLength);
    int oddSum = 0;
    int evenSum = 0;
    for (int i = 0; i < kPayloadLength; ++i) {
        const QChar c = payload[i];
        if (c < u'0' || c > u'9')
            throw DataError(
                u"«%1»: символ «%2» у позиції %3 не є цифрою."_s.arg(payload, c).arg(i + 1));
        (i % 2 == 0 ? oddSum : evenSum) += c.unicode() - u'0';
    }
    // For "12": the payload is 120000000000, oddSum 1 and evenSum 2, so the check is (300 - 1 - 6)
    // % 10 = 3, giving 1200000000003. The sums reach at most 54 + 162, so 300 keeps the remainder
    // non-negative.
    const int check = (300 - oddSum - 3 * evenSum) % 10;
    return payload + QChar(u'0' + check);
}

void GenerateBarCodes(TDM& dm) {
    const auto values = barcodeValues(dm);
    std::array<QString, 5> results;
    for (std::size_t i = 0; i < values.size(); ++i) {
        try {
            results[i] = GetEAN13(values[i].input);
        } catch (const DataError& error) {
            throw DataError(u"Не вдалося сформувати штрихкод %1 (%2): %3"_s.arg(
                values[i].variable, values[i].what, error.message()));
        }
    }
    // The values are stored only after all five succeed, so a failure leaves the earlier report
    // variables in place.
    for (std::size_t i = 0; i < values.size(); ++i)
        dm.reportVariables.insert(values[i].variable, results[i]);
}
