/*
 * Finds the applicant's regional centre through the territory catalogue; every failing check
 * returns false before mdRegCenters is touched.
 */
#include "applicant_reg_center.h"

#include "tdm.h"

bool LocateApplicantRegCenter(TDM& dm) {
    if (!dm.mdStudent->isActive() || dm.mdStudent->currentStoredRow() < 0 ||
        !dm.mdKOATUU->isActive() || !dm.mdRegCenters->isActive())
        return false;
    const QString terPlace = dm.mdStudent->fieldText(u"TerPlace");
    if (terPlace.isEmpty())
        return false;
    const QVariant rcid =
        dm.mdKOATUU->lookup(u"TerID", terPlace, u"RCID", TMemTable::Scope::AllRows);
    if (!rcid.isValid())
        return false;
    return dm.mdRegCenters->locate(u"RCID", rcid);
}
