#include "common/test_printers.h"
#include "data/tdm.h"
#include "platform/file_viewer.h"
#include "reports/ui/pdf_save_dialog.h"
#include "reports/ui/report_preview.h"
#include "reports/ui/report_preview_service.h"
#include "ui/frm_doalog.h"
#include "wizard/frm_main.h"

#include <QAction>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

// The information-materials menu of the real main window with the program's report service:
// each item opens its document in the preview on every page, before any data is entered, and
// the preview exports it as a protected PDF under the name proposed for it.
class InformationMenuTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void itemsWorkOnEveryPage();
    void itemOpensItsDocumentFromTheFirstPage_data();
    void itemOpensItsDocumentFromTheFirstPage();

private:
    // Triggers the item; while its preview is open, notes its page count, exports the document
    // and closes the preview. False when no preview opened.
    bool openAndExport(QAction* item, int& pages);

    std::unique_ptr<TDM> fDM;
    ReportPreviewService fReports;
    std::unique_ptr<TestPrinters> fPrinters;
    std::optional<FileViewer::TestOpener> fViewer;
    std::optional<TfrmDoalog::TestResponder> fResponder;
    std::unique_ptr<TfrmMain> fWindow;
    QTemporaryDir fDir;
    QStringList fProposed; // file names the save dialog proposed
    QStringList fOpened;   // files handed to the PDF viewer
    QStringList fMessages;
};

void InformationMenuTest::initTestCase() {
    fDM = std::make_unique<TDM>();
    fDM->loadOtherCatalogues();
    fDM->setReportService(&fReports);
    QVERIFY(!fDM->mdOrmisState->isActive()); // opened by the first material that needs it
}

void InformationMenuTest::init() {
    fProposed.clear();
    fOpened.clear();
    fMessages.clear();
    fPrinters = std::make_unique<TestPrinters>(QStringList{u"Office"_s});
    fViewer.emplace([this](const QString& path) {
        fOpened << path;
        return true;
    });
    PdfSaveDialog::setTestChooser([this](const QString& proposed) {
        fProposed << QFileInfo(proposed).fileName();
        return fDir.filePath(QFileInfo(proposed).fileName());
    });
    fResponder.emplace([this](const QString& text, int) {
        fMessages << text;
        return int(TfrmDoalog::mrOk);
    });
    fWindow = std::make_unique<TfrmMain>();
    fWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(fWindow.get()));
}

void InformationMenuTest::cleanup() {
    fWindow.reset();
    fPrinters.reset();
    fViewer.reset();
    PdfSaveDialog::setTestChooser({});
    fResponder.reset();
}

bool InformationMenuTest::openAndExport(QAction* item, int& pages) {
    bool shown = false;
    QObject watch; // a pending look is dropped with it
    std::function<void()> look = [&] {
        auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
        if (!preview) {
            QTimer::singleShot(10, &watch, look);
            return;
        }
        shown = true;
        pages = preview->previewWidget->pageCount();
        preview->actExportPdf->trigger();
        preview->close();
    };
    QTimer::singleShot(0, &watch, look);
    item->trigger(); // returns when the modal preview has closed
    return shown;
}

void InformationMenuTest::itemsWorkOnEveryPage() {
    TfrmMain& w = *fWindow;
    for (int page = 0; page < w.pcSteps->count(); ++page) {
        while (w.pcSteps->currentIndex() < page)
            w.NavigateButtonClick(w.btnForward);
        for (QAction* item : {w.btnDoc1, w.btnDoc2, w.btnDoc3})
            QVERIFY2(item->isEnabled(), qPrintable(item->objectName()));
    }
    // From the last page too.
    int pages = 0;
    QVERIFY(openAndExport(w.btnDoc3, pages));
    QCOMPARE(pages, 1);
    QCOMPARE(fProposed, QStringList{u"Перелік захворювань.pdf"_s});
    QVERIFY(fMessages.isEmpty());
}

void InformationMenuTest::itemOpensItsDocumentFromTheFirstPage_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("minPages");
    QTest::addColumn<int>("maxPages");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("regulations") << u"btnDoc1"_s << 8 << 99 << u"Положення про ОРМІС 2012.pdf"_s;
    QTest::newRow("certificate blank") << u"btnDoc2"_s << 1 << 1 << u"Довідка.pdf"_s;
    QTest::newRow("illnesses") << u"btnDoc3"_s << 1 << 1 << u"Перелік захворювань.pdf"_s;
}

void InformationMenuTest::itemOpensItsDocumentFromTheFirstPage() {
    QFETCH(QString, item);
    QFETCH(int, minPages);
    QFETCH(int, maxPages);
    QFETCH(QString, fileName);
    QCOMPARE(fWindow->pcSteps->currentIndex(), 0);
    auto* action = fWindow->findChild<QAction*>(item);
    QVERIFY(action);
    int pages = 0;
    QVERIFY(openAndExport(action, pages));
    QVERIFY2(pages >= minPages && pages <= maxPages, qPrintable(QString::number(pages)));
    QVERIFY(fMessages.isEmpty());

    // Saved under the proposed name, protected (printing only) and shown in the viewer.
    QCOMPARE(fProposed, QStringList{fileName});
    const QString path = fDir.filePath(fileName);
    QCOMPARE(fOpened, QStringList{path});
    QProcess qpdf;
    qpdf.start(u"qpdf"_s, {u"--show-encryption"_s, path});
    QVERIFY(qpdf.waitForFinished(60000));
    const QString encryption = QString::fromUtf8(qpdf.readAllStandardOutput());
    QVERIFY2(encryption.contains(u"R = 6"_s), qPrintable(encryption));
    QVERIFY(encryption.contains(u"print high resolution: allowed"_s));
    QVERIFY(encryption.contains(u"modify anything: not allowed"_s));
}

QTEST_MAIN(InformationMenuTest)
#include "information_menu_test.moc"
