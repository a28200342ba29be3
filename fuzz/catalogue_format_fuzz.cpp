// The field format of the catalogue files on any bytes: an escape is either understood or
// refused (never read past the field), the length a field's text is said to have is the length
// it has, and every text written by the format reads back unchanged.
#include "data/catalogue_format.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

[[noreturn]] void broken(const char* rule, QByteArrayView field) {
    std::fprintf(stderr, "catalogue format rule broken: %s\n  field: \"%s\"\n", rule,
                 QByteArray(field.data(), field.size()).toPercentEncoding().constData());
    std::abort();
}

void checkField(QByteArrayView field) {
    QString text;
    const bool read = CatalogueFormat::unescape(field, text);
    if (read != CatalogueFormat::hasValidEscapes(field))
        broken("a field reads exactly when its escapes are valid", field);
    if (read && field.isValidUtf8() && CatalogueFormat::textLength(field) != text.size())
        broken("textLength is the length of the field's text", field);
}

void checkRoundTrip(const QString& text) {
    if (text.isNull()) // no bytes: the null text, which is written as "\N"
        return;
    const QByteArray field = CatalogueFormat::escape(text);
    QString back;
    if (!CatalogueFormat::unescape(field, back) || back != text || back.isNull())
        broken("a written text reads back unchanged", field);
    if (field.contains('\t') || field.contains('\n') || field.contains('\r'))
        broken("a written field has no tab or line break of its own", field);
    if (CatalogueFormat::isNull(field))
        broken("a text is never written as null", field);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact copy, so that a read past the field's end is seen by the address sanitizer.
    const std::unique_ptr<char[]> copy(new char[size ? size : 1]);
    std::copy(data, data + size, copy.get());
    const QByteArrayView field(copy.get(), qsizetype(size));
    checkField(field);
    checkRoundTrip(QString::fromUtf8(field));
    if (!CatalogueFormat::isNull(CatalogueFormat::escape(QString())))
        broken("a null text is written as null", field);
    return 0;
}
