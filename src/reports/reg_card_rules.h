#pragma once

#include "report_rules.h"

// Rules of the registration card: the conclusion labels and values only with special
// conditions, and "<не вказано>" in place of an empty telephone.
ReportRules regCardRules();
