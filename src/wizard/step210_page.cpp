#include "step210_page.h"

#include "compose/registration_number.h"
#include "data/tdm.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

bool isBlank(const TMemTable& student, QStringView field) {
    return student.fieldText(field).trimmed().isEmpty();
}

} // namespace

bool PlaceAddressComplete(const TMemTable& student) {
    const QVariant streetType = student.fieldValue(u"StreetType");
    if (student.fieldIsNull(u"TerPlace") || student.fieldIsNull(u"PostIndex") ||
        student.fieldText(u"PostIndex").size() != 5 || !streetType.isValid() ||
        student.fieldIsNull(u"HouseNum"))
        return false;
    return streetType.toInt() != 0 ? !isBlank(student, u"StreetName")
                                   : !isBlank(student, u"HouseNum");
}

bool Step210Complete(const TMemTable& student, const Step210Answers& answers) {
    if (!PlaceAddressComplete(student))
        return false;
    const QVariant umovi = student.fieldValue(u"Umovi");
    const bool conditionsDone =
        umovi.isValid() &&
        (umovi.toInt() == 0 || (umovi.toInt() == 9 && !isBlank(student, u"ConclusionNum") &&
                                !student.fieldIsNull(u"ConclusionDate")));
    using Choice = Step210Answers::Choice;
    const bool translateDone = answers.translate == Choice::No ||
                               (answers.translate == Choice::Yes && answers.documentTicked);
    return conditionsDone && translateDone;
}

Step210Page::Step210Page(QStackedWidget* pcSteps) : StepPage(210, u"tsStep210"_s, pcSteps) {
}

void Step210Page::enterPage() {
    Step210CheckEditorsState();
    focusFirst({btnForward, this});
}

void Step210Page::Step210CheckEditorsState() {
    GetRegNum(*DM);
    const bool complete = ValidPlaceAddress() && Step210Complete(*DM->mdStudent, fAnswers);
    btnForward->setEnabled(complete);
}

bool Step210Page::ValidPlaceAddress() {
    if (!PlaceAddressComplete(*DM->mdStudent))
        return false;
    const QString regID = DM->mdStudent->fieldText(u"TerPlace").left(2);
    DM->mdRegCenters->locate(u"RCID", DM->mdRegions->lookup(u"RegID", regID, u"RCID"));
    return true;
}
