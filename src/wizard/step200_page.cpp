#include "step200_page.h"

#include "compose/registration_number.h"
#include "data/tdm.h"
#include "platform/clock.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

bool Step200Complete(const TMemTable& student, const TMemTable& regTypes, bool regionChosen,
                     QDate today) {
    const QDate birthDay = student.fieldValue(u"BirthDay").toDate();
    const QVariant regType = student.fieldValue(u"RegType");
    if (!regionChosen || student.fieldIsNull(u"DocType") || !birthDay.isValid() ||
        birthDay >= today || !regType.isValid())
        return false;
    // A type missing from the catalogue asks for nothing, as a null SelectObject would.
    const bool needsSchool =
        regTypes.lookup(u"RegTypeID", regType, u"SelectObject", TMemTable::Scope::AllRows)
            .toInt() != 0;
    return !needsSchool || !student.fieldIsNull(u"SCID");
}

Step200Page::Step200Page(QStackedWidget* pcSteps) : StepPage(200, u"tsStep200"_s, pcSteps) {
}

void Step200Page::enterPage() {
    Step200CheckEditorsState();
    focusFirst({btnForward, this});
}

void Step200Page::Step200CheckEditorsState() {
    GetRegNum(*DM);
    // The region is held by the page's region selector alone; none is chosen until it exists.
    btnForward->setEnabled(Step200Complete(*DM->mdStudent, *DM->mdRegTypes, false, Clock::today()));
}
