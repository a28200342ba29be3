/*
 * Hides the page header's Memo1 on the first page and shows it on every later page, through the
 * beforePageHeader hook.
 */
#include "ormis_state_rules.h"

using namespace Qt::StringLiterals;

namespace {

void rptOrmisStateOnBeforePageHeader(ReportBand& header, int page, const TDM&) {
    for (ReportObject& object : header.objects)
        if (object.name == u"Memo1")
            object.visible = page != 1;
}

} // namespace

ReportRules ormisStateRules() {
    ReportRules rules;
    rules.beforePageHeader = rptOrmisStateOnBeforePageHeader;
    return rules;
}
