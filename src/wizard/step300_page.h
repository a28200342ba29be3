#pragma once

#include "step_page.h"

class QToolButton;

// Step 300, printing: the print button runs the registration set's print run. "Далі" is
// enabled only by a run in which all three documents were confirmed as printed.
class Step300Page : public StepPage {
    Q_OBJECT
public:
    explicit Step300Page(QStackedWidget* pcSteps);

    // The large print button, "Друк документів" under a printer picture.
    QToolButton* Step300btnPrintCard;

    void createPage(QPushButton* forward) override;
    // Disables "Далі" and gives the print button the focus.
    void enterPage() override;

    // The print run: positions the chosen document type and institution, composes the card's
    // data, then shows the card, the instruction and (after composing the inventory) the
    // control-information sheet in the preview, asking after each whether it was printed.
    // "Ні" disables "Далі" and ends the run; "Так" to the third question enables it. A document
    // that could not be shown (the report service has said why) ends the run and leaves "Далі"
    // as it was; so does an error, which is thrown to the caller.
    void Step300btnPrintCardClick();
};
