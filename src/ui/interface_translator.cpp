/*
 * Keeps a hash from context plus English text, joined by a zero byte, to Ukrainian text. translate
 * looks that key up and answers an empty string for anything null or absent, which leaves the text
 * to other translators.
 */
#include "interface_translator.h"

namespace {
QByteArray keyOf(const char* context, const char* source) {
    QByteArray key(context);
    key.append('\0');
    key.append(source);
    return key;
}
} // namespace

InterfaceTranslator::InterfaceTranslator(QObject* parent) : QTranslator(parent) {
    setObjectName(QStringLiteral("InterfaceTranslator"));
}

void InterfaceTranslator::add(const char* context, const char* source, const QString& text) {
    fTable.insert(keyOf(context, source), text);
}

QString InterfaceTranslator::translate(const char* context, const char* sourceText, const char*,
                                       int) const {
    if (!context || !sourceText)
        return {};
    return fTable.value(keyOf(context, sourceText));
}
