#pragma once

#include "report_template.h"

#include <QFont>
#include <QString>

// The fonts the templates name (Tahoma, Arial, Times New Roman) mapped to the metric twins
// registered with the application's font database, so that a document lays out the same on
// every machine: Arial -> Liberation Sans, Times New Roman -> Liberation Serif (both compiled
// in), Tahoma -> the installed Wine Tahoma, or Liberation Sans when it is not installed.
// Needs a QGuiApplication.
class ReportFonts {
public:
    // Registers the fonts once; later calls do nothing.
    static void ensureRegistered();
    // The registered family that stands in for a template's family name.
    static QString family(const QString& templateFamily);
    // The font of a spec (letter spacing in 1/96-inch pixels, which Qt scales to the device).
    static QFont font(const FontSpec& spec);
};
