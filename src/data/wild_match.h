#pragma once

#include <QString>

// Wildcard matching used by the institutions filter and the territory picker: "?" matches
// exactly one character, "*" any run of characters (none included); every other character
// matches itself. Positions are 1-based as in the helpers' contracts.

bool WildMatch(const QString& text, const QString& mask, bool ignoreCase);

// A start that every text WildMatch accepts against the mask begins with, for narrowing a
// search before matching: the mask's characters before its first wildcard, and when letter
// case is ignored only as far as they are ASCII characters other than letters (no other
// character folds to one of them). A text that ends inside that start is accepted too when
// the mask ends with a star, so then only its first character is certain. Empty when nothing
// is.
QString WildFixedStart(const QString& mask, bool ignoreCase);

// First 1-based position of the segment in the text, "?" in the segment matching any
// character; 0 when absent (also when the segment is longer than the text).
int FindWildPart(const QString& segment, const QString& text);

// Cuts the segment before its first "*" and answers that star's 1-based position (0: none).
int CutAtStar(QString& segment);
