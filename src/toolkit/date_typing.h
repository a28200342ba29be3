#pragma once

#include <QString>

// The "dd.mm.yyyy" shape of a date as it is typed: the dots come by themselves, so a date
// typed as digits alone ("17041980") reads "17.04.1980", and one typed or pasted with its dots
// reads the same. A dot is put in before the third and the fifth digit; a dot typed after the
// second or the fourth digit stays at the end of the text (so "17.04." can be typed, and
// Backspace then removes that dot); dots anywhere else are dropped, since the shape puts its
// own. Deleting a digit moves the digits after it up; a dot the shape needs is never lost.
//
// Only a text of digits and dots is reshaped; any other text, or one of more than eight digits,
// is left as it is, for the editor's mask to refuse. The cursor keeps its place among the
// digits: it stays after the same number of digits, and after a dot that it followed.
void ShapeTypedDate(QString& text, int& cursor);
