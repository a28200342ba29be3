#pragma once

#include "report_page.h"

#include <QString>

class TDM;

// Prepares a report by name: loads its compiled-in template, runs its rules and lays it out
// over the data module's current rows and report variables. Throws ReportError.
class ReportEngine {
public:
    static PreparedReport prepare(const QString& reportName, const TDM& dm);
    // The file name the save dialog proposes for a report tag ("Картка.pdf" for the card).
    static QString proposedFileName(int tag);
};
