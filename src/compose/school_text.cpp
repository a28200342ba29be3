/*
 * Picks the education sentence for the applicant's registration type and writes it into the
 * student record; only types that have a text change the field.
 */
#include "school_text.h"

#include "data/tdm.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

std::optional<QString> schoolInfo(TDM& dm, int regType) {
    switch (regType) {
    case 101:
        // This reads whatever mdSchools row is current, so the chosen school must be located
        // first.
        return dm.mdSchools->fieldText(u"FullInfo");
    case 102:
        return u"Закінчую професійно-технічний навчальний заклад у "_s + CampaignYear + u" році."_s;
    case 103:
        return u"Закінчую вищий навчальний заклад I-II рівнів акредитації у "_s + CampaignYear +
               u" році."_s;
    case 109:
        return u"Повну загальну середню освіту здобув раніше"_s;
    default:
        return std::nullopt;
    }
}

} // namespace

void GetFullSchool(TDM& dm) {
    TMemTable& student = *dm.mdStudent;
    if (const auto info = schoolInfo(dm, student.fieldValue(u"RegType").toInt()))
        student.setFieldValue(u"FullSchoolInfo", *info); // the field keeps 400 characters
}
