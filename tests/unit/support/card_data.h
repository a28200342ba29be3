#pragma once

#include "data/tdm.h"

#include <QString>
#include <memory>

// A data module with the small catalogues loaded and an applicant ready for the registration
// card, as the print run leaves it: record fields, the chosen subjects, the positioned
// catalogue rows and the five barcode values. Tests change what their case needs.
class CardData {
public:
    CardData();
    ~CardData();

    TDM& dm() { return *fDM; }
    void setField(const QString& name, const QVariant& value);
    void setSubjects(const QStringList& subjects, const QStringList& languages);
    // The longest texts the shipped catalogues allow on the card: a 255-character address
    // (the field's width) of the longest street, house, flat and territory parts, the
    // institution whose name and location are the longest, and special conditions with their
    // conclusion, so that every label of section IV prints too.
    void setLongestTexts();

    // A QGuiApplication for font registration and painting (created once per test program).
    static void ensureApplication();

private:
    std::unique_ptr<TDM> fDM;
};
