/*
 * Builds one data module on the first call, loading its schools, territories and other catalogues,
 * and returns that same instance on every later call.
 */
#include "catalogue_module.h"

#include "data/tdm.h"

#include <QCoreApplication>

TDM& CatalogueModule() {
    static TDM* dm = [] {
        auto* module = new TDM(QCoreApplication::instance()); // ends with the application
        module->loadSchools();
        module->loadTerritories();
        module->loadOtherCatalogues();
        return module;
    }();
    return *dm;
}
