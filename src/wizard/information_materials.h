#pragma once

#include <QString>

// The information materials of the main window's menu ("Інформаційні матеріали"): the
// campaign regulations, the school certificate blank and the list of illnesses. They need no
// applicant data, so they open on every page of the wizard, also before anything is entered.
//
// Prepares the material's report afresh from the data module and shows it in the modal preview,
// whose PDF export proposes the file name of `tag`. Throws std::logic_error when the program
// has installed no report service.
void ShowInformationMaterial(const QString& report, int tag);
