#include "platform/file_viewer.h"
#include "platform/printers.h"
#include "reports/ui/pdf_save_dialog.h"
#include "reports/ui/report_exporter.h"
#include "reports/ui/report_preview.h"
#include "ui/frm_doalog.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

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

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class ReportPreviewTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    QStringList opened;
    QList<QPair<QString, int>> messages;
    bool viewerWorks = true;

private slots:
    void init() {
        opened.clear();
        messages.clear();
        viewerWorks = true;
        Printers::setTestList(QStringList{u"Office"_s});
        FileViewer::setTestOpener([this](const QString& path) {
            opened << path;
            return viewerWorks;
        });
        TfrmDoalog::setTestResponder([this](const QString& text, int type) {
            messages.append({text, type});
            return int(TfrmDoalog::mrOk);
        });
    }

    void cleanup() {
        Printers::setTestList(std::nullopt);
        FileViewer::setTestOpener({});
        TfrmDoalog::setTestResponder({});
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
        Printers::setTestList(QStringList{});
        ReportPreview preview(sampleReport(1));
        QVERIFY(!preview.actPrint->isEnabled());
        QVERIFY(preview.actPrint->toolTip().contains(u"не встановлено жодного принтера"_s));
        QVERIFY(preview.actExportPdf->isEnabled());
    }

    void printingDrawsEveryPage() {
        ReportPreview preview(sampleReport(2));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString path = dir.filePath(u"printed.pdf"_s);
        printer.setOutputFileName(path);
        preview.printOn(printer);
        const QByteArray pdf = readAll(path);
        QVERIFY(pdf.startsWith("%PDF"));
        QVERIFY(pdf.contains("/Count 2")); // the page tree holds both pages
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
        const QByteArray pdf = readAll(path);
        QVERIFY(pdf.startsWith("%PDF"));
        QVERIFY(pdf.contains("/Encrypt"));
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

    void aFailedExportSaysSoAndLeavesNoFile() {
        const QString path = dir.filePath(u"gone/Картка.pdf"_s);
        PdfSaveDialog::setTestChooser([&](const QString&) { return path; });
        QVERIFY(!ReportExporter::exportPdf(nullptr, sampleReport(1)));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].second, int(TfrmDoalog::mtError));
        QVERIFY(messages[0].first.contains(path));
        QVERIFY(!QFile::exists(path));
        QVERIFY(opened.isEmpty());
    }
};

QTEST_MAIN(ReportPreviewTest)
#include "report_preview_test.moc"
