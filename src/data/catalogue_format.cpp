#include "catalogue_format.h"

namespace {

// Each character written as an escape, and the letter that follows the backslash.
struct Escape {
    char character;
    char letter;
};
constexpr Escape kEscapes[] = {{'\t', 't'}, {'\r', 'r'}, {'\n', 'n'}, {'\\', '\\'}};

// Escape letter -> the character it stands for; 0 when the letter is no escape.
char unescaped(char letter) {
    for (const Escape& e : kEscapes)
        if (e.letter == letter)
            return e.character;
    return 0;
}

// Character -> the letter of its escape; 0 when it is written as it is.
char escapeLetter(char ch) {
    for (const Escape& e : kEscapes)
        if (e.character == ch)
            return e.letter;
    return 0;
}

} // namespace

QByteArray CatalogueFormat::escape(const QString& value) {
    if (value.isNull())
        return QByteArrayLiteral("\\N");
    const QByteArray bytes = value.toUtf8();
    QByteArray out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        if (const char letter = escapeLetter(ch)) {
            out.append('\\');
            out.append(letter);
        } else {
            out.append(ch);
        }
    }
    return out;
}

bool CatalogueFormat::unescape(QByteArrayView field, QString& out) {
    if (!field.contains('\\')) {
        out = QString::fromUtf8(field);
        return true;
    }
    QByteArray plain;
    plain.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            plain.append(field[i]);
            continue;
        }
        const char ch = ++i < field.size() ? unescaped(field[i]) : 0;
        if (!ch)
            return false;
        plain.append(ch);
    }
    out = QString::fromUtf8(plain);
    return true;
}

bool CatalogueFormat::hasValidEscapes(QByteArrayView field) {
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] != '\\')
            continue;
        if (++i == field.size() || !unescaped(field[i]))
            return false;
    }
    return true;
}

qsizetype CatalogueFormat::textLength(QByteArrayView field) {
    qsizetype length = 0;
    for (qsizetype i = 0; i < field.size(); ++i) {
        const uchar byte = uchar(field[i]);
        if ((byte & 0xC0) != 0x80)
            length += byte >= 0xF0 ? 2 : 1; // four-byte sequences become surrogate pairs
        if (byte == '\\' && i + 1 < field.size())
            ++i; // an escape pair is one character
    }
    return length;
}
