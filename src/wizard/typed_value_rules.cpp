#include "typed_value_rules.h"

#include "toolkit/typed_date_edit.h"

using namespace Qt::StringLiterals;

QString TypedDateRuleMessage(const QString& text, bool maskError, QDate earliest, QDate latest) {
    // The editor's own check first, then whether the text is a date, then the bounds.
    if (maskError)
        return u"Неправильна дата!"_s;
    const QDate date = QDate::fromString(text, QLatin1StringView(TypedDateEdit::format));
    if (!date.isValid())
        return u"Неправильно введена дата!"_s;
    if ((earliest.isValid() && date < earliest) || (latest.isValid() && date > latest))
        return u"Неправильна дата!"_s;
    return {};
}

QString PostIndexRuleMessage(const QString& text) {
    return text.size() == 5 ? QString() : u"Невірний поштовий індекс!"_s;
}
