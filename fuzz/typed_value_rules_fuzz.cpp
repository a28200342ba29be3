// The typed-date and post-index rules on any text and any bounds: each answers one of its own
// messages, and what it accepts is what the editor may keep: a real day written in full as
// dd.mm.yyyy within the bounds, a post index of five characters.
#include "wizard/typed_value_rules.h"

#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

[[noreturn]] void broken(const char* rule, const QString& text) {
    std::fprintf(stderr, "typed value rule broken: %s\n  text: \"%s\"\n", rule,
                 text.toUtf8().constData());
    std::abort();
}

// A day between year 1 and year 9999, or no bound at all.
QDate bound(FuzzedDataProvider& input) {
    if (input.ConsumeBool())
        return {};
    return QDate(1, 1, 1).addDays(input.ConsumeIntegralInRange<qint64>(0, 3652058));
}

void checkDateRule(const QString& text, bool maskError, QDate earliest, QDate latest) {
    const QString message = TypedDateRuleMessage(text, maskError, earliest, latest);
    const QString wrongDate = QStringLiteral("Неправильна дата!");
    const QString wrongText = QStringLiteral("Неправильно введена дата!");
    if (maskError && message != wrongDate)
        broken("the editor's own error comes first", text);
    if (!message.isEmpty() && message != wrongDate && message != wrongText)
        broken("a date is rejected with one of the rule's messages", text);
    if (!message.isEmpty())
        return;
    const QDate date = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    if (!date.isValid() || date.toString(QStringLiteral("dd.MM.yyyy")) != text)
        broken("an accepted date is a real day written in full", text);
    if ((earliest.isValid() && date < earliest) || (latest.isValid() && date > latest))
        broken("an accepted date lies within the bounds", text);
}

void checkPostIndexRule(const QString& text) {
    const QString message = PostIndexRuleMessage(text);
    if (message.isEmpty() != (text.size() == 5))
        broken("a post index of five characters, and only that, is accepted", text);
    if (!message.isEmpty() && message != QStringLiteral("Невірний поштовий індекс!"))
        broken("a post index is rejected with the rule's message", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const bool maskError = input.ConsumeBool();
    const QDate earliest = bound(input);
    const QDate latest = bound(input);
    const QString text = QString::fromStdString(input.ConsumeRemainingBytesAsString());
    checkDateRule(text, maskError, earliest, latest);
    checkPostIndexRule(text);
    return 0;
}
