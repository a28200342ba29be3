// WildMatch on any text and mask: no crash, no read past either string, and the matcher's
// stated rules hold:
//   - a mask without "*" matches a text of its own length position by position, "?" standing
//     for exactly one character (so a mask without "?" and "*" matches only the equal text);
//   - a mask of stars only matches every text;
//   - characters left in the mask once the text is used up are forgiven only when the mask
//     ends with "*".
// With the ignore-case flag both sides are compared upper-cased. Its other rules (a segment
// found only where it overlaps what came before, a "*" in the text met by a "*" in the mask)
// are the matcher's own and are not checked against any other matcher.
#include "data/wild_match.h"

#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <memory>

namespace {

// A string whose characters live in a heap block of exactly their size, so that the address
// sanitizer sees a read past its end (a QString's own buffer has room behind its text).
class ExactString {
public:
    explicit ExactString(const QString& text)
        : fChars(std::make_unique<char16_t[]>(size_t(text.size()) + 1)) {
        std::copy(text.utf16(), text.utf16() + text.size(), fChars.get());
        fString = QString::fromRawData(reinterpret_cast<const QChar*>(fChars.get()), text.size());
        // The spare element keeps the block non-empty; the string does not include it.
    }
    const QString& str() const { return fString; }

private:
    std::unique_ptr<char16_t[]> fChars;
    QString fString;
};

bool match(const QString& text, const QString& mask, bool ignoreCase) {
    const ExactString t(text);
    const ExactString m(mask);
    return WildMatch(t.str(), m.str(), ignoreCase);
}

[[noreturn]] void broken(const char* rule, const QString& text, const QString& mask,
                         bool ignoreCase) {
    std::fprintf(stderr,
                 "WildMatch rule broken: %s\n  text: \"%s\"\n  mask: \"%s\"\n  ignore case: %d\n",
                 rule, text.toUtf8().constData(), mask.toUtf8().constData(), int(ignoreCase));
    std::abort();
}

void expect(bool answer, bool expected, const char* rule, const QString& text, const QString& mask,
            bool ignoreCase) {
    if (answer != expected)
        broken(rule, text, mask, ignoreCase);
}

QString folded(const QString& s, bool ignoreCase) {
    return ignoreCase ? s.toUpper() : s;
}

// The answer a mask without "*" must give: same length, each position equal or "?".
bool starlessAnswer(const QString& text, const QString& mask, bool ignoreCase) {
    const QString t = folded(text, ignoreCase);
    const QString m = folded(mask, ignoreCase);
    if (t.size() != m.size())
        return false;
    for (qsizetype n = 0; n < m.size(); ++n)
        if (m[n] != u'?' && m[n] != t[n])
            return false;
    return true;
}

bool onlyStars(const QString& mask) {
    return !mask.isEmpty() && mask.count(u'*') == mask.size();
}

// The text with the positions the provider picks put as "?", and every "*" as "?" too, so
// that the mask has no star: it fits the text position by position.
QString questionMask(const QString& text, FuzzedDataProvider& choices) {
    QString mask = text;
    for (QChar& c : mask)
        if (c == u'*' || choices.ConsumeBool())
            c = u'?';
    return mask;
}

// The starless-mask rules need a position in the folded text to be one position in the
// text: upper-casing may lengthen a few letters ("ß" becomes "SS").
bool foldKeepsPositions(const QString& text, bool ignoreCase) {
    return !ignoreCase || text.toUpper().size() == text.size();
}

void checkGivenPair(const QString& text, const QString& mask, bool ignoreCase) {
    const bool answer = match(text, mask, ignoreCase);
    if (onlyStars(mask))
        expect(answer, true, "a mask of stars only matches every text", text, mask, ignoreCase);
    if (!mask.contains(u'*'))
        expect(answer, starlessAnswer(text, mask, ignoreCase),
               "a mask without \"*\" matches position by position", text, mask, ignoreCase);
}

void checkDerivedMasks(const QString& text, const QString& tail, bool ignoreCase,
                       FuzzedDataProvider& choices) {
    const QString stars(1 + choices.ConsumeIntegralInRange(0, 3), u'*');
    expect(match(text, stars, ignoreCase), true, "a mask of stars only matches every text", text,
           stars, ignoreCase);
    if (text.isEmpty() || !foldKeepsPositions(text, ignoreCase))
        return;
    const QString fits = questionMask(text, choices);
    expect(match(text, fits, ignoreCase), true, "\"?\" matches exactly one character", text, fits,
           ignoreCase);
    const QString shorter = fits.chopped(1);
    expect(match(text, shorter, ignoreCase), false, "\"?\" matches exactly one character", text,
           shorter, ignoreCase);
    const QString longer = fits + u'?';
    expect(match(text, longer, ignoreCase), false, "\"?\" matches exactly one character", text,
           longer, ignoreCase);
    if (tail.isEmpty())
        return;
    const QString leftover = fits + tail;
    expect(match(text, leftover, ignoreCase), tail.endsWith(u'*'),
           "leftover mask characters are forgiven only when the mask ends with \"*\"", text,
           leftover, ignoreCase);
}

void checkHelpers(const QString& segment, const QString& text) {
    const ExactString s(segment);
    const ExactString t(text);
    const int p = FindWildPart(s.str(), t.str());
    if (p != 0 && (p < 0 || p > text.size() - segment.size() + 1))
        broken("FindWildPart answers a position inside the text", text, segment, false);
    if (p > 0 && !starlessAnswer(text.mid(p - 1, segment.size()), segment, false))
        broken("FindWildPart answers a place where the segment fits", text, segment, false);
    QString cut = segment;
    const int star = CutAtStar(cut);
    if (star != segment.indexOf(u'*') + 1 || (star > 0 && cut != segment.left(star - 1)))
        broken("CutAtStar cuts before the first star", cut, segment, false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const bool ignoreCase = input.ConsumeBool();
    const QString text = QString::fromStdString(input.ConsumeRandomLengthString(64));
    const QString mask = QString::fromStdString(input.ConsumeRandomLengthString(64));
    const QString tail = QString::fromStdString(input.ConsumeRandomLengthString(16));
    checkGivenPair(text, mask, ignoreCase);
    checkDerivedMasks(text, tail, ignoreCase, input);
    if (!mask.contains(u'*'))
        checkHelpers(mask, text);
    return 0;
}
