#pragma once

#include "step_page.h"

class TMemTable;

// "Далі" rule of step 230: at least one subject is ticked.
bool Step230Complete(const TMemTable& subjects);

// Step 230, the subjects and their test languages.
class Step230Page : public StepPage {
    Q_OBJECT
public:
    explicit Step230Page(QStackedWidget* pcSteps);

    void enterPage() override;

    // Recomposes the registration number and enables "Далі" exactly when a subject is
    // ticked.
    void Step230CheckEditorsState();
};
