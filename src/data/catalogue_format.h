#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The field format of the catalogue files, shared by the loader, the table's text cells (read
// from the file bytes when first asked for) and the catalogue tool's writer: UTF-8 text in
// which "\N" is null and a backslash escapes tab, CR, LF and itself ("\t", "\r", "\n", "\\").
class CatalogueFormat {
public:
    // The field bytes of a value; "\N" for a null string.
    static QByteArray escape(const QString& value);
    // The text of a field's bytes with the escapes undone; false on an unknown escape.
    static bool unescape(QByteArrayView field, QString& out);
    static bool isNull(QByteArrayView field) { return field == QByteArrayView("\\N"); }
    // Every backslash starts one of the four escapes.
    static bool hasValidEscapes(QByteArrayView field);
    // The number of UTF-16 characters the field's text has once its escapes are undone; the
    // field's bytes must be valid UTF-8 (a byte of no character counts for none).
    static qsizetype textLength(QByteArrayView field);
};
