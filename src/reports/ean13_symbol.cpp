/*
 * Checks a 13-digit EAN value, has zint encode its first 12 digits as vector bars, and scales
 * those bars from zint's coordinates into the requested box; validate runs first inside bars, so
 * an invalid value never reaches zint.
 */
#include "ean13_symbol.h"

#include "report_error.h"

#include <algorithm>
#include <memory>
#include <zint.h>

using namespace Qt::StringLiterals;

int Ean13Symbol::checkDigit(QStringView digits) {
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (digits.at(i).unicode() - u'0') * (i % 2 == 0 ? 1 : 3);
    return (10 - sum % 10) % 10;
}

void Ean13Symbol::validate(const QString& value, const QString& object) {
    const bool digits = value.size() == 13 && std::all_of(value.begin(), value.end(), [](QChar c) {
                            // isDigit alone accepts digits of other scripts; the ASCII limit keeps
                            // the subtraction of '0' and toLatin1 meaningful.
                            return c.isDigit() && c.unicode() < 128;
                        });
    if (!digits)
        throw ReportError(u"%1: значення штрих-коду \"%2\" не є 13 цифрами"_s.arg(object, value));
    if (value.at(12).unicode() - u'0' != checkDigit(value))
        throw ReportError(u"%1: контрольна цифра штрих-коду %2 має бути %3"_s.arg(object, value)
                              .arg(checkDigit(value)));
}

QList<QRectF> Ean13Symbol::bars(const QString& value, QSizeF size, const QString& object) {
    validate(value, object);
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(),
                                                                    &ZBarcode_Delete);
    symbol->symbology = BARCODE_EANX;
    symbol->show_hrt = 0;
    // zint appends the check digit itself; give it the 12 digits we have just checked.
    const QByteArray data = value.left(12).toLatin1();
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                        int(data.size())) >= ZINT_ERROR ||
        ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR)
        throw ReportError(u"%1: %2"_s.arg(object, QString::fromLatin1(symbol->errtxt)));
    const zint_vector* v = symbol->vector;
    QRectF extent;
    // The union of all bar rectangles is the symbol's extent; scaling it stretches width and
    // height independently, so the aspect ratio is not kept.
    for (const zint_vector_rect* r = v->rectangles; r; r = r->next)
        extent |= QRectF(r->x, r->y, r->width, r->height);
    QList<QRectF> out;
    // Returning here when there are no rectangles avoids dividing by a zero extent.
    if (extent.isEmpty())
        return out;
    const double sx = size.width() / extent.width();
    const double sy = size.height() / extent.height();
    for (const zint_vector_rect* r = v->rectangles; r; r = r->next)
        out << QRectF((r->x - extent.left()) * sx, (r->y - extent.top()) * sy, r->width * sx,
                      r->height * sy);
    return out;
}
