#include "date_typing.h"

namespace {

constexpr int maxDigits = 8;

bool isDigitsAndDots(const QString& text) {
    for (const QChar c : text)
        if (!(c >= u'0' && c <= u'9') && c != u'.')
            return false;
    return true;
}

bool dotBefore(int digitIndex) {
    return digitIndex == 2 || digitIndex == 4;
}

} // namespace

void ShapeTypedDate(QString& text, int& cursor) {
    if (!isDigitsAndDots(text))
        return;
    QString digits;
    int digitsBeforeCursor = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'.')
            continue;
        digits += text.at(i);
        if (i < cursor)
            ++digitsBeforeCursor;
    }
    if (digits.size() > maxDigits)
        return;

    QString shaped;
    int shapedCursor = 0;
    for (int i = 0; i < digits.size(); ++i) {
        if (dotBefore(i))
            shaped += u'.';
        shaped += digits.at(i);
        if (i + 1 == digitsBeforeCursor)
            shapedCursor = int(shaped.size());
    }
    // A dot typed where the shape puts the next one is kept until the next digit comes.
    if (text.endsWith(u'.') && dotBefore(int(digits.size())))
        shaped += u'.';
    // The cursor passes a dot it stood after ("17.|" typed, or a digit deleted after a dot).
    if (cursor > 0 && cursor <= text.size() && text.at(cursor - 1) == u'.' &&
        shapedCursor < shaped.size() && shaped.at(shapedCursor) == u'.')
        ++shapedCursor;
    text = shaped;
    cursor = shapedCursor;
}
