#pragma once

class TDM;

// The data module with every catalogue loaded, made on first use and kept for the rest of the
// test program (loading the large catalogues once is enough). Call after the application
// object exists.
TDM& CatalogueModule();
