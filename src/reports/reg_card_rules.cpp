/*
 * Builds the registration card's rules. At report start, Memo165 to Memo168 show only when the
 * student's Umovi field is nonzero. Before printing, Memo127's text is replaced with "<не
 * вказано>" when Phones is empty.
 */
#include "reg_card_rules.h"

#include "data/tdm.h"

using namespace Qt::StringLiterals;

namespace {

void rptRegCardOnStartReport(ReportTemplate& report, const TDM& dm) {
    const bool conditions = dm.mdStudent->fieldValue(u"Umovi").toInt() != 0;
    for (const QString& name : {u"Memo165"_s, u"Memo166"_s, u"Memo167"_s, u"Memo168"_s})
        if (ReportObject* obj = report.findObject(name))
            obj->visible = conditions;
}

void Memo127OnBeforePrint(ReportObject& memo, const TDM& dm) {
    if (dm.mdStudent->fieldText(u"Phones").isEmpty())
        memo.text = u"<не вказано>"_s;
}

} // namespace

ReportRules regCardRules() {
    ReportRules rules;
    rules.onStartReport = rptRegCardOnStartReport;
    rules.beforePrint.insert(u"Memo127"_s, Memo127OnBeforePrint);
    return rules;
}
