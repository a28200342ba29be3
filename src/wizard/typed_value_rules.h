#pragma once

#include <QDate>
#include <QString>

// Rules for the values the applicant types into the wizard's editors. Each answers with the
// message that rejects the value, or an empty text when the value is accepted. They need no
// window (RejectTypedValue shows the message).

// A typed date, one rule for every date the applicant types, checked in this order: flagged
// by the editor's own check (an incomplete text) → "Неправильна дата!"; a text that does not
// convert as a dd.mm.yyyy date (the empty text, a day that does not exist such as 31.02.1996)
// → "Неправильно введена дата!"; a date before `earliest` or after `latest` → "Неправильна
// дата!". An invalid bound is no bound.
QString TypedDateRuleMessage(const QString& text, bool maskError, QDate earliest, QDate latest);

// A post index has exactly five characters; an empty one is rejected too.
QString PostIndexRuleMessage(const QString& text);
