#include "step230_page.h"

#include "compose/registration_number.h"
#include "data/tdm.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

bool Step230Complete(const TMemTable& subjects) {
    const int checked = subjects.requireField(u"Checked");
    for (int row = 0; row < subjects.storedRowCount(); ++row)
        if (subjects.integerAt(row, checked) != 0)
            return true;
    return false;
}

Step230Page::Step230Page(QStackedWidget* pcSteps) : StepPage(230, u"tsStep230"_s, pcSteps) {
}

void Step230Page::enterPage() {
    Step230CheckEditorsState();
    focusFirst({btnForward, this});
}

void Step230Page::Step230CheckEditorsState() {
    btnForward->setEnabled(Step230Complete(*DM->mdSubjects));
    GetRegNum(*DM);
}
