#include "wild_match.h"

#include <algorithm>

int FindWildPart(const QString& segment, const QString& text) {
    const QChar any = u'?';
    if (!segment.contains(any))
        return int(text.indexOf(segment)) + 1;
    const qsizetype last = text.size() - segment.size();
    for (qsizetype k = 0; k <= last; ++k) {
        bool fits = true;
        for (qsizetype n = 0; n < segment.size() && fits; ++n)
            fits = segment[n] == any || segment[n] == text[k + n];
        if (fits)
            return int(k) + 1;
    }
    return 0;
}

int CutAtStar(QString& segment) {
    const int p = int(segment.indexOf(u'*')) + 1;
    if (p > 0)
        segment.truncate(p - 1);
    return p;
}

namespace {

// The text ends with the segment, "?" in the segment matching any character. A segment
// longer than the text does not fit.
bool endsWithWild(const QString& text, const QString& segment) {
    if (segment.size() > text.size())
        return false;
    const qsizetype offset = text.size() - segment.size();
    for (qsizetype n = segment.size() - 1; n >= 0; --n)
        if (segment[n] != u'?' && segment[n] != text[offset + n])
            return false;
    return true;
}

// A mask without stars (every territory mask) matches a text of its own length position by
// position, which needs no copies. Answers -1 when this does not apply: the mask has a star,
// or letter case is to be ignored outside ASCII (upper-casing may change lengths there).
int quickMatch(const QString& text, const QString& mask, bool ignoreCase) {
    const auto wide = [](QChar ch) { return ch.unicode() >= 0x80; };
    if (mask.contains(u'*'))
        return -1;
    if (ignoreCase && (std::any_of(mask.cbegin(), mask.cend(), wide) ||
                       std::any_of(text.cbegin(), text.cend(), wide)))
        return -1;
    if (text.size() != mask.size())
        return 0;
    const auto folded = [ignoreCase](char16_t ch) {
        return ignoreCase && ch >= u'a' && ch <= u'z' ? char16_t(ch - (u'a' - u'A')) : ch;
    };
    for (qsizetype n = 0; n < mask.size(); ++n) {
        const char16_t m = folded(mask[n].unicode());
        if (m != u'?' && m != folded(text[n].unicode()))
            return 0;
    }
    return 1;
}

// A mask character every accepted text has in its place.
bool isFixed(QChar ch, bool ignoreCase) {
    if (ch == u'?' || ch == u'*')
        return false;
    if (!ignoreCase)
        return true;
    const char16_t code = ch.unicode();
    const bool asciiLetter = (code >= u'a' && code <= u'z') || (code >= u'A' && code <= u'Z');
    return code < 0x80 && !asciiLetter;
}

} // namespace

QString WildFixedStart(const QString& mask, bool ignoreCase) {
    qsizetype length = 0;
    while (length < mask.size() && isFixed(mask[length], ignoreCase))
        ++length;
    if (mask.endsWith(u'*'))
        length = std::min<qsizetype>(length, 1);
    return mask.left(length);
}

bool WildMatch(const QString& textIn, const QString& maskIn, bool ignoreCase) {
    if (const int quick = quickMatch(textIn, maskIn, ignoreCase); quick >= 0)
        return quick == 1;
    if (maskIn == textIn)
        return true;
    QString mask = maskIn;
    while (mask.contains(u"**"))
        mask.replace(QStringLiteral("**"), QStringLiteral("*"));
    if (mask == u"*")
        return true;
    QString text = textIn;
    if (ignoreCase) {
        text = text.toUpper();
        mask = mask.toUpper();
    }
    // Lengths after folding: a few letters (such as "ß") grow when upper-cased.
    const qsizetype textLength = text.size();
    const qsizetype maskLength = mask.size();
    if (textLength == 0 || maskLength == 0)
        return false;

    // Walk with 0-based i (text) and j (mask).
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < textLength && j < maskLength) {
        const QChar m = mask[j];
        if (text[i] == m || m == u'?') {
            ++i;
            ++j;
        } else if (m == u'*') {
            QString segment = mask.mid(j + 1);
            const int star = CutAtStar(segment);
            if (star == 0)
                return segment.isEmpty() || endsWithWild(text, segment);
            j = j + star; // the next star, 0-based: (j + 1) + (star - 1)
            const int p = FindWildPart(segment, text.mid(i));
            if (p == 0)
                return false;
            i = i + p - 1 + segment.size();
        } else {
            return false;
        }
    }
    if (i < textLength)
        return false;
    if (j < maskLength && mask[maskLength - 1] != u'*')
        return false;
    return true;
}
