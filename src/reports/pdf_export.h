#pragma once

#include "report_page.h"

#include <QByteArray>
#include <QString>
#include <functional>

// PDF output of a prepared report: pages written with QPdfWriter (fonts embedded as subsets),
// then protected: AES-256 with the owner password of the build, an empty user password,
// printing as the only permission, and the viewer preferences of our documents (no tool bar,
// menu bar or window controls, no fitting or centring, no print scaling).
class PdfExport {
public:
    // `progress` hears of each page as it is written (page number from 1, page count).
    static QByteArray render(const PreparedReport& report,
                             const std::function<void(int, int)>& progress = {});
    // Throws ReportError when the document cannot be read back.
    static QByteArray protect(const QByteArray& pdf);
    // Writes through QSaveFile: the old file stays as it was unless the new one is complete.
    // Throws ReportError naming the file and the reason.
    static void save(const QByteArray& pdf, const QString& path);
};
