#pragma once

#include "report_rules.h"

// Rules of the campaign regulations: the page header keeps its place on every page, but its
// page number shows from the second page on.
ReportRules ormisStateRules();
