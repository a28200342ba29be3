#include "common/test_printers.h"
#include "platform/file_viewer.h"
#include "reports/ui/pdf_save_dialog.h"
#include "reports/ui/report_exporter.h"
#include "reports/ui/report_preview.h"
#include "ui/frm_doalog.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A report of `pages` A4 pages, each with one line of text.
PreparedReport sampleReport(int pages, int tag = 0) {
    PreparedReport report;
    report.name = u"rptSample"_s;
    report.tag = tag;
    for (int i = 0; i < pages; ++i) {
        PageOp::Text text{u"Memo1"_s, QPointF(20, 20), 0, QRectF(0, 0, 100, 10), Qt::black, {}};
        text.runs << PageOp::Glyphs{u"Сторінка %1"_s.arg(i + 1), FontSpec{}, QPointF(0, 5)};
        report.pages << ReportPage{QSizeF(210, 297), {text}};
    }
    return report;
}

// What pdfinfo reads from the document's structure: "Pages", "Encrypted", ...
QString pdfInfo(const QString& path, const QString& key) {
    QProcess p;
    p.start(u"pdfinfo"_s, {path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(key + u':'))
            return line.mid(key.size() + 1).trimmed();
    return {};
}

} // namespace

class ReportPreviewTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    // Installed for the whole test: the default printer prints into dir/Office.pdf.
    TestPrinters printers{{u"Office"_s, u"Kitchen"_s}, dir.path()};
    QStringList opened;
    QList<QPair<QString, int>> messages;
    bool viewerWorks = true;
    std::optional<FileViewer::TestOpener> viewer;
    std::optional<TfrmDoalog::TestResponder> responder;

private slots:
    void init() {
        opened.clear();
        messages.clear();
        viewerWorks = true;
        viewer.emplace([this](const QString& path) {
            opened << path;
            return viewerWorks;
        });
        responder.emplace([this](const QString& text, int type) {
            messages.append({text, type});
            return int(TfrmDoalog::mrOk);
        });
    }

    void cleanup() {
        viewer.reset();
        responder.reset();
        PdfSaveDialog::setTestChooser({});
    }

    void previewShowsOnlyPrintAndExportAtFullSize() {
        ReportPreview preview(sampleReport(1));
        QCOMPARE(preview.previewWidget->zoomMode(), QPrintPreviewWidget::CustomZoom);
        QCOMPARE(preview.previewWidget->zoomFactor(), 1.0);
        QVERIFY(preview.actPrint->isEnabled());
        QVERIFY(preview.actExportPdf->isEnabled());
        QVERIFY(!preview.actPriorPage->isVisible());
        QVERIFY(!preview.actNextPage->isVisible());
        QCOMPARE(preview.previewWidget->pageCount(), 1);
    }

    void pagesCanBeTurnedInALongerReport() {
        ReportPreview preview(sampleReport(3));
        QCOMPARE(preview.previewWidget->pageCount(), 3);
        QVERIFY(preview.actNextPage->isVisible());
        QVERIFY(!preview.actPriorPage->isEnabled());
        preview.actNextPage->trigger();
        preview.actNextPage->trigger();
        QCOMPARE(preview.previewWidget->currentPage(), 3);
        QVERIFY(!preview.actNextPage->isEnabled());
        QCOMPARE(preview.lblPage->text().trimmed(), u"Сторінка 3 з 3"_s);
    }

    void printIsDisabledAndSaysWhyWithoutAPrinter() {
        const TestPrinters none({});
        ReportPreview preview(sampleReport(1));
        QVERIFY(!preview.actPrint->isEnabled());
        QVERIFY(preview.actPrint->toolTip().contains(u"не встановлено жодного принтера"_s));
        QVERIFY(preview.actExportPdf->isEnabled());
    }

    void printingSendsEveryPageToTheDefaultPrinter() {
        ReportPreview preview(sampleReport(2));
        preview.actPrint->trigger();
        QVERIFY(messages.isEmpty());
        QCOMPARE(pdfInfo(dir.filePath(u"Office.pdf"_s), u"Pages"_s), u"2"_s);
        QVERIFY(pdfInfo(dir.filePath(u"Office.pdf"_s), u"Page size"_s).endsWith(u"(A4)"_s));
        QVERIFY(!QFile::exists(dir.filePath(u"Kitchen.pdf"_s)));
    }

    // A printer that could not start the job printed nothing and said nothing.
    void aPrinterThatCannotStartSaysWhichAndWhy() {
        const QString offline = dir.filePath(u"offline"_s);
        const TestPrinters stuck({u"Kitchen laser"_s}, offline);
        ReportPreview preview(sampleReport(1));
        QVERIFY(preview.actPrint->isEnabled());
        preview.actPrint->trigger();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].second, int(TfrmDoalog::mtError));
        QCOMPARE(messages[0].first,
                 u"Не вдалося надрукувати документ на принтері «Kitchen laser»:\r"
                 u"принтер не прийняв завдання."_s);
        QVERIFY(!QFileInfo::exists(offline));
    }

    void proposedFileNameFollowsTheTag_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("name");
        QTest::newRow("card") << 0 << u"Картка.pdf"_s;
        QTest::newRow("control sheet") << 1 << u"Опис.pdf"_s;
        // Regression: the instruction proposed the sheet's name, and saving the sheet after it
        // replaced the instruction's file without a question.
        QTest::newRow("instruction") << 2 << u"Інструкція.pdf"_s;
        QTest::newRow("regulations") << 11 << u"Положення про ОРМІС 2012.pdf"_s;
        QTest::newRow("illnesses") << 12 << u"Перелік захворювань.pdf"_s;
        QTest::newRow("certificate") << 13 << u"Довідка.pdf"_s;
    }
    void proposedFileNameFollowsTheTag() {
        QFETCH(int, tag);
        QFETCH(QString, name);
        QString proposed;
        PdfSaveDialog::setTestChooser([&](const QString& p) {
            proposed = p;
            return QString();
        });
        QVERIFY(!ReportExporter::exportPdf(nullptr, sampleReport(1, tag)));
        QCOMPARE(QFileInfo(proposed).fileName(), name);
    }

    void cancellingWritesAndOpensNothing() {
        PdfSaveDialog::setTestChooser([](const QString&) { return QString(); });
        const QStringList before = QDir(dir.path()).entryList(QDir::Files);
        QVERIFY(!ReportExporter::exportPdf(nullptr, sampleReport(1)));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), before);
        QVERIFY(opened.isEmpty());
        QVERIFY(messages.isEmpty());
    }

    void exportReplacesTheFileProtectsItAndOpensIt() {
        const QString path = dir.filePath(u"Картка.pdf"_s);
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("older");
        old.close();
        PdfSaveDialog::setTestChooser([&](const QString&) { return path; });
        QVERIFY(ReportExporter::exportPdf(nullptr, sampleReport(1)));
        QCOMPARE(pdfInfo(path, u"Pages"_s), u"1"_s);
        QVERIFY(pdfInfo(path, u"Encrypted"_s).startsWith(u"yes (print:yes copy:no"_s));
        QCOMPARE(opened, QStringList{path});
        QVERIFY(messages.isEmpty());
    }

    void withoutAViewerTheSavedFileIsNamed() {
        viewerWorks = false;
        const QString path = dir.filePath(u"Опис.pdf"_s);
        PdfSaveDialog::setTestChooser([&](const QString&) { return path; });
        QVERIFY(ReportExporter::exportPdf(nullptr, sampleReport(1, 1)));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].second, int(TfrmDoalog::mtInformation));
        QVERIFY(messages[0].first.contains(QDir::toNativeSeparators(path)));
    }

    // A path in a folder that does not exist was taken for a cancel: nothing written, nothing
    // said.
    void aFolderThatDoesNotExistIsNamedWithTheReason() {
        const QString path = dir.filePath(u"gone/Картка.pdf"_s);
        PdfSaveDialog::setTestChooser([&](const QString&) { return path; });
        QVERIFY(!ReportExporter::exportPdf(nullptr, sampleReport(1)));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].second, int(TfrmDoalog::mtError));
        QCOMPARE(messages[0].first,
                 u"Не вдалося зберегти файл «%1»:\rтакої папки не існує."_s.arg(path));
        QVERIFY(!QFileInfo::exists(dir.filePath(u"gone"_s)));
        QVERIFY(opened.isEmpty());
    }
};

QTEST_MAIN(ReportPreviewTest)
#include "report_preview_test.moc"
