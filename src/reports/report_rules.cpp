/*
 * Keeps a table of report rules by report name, filled with three built-in reports on its first
 * use; an unknown name yields empty rules.
 */
#include "report_rules.h"

#include "control_sheet_rules.h"
#include "ormis_state_rules.h"
#include "reg_card_rules.h"

using namespace Qt::StringLiterals;

namespace {

QHash<QString, ReportRules>& registry() {
    static QHash<QString, ReportRules> rules = {{u"rptRegCard"_s, regCardRules()},
                                                {u"rptOther"_s, controlSheetRules()},
                                                {u"rptOrmisState"_s, ormisStateRules()}};
    return rules;
}

} // namespace

ReportRules ReportRules::forReport(const QString& reportName) {
    return registry().value(reportName);
}

// Inserting under a name already present replaces its earlier rules.
void ReportRules::registerReport(const QString& reportName, ReportRules rules) {
    registry().insert(reportName, std::move(rules));
}
