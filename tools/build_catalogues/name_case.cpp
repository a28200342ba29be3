/*
 * Lowers the whole name, then capitalises the first letter of each word and of each part after a
 * hyphen, leaving "на" and "і" small unless they open the name; everything from the first "("
 * stays lower case. withoutSuffix cuts the name at the first slash.
 */
#include "name_case.h"

#include <QStringList>

namespace {

bool isJoiningWord(const QString& word) {
    return word == u"на" || word == u"і";
}

// Capitalises the words of a text without brackets.
QString capitaliseWords(const QString& lower) {
    QString out;
    QString word;
    const auto flush = [&](bool first) {
        // The first word is capitalised even when it is "на" or "і", so a name opening with one
        // still starts with a capital.
        if (!word.isEmpty() && !(isJoiningWord(word) && !first))
            word[0] = word[0].toUpper();
        out += word;
        word.clear();
    };
    bool first = true;
    for (QChar ch : lower) {
        if (ch == u' ' || ch == u'-') {
            flush(first);
            first = false;
            out += ch;
        } else {
            word += ch;
        }
    }
    flush(first);
    return out;
}

} // namespace

QString ordinaryCase(const QString& upper) {
    const QString lower = upper.toLower();
    const qsizetype bracket = lower.indexOf(u'(');
    if (bracket < 0)
        return capitaliseWords(lower);
    // trimmed drops any space before the bracket, so exactly one space is added in front of it.
    return capitaliseWords(lower.left(bracket).trimmed()) + u' ' + lower.mid(bracket);
}

QString withoutSuffix(const QString& name) {
    const qsizetype slash = name.indexOf(u'/');
    return slash < 0 ? name : name.left(slash).trimmed();
}
