#pragma once

#include <QList>
#include <QString>

// Column types of the in-memory tables. Text widths are maximum lengths in characters.
enum class FieldType {
    Integer,  // 32-bit signed
    Text,     // text of at most `width` characters; longer writes are cut
    Date,     // a calendar day
    Guid,     // 38-character braced GUID text
    RichText, // a resource path of an HTML document (":/pages/…")
};

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int width = 0; // text widths; 0 for the other types

    static FieldDef integer(const QString& name) { return {name, FieldType::Integer, 0}; }
    static FieldDef text(const QString& name, int width) { return {name, FieldType::Text, width}; }
    static FieldDef date(const QString& name) { return {name, FieldType::Date, 0}; }
    static FieldDef guid(const QString& name) { return {name, FieldType::Guid, 38}; }
    static FieldDef richText(const QString& name) { return {name, FieldType::RichText, 0}; }

    bool isTextual() const { return type != FieldType::Integer && type != FieldType::Date; }
};

using FieldList = QList<FieldDef>;
