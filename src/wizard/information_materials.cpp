#include "information_materials.h"

#include "data/report_service.h"
#include "data/tdm.h"

#include <stdexcept>

void ShowInformationMaterial(const QString& report, int tag) {
    ReportService* service = DM->reportService();
    if (!service)
        throw std::logic_error("no report service installed");
    // The regulations' table is opened when a material first needs it.
    DM->openOrmisState();
    service->showReport(report, tag);
}
