#pragma once

#include <QString>

class TDM;

// The 13-digit EAN-13 value of a digit text: the first 12 characters (padded with zeros on the
// right when shorter) followed by the check digit (weights 1 and 3 from the left). A character
// among the first 12 that is not a decimal digit raises DataError.
QString GetEAN13(const QString& digits);

// Computes the card's five barcode values from the applicant record, the current mdSchools
// row and mdSubjLang (run GetSelectedSubjs first) and stores them as 13-digit texts in the
// report variables BarCode12, BarCode13, BarCode15, BarCode17 and BarCode19. When one of them
// cannot be made, DataError names it and nothing is stored.
void GenerateBarCodes(TDM& dm);
