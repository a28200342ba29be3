#pragma once

#include "step_page.h"

class TMemTable;

// The answers of step 210 that the applicant record does not hold.
struct Step210Answers {
    enum class Choice { None, Yes, No };
    Choice translate = Choice::None; // a document made out in a foreign language was used
    bool documentTicked = false;     // either foreign-language document box is ticked
};

// The applicant's postal address is complete: a territorial unit, a five-character post
// index, a street type and a house number; with a street, a street name that is not blank,
// without one (type 0), a house number that is not blank.
bool PlaceAddressComplete(const TMemTable& student);

// "Далі" rule of step 210: the address is complete; the special-conditions question is
// answered "Ні", or "Так" with the conclusion's number (not blank) and date; the foreign
// document question is answered "Ні", or "Так" with a document ticked.
bool Step210Complete(const TMemTable& student, const Step210Answers& answers);

// Step 210, the address and other information: postal address, special testing conditions
// and documents made out in a foreign language.
class Step210Page : public StepPage {
    Q_OBJECT
public:
    explicit Step210Page(QStackedWidget* pcSteps);

    // Mask of the post-index editor: exactly five digits.
    static inline const QString PostIndexMask = QStringLiteral("\\d\\d\\d\\d\\d");
    // Mask of the street-name editor: 1 to 50 characters, each a Cyrillic letter а-я or А-Я,
    // і ї є І Ї Є, a digit, ( ) / \ , . - a space, the Latin capitals I V X or an apostrophe.
    static inline const QString StreetNameMask =
        QStringLiteral("[а-яіїєА-ЯІЇЄ0-9()\\/\\\\\\,.\\-\\x20IVX'''']{1,50}");

    void enterPage() override;

    // Brings the applicant record up to date with the page, recomposes the registration
    // number and enables "Далі" exactly when the step is complete.
    void Step210CheckEditorsState();
    // Whether the address is complete; when it is, the regional-centre catalogue is moved to
    // the centre that serves the address's region.
    bool ValidPlaceAddress();

private:
    Step210Answers fAnswers;
};
