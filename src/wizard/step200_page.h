#pragma once

#include "step_page.h"

#include <QDate>

class TMemTable;

// "Далі" rule of step 200: a region is chosen, a document type is chosen, the birth date is
// entered and earlier than today, a registration type is chosen, and an institution is
// chosen when that type's SelectObject asks for one. The telephone is not required.
bool Step200Complete(const TMemTable& student, const TMemTable& regTypes, bool regionChosen,
                     QDate today);

// Step 200, the main registration data: region, birth date, identity document type,
// telephone, registration type and, for a school leaver, the institution.
class Step200Page : public StepPage {
    Q_OBJECT
public:
    explicit Step200Page(QStackedWidget* pcSteps);

    // Mask of the telephone editor: 5 to 26 characters, each a digit or a semicolon.
    static inline const QString PhonesMask = QStringLiteral("[0-9;]{5,26}");

    void enterPage() override;

    // Brings the applicant record up to date with the page, recomposes the registration
    // number and enables "Далі" exactly when the step is complete.
    void Step200CheckEditorsState();
};
