#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

// An EAN-13 symbol as bars fitted to a box: zint draws it without human-readable digits (the
// report prints those in a separate text object) and its vector output is scaled onto the box.
class Ean13Symbol {
public:
    // The check digit of 12 digits (weights 1 and 3 from the left).
    static int checkDigit(QStringView twelveDigits);
    // Throws ReportError unless `value` is 13 digits whose last is the check digit of the
    // first 12; `object` names the barcode in the message.
    static void validate(const QString& value, const QString& object);
    // The bars of the symbol for a validated value, in a box of `size` millimetres.
    static QList<QRectF> bars(const QString& value, QSizeF size, const QString& object);
};
