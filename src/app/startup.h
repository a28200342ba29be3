#pragma once

#include <QDate>
#include <QStringList>

// The checks between creating the data module and showing the main window.

// The campaign runs while today (as a day number since 30 December 1899) is earlier than
// the cut-off day.
bool CampaignIsOpen(QDate today);
// True when there is no printer, or the only one is the virtual image printer (the name is
// compared case-sensitively).
bool PrinterQuestionNeeded(const QStringList& printers);

// Campaign date window: refuses with the error message once the campaign is over.
bool CheckCampaignDate();
// Printer check: asks whether to go on without a real printer; false when the user declines.
bool CheckPrinters();
// The whole start-up after the data module exists: date window, printer check and the
// splash that loads the catalogues. True when the main window may be created.
bool RunStartUp();
