/*
 * Turns a prepared report into PDF bytes, restricts them and writes them to disk. render paints
 * each page through PagePainter onto a QPdfWriter that writes into an in-memory buffer. protect
 * reopens those bytes with qpdf and adds viewer preferences and AES-256 encryption. save writes
 * bytes through QSaveFile. Each step takes and gives a QByteArray, so render's output can pass
 * through protect and then to save. protect and save report their failures as ReportError.
 */
#include "pdf_export.h"

#include "page_painter.h"
#include "platform/system_error.h"
#include "report_error.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <cerrno>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFWriter.hh>

using namespace Qt::StringLiterals;

#ifndef ORMIS_PDF_OWNER_PASSWORD
#error "ORMIS_PDF_OWNER_PASSWORD is a build setting"
#endif

QByteArray PdfExport::render(const PreparedReport& report,
                             const std::function<void(int, int)>& progress) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // Writer and painter live in this inner scope: the painter ends and the writer finishes
        // the document when they are destroyed, which has to happen before the buffer's bytes are
        // returned.
        QPdfWriter writer(&buffer);
        // At 1200 dpi PagePainter works with about 47.2 device pixels per millimetre.
        writer.setResolution(1200);
        // Every page takes the first page's size; a report without pages falls back to 210 × 297
        // mm. FuzzyMatch lets a size close to a standard one be taken as that standard size.
        const QSizeF size = report.pages.isEmpty() ? QSizeF(210, 297) : report.pages[0].size;
        writer.setPageSize(
            QPageSize(size, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch));
        // Zero margins put the painter's origin at the page's top-left corner, which PagePainter
        // requires.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        QPainter painter(&writer);
        for (qsizetype i = 0; i < report.pages.size(); ++i) {
            // The writer already starts on a page, so only the pages after the first need newPage.
            if (i > 0)
                writer.newPage();
            PagePainter::paint(report.pages[i], painter);
            if (progress)
                progress(int(i) + 1, int(report.pages.size()));
        }
    }
    return bytes;
}

QByteArray PdfExport::protect(const QByteArray& pdf) {
    try {
        QPDF doc;
        // Parses the rendered PDF from memory; bytes that are not a readable PDF throw, and the
        // throw is turned into ReportError below.
        doc.processMemoryFile("document", pdf.constData(), size_t(pdf.size()));
        QPDFObjectHandle prefs = QPDFObjectHandle::newDictionary();
        prefs.replaceKey("/HideToolbar", QPDFObjectHandle::newBool(true));
        prefs.replaceKey("/HideMenubar", QPDFObjectHandle::newBool(true));
        prefs.replaceKey("/HideWindowUI", QPDFObjectHandle::newBool(true));
        prefs.replaceKey("/FitWindow", QPDFObjectHandle::newBool(false));
        prefs.replaceKey("/CenterWindow", QPDFObjectHandle::newBool(false));
        prefs.replaceKey("/PrintScaling", QPDFObjectHandle::newName("/None"));
        // The new dictionary replaces any viewer preferences already in the document catalogue.
        doc.getRoot().replaceKey("/ViewerPreferences", prefs);
        QPDFWriter writer(doc);
        writer.setOutputMemory();
        // R6 is AES-256. Accessibility and full-quality printing (qpdf_r3p_full) are allowed, all
        // other permissions are denied, and the metadata is encrypted too.
        writer.setR6EncryptionParameters("", ORMIS_PDF_OWNER_PASSWORD,
                                         /*allow_accessibility*/ true, /*allow_extract*/ false,
                                         /*allow_assemble*/ false,
                                         /*allow_annotate_and_form*/ false,
                                         /*allow_form_filling*/ false,
                                         /*allow_modify_other*/ false, qpdf_r3p_full,
                                         /*encrypt_metadata*/ true);
        writer.write();
        // The shared buffer holds qpdf's output, and its bytes are copied into the returned
        // QByteArray.
        const auto buffer = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()),
                          qsizetype(buffer->getSize()));
    } catch (const std::exception& e) {
        throw ReportError(
            u"Не вдалося захистити документ PDF: %1"_s.arg(QString::fromUtf8(e.what())));
    }
}

namespace {

// Why the file could not be written when no step left an errno behind: QSaveFile refuses a
// folder or a read-only file by itself, with an English text of its own.
QString reasonWithoutErrno(const QString& path, const QSaveFile& file) {
    // Checks a folder first, then an existing file that cannot be written; in any other case it
    // falls back to QSaveFile's own error code.
    const QFileInfo target(path);
    if (target.isDir())
        return SystemError::text(EISDIR);
    if (target.exists() && !target.isWritable())
        return SystemError::text(EACCES);
    return SystemError::fileText(file.error());
}

} // namespace

// QSaveFile's own error text is English and often "Unknown error" (a failed flush inside
// commit leaves none), so the reason is taken from errno right after the step that failed.
void PdfExport::save(const QByteArray& pdf, const QString& path) {
    QSaveFile file(path);
    int failure = 0;
    // attempt clears errno, runs one step and reads errno right after it, so failure holds the
    // errno of the last step run; the && chain stops at the first step that returns false.
    const auto attempt = [&failure](const auto& step) {
        errno = 0;
        const bool done = step();
        failure = errno;
        return done;
    };
    if (attempt([&] { return file.open(QIODevice::WriteOnly); }) &&
        attempt([&] { return file.write(pdf) == pdf.size() && file.flush(); }) &&
        attempt([&] { return file.commit(); }))
        return;
    // Drops the temporary file, so whatever was at path stays as it was.
    file.cancelWriting();
    // An errno left by the failing step wins; with none, the reason is worked out from the target
    // path.
    const QString reason =
        failure != 0 ? SystemError::text(failure) : reasonWithoutErrno(path, file);
    throw ReportError(
        u"Не вдалося зберегти файл «%1»:\r%2."_s.arg(QDir::toNativeSeparators(path), reason));
}
