/*
 * Tests the report preview window, the PDF save dialog's start folder and ReportExporter. They
 * cover which toolbar commands show, how the window fits the screen, keyboard reach of every
 * command, printing to the default printer, and exporting a protected PDF under a name chosen by
 * the report's tag. Printers, the PDF viewer, the message box and the save dialog's file choice
 * are all replaced by test hooks. These record what the code asked for, in opened and messages, or
 * in a chooser set per test. Page counts, page sizes and encryption are read back from the written
 * files with pdfinfo.
 */
#include "common/test_printers.h"
#include "platform/file_viewer.h"
#include "reports/ui/pdf_save_dialog.h"
#include "reports/ui/report_exporter.h"
#include "reports/ui/report_preview.h"
#include "toolkit/button_enter_key.h"
#include "ui/frm_doalog.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A report of `pages` A4 pages, each with one line of text.
PreparedReport sampleReport(int pages, int tag = 0) {
    // The tag chooses the file name that export proposes; tag 0 proposes "Картка.pdf".
    PreparedReport report;
    report.name = u"rptSample"_s;
    report.tag = tag;
    for (int i = 0; i < pages; ++i) {
        // Each page gets one text element named Memo1 at (20, 20), in black, with a single glyph
        // run saying "Сторінка" and the page number.
        PageOp::Text text{u"Memo1"_s, QPointF(20, 20), 0, QRectF(0, 0, 100, 10), Qt::black, {}};
        text.runs << PageOp::Glyphs{u"Сторінка %1"_s.arg(i + 1), FontSpec{}, QPointF(0, 5)};
        report.pages << ReportPage{QSizeF(210, 297), {text}};
    }
    return report;
}

// What pdfinfo reads from the document's structure: "Pages", "Encrypted", ...
QString pdfInfo(const QString& path, const QString& key) {
    // Gives up after 60 seconds, and returns empty on timeout, on a non-zero exit or when the key
    // is missing. For example, the line "Pages:   2" gives "2" for the key "Pages".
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
    // Declared before printers, because members are built in declaration order and printers takes
    // dir's path.
    QTemporaryDir dir;
    // Installed for the whole test: the default printer prints into dir/Office.pdf.
    TestPrinters printers{{u"Office"_s, u"Kitchen"_s}, dir.path()};
    QStringList opened;
    // Each message box's text and type, in the order shown.
    QList<QPair<QString, int>> messages;
    // What the test viewer answers; one test sets it to false to simulate a missing viewer.
    bool viewerWorks = true;
    // Held in optionals so that init() can put a fresh hook in place for each test and cleanup()
    // can remove it.
    std::optional<FileViewer::TestOpener> viewer;
    std::optional<TfrmDoalog::TestResponder> responder;

private slots:
    void initTestCase() { ButtonEnterKey::install(); } // as the program does at start

    void init() {
        opened.clear();
        messages.clear();
        viewerWorks = true;
        // Records each path handed to the PDF viewer and reports success according to viewerWorks.
        viewer.emplace([this](const QString& path) {
            opened << path;
            return viewerWorks;
        });
        // Records every message instead of showing it, and answers OK.
        responder.emplace([this](const QString& text, int type) {
            messages.append({text, type});
            return int(TfrmDoalog::mrOk);
        });
    }

    void cleanup() {
        viewer.reset();
        responder.reset();
        // Clears the chooser so that no test inherits another test's file choice.
        PdfSaveDialog::setTestChooser({});
    }

    void previewShowsOnlyPrintAndExportAtFullSize() {
        ReportPreview preview(sampleReport(1));
        QCOMPARE(preview.previewWidget->zoomMode(), QPrintPreviewWidget::CustomZoom);
        // Custom zoom with a factor of 1.0 shows the page at full size.
        QCOMPARE(preview.previewWidget->zoomFactor(), 1.0);
        QVERIFY(preview.actPrint->isEnabled());
        QVERIFY(preview.actExportPdf->isEnabled());
        // With a single page, the page-turning commands are hidden.
        QVERIFY(!preview.actPriorPage->isVisible());
        QVERIFY(!preview.actNextPage->isVisible());
        QCOMPARE(preview.previewWidget->pageCount(), 1);
    }

    // The page label stayed on the toolbar of a one-page document: hiding a widget that a
    // toolbar holds has no effect, its action has to be hidden.
    void pageLabelOnlyWithSeveralPages_data() {
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("shown");
        QTest::newRow("one page") << 1 << false;
        QTest::newRow("three pages") << 3 << true;
    }
    void pageLabelOnlyWithSeveralPages() {
        QFETCH(int, pages);
        QFETCH(bool, shown);
        ReportPreview preview(sampleReport(pages));
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QCOMPARE(preview.lblPage->isVisible(), shown);
        QCOMPARE(preview.actPageLabel->isVisible(), shown);
        // No separator is left standing after the last command of a one-page document.
        QCOMPARE(preview.actPageSeparator->isVisible(), shown);
        if (shown)
            QCOMPARE(preview.lblPage->text().trimmed(), u"Сторінка 1 з 3"_s);
    }

    // The preview was 900 x 1000 on any screen: on 1024 x 768 its toolbar with the print and
    // export commands lay above or below the screen.
    void theWindowFitsTheScreenWithItsToolbar() {
        ReportPreview preview(sampleReport(1));
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        const QRect available = preview.screen()->availableGeometry();
        // The whole frame, title bar included, must lie in the screen's available area. If it does
        // not, the failure message gives both rectangles.
        QVERIFY2(available.contains(preview.frameGeometry()),
                 qPrintable(u"%1 on %2"_s.arg(QDebug::toString(preview.frameGeometry()),
                                              QDebug::toString(available))));
        auto* toolbar = preview.findChild<QToolBar*>(u"tbPreview"_s);
        QVERIFY(toolbar && toolbar->isVisible());
        const QRect bar(toolbar->mapToGlobal(QPoint(0, 0)), toolbar->size());
        QVERIFY(available.contains(bar));
        // The page view keeps more than half the window's height.
        QVERIFY(preview.previewWidget->height() > preview.height() / 2);
    }

    void fittedGeometry_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("client");
        // Frame margins 8, 32, 8, 8: the room is the available area less them.
        QTest::newRow("1024 x 768") << QRect(0, 0, 1024, 768) << QRect(62, 32, 900, 728);
        QTest::newRow("1920 x 1080, task bar below")
            << QRect(0, 0, 1920, 1040) << QRect(510, 32, 900, 1000);
        // The room is 1264 x 944 from (1032, 72); the 900-wide client is centred at x = 1032 + 182
        // = 1214.
        QTest::newRow("second screen, task bar above")
            << QRect(1024, 40, 1280, 984) << QRect(1214, 72, 900, 944);
        // Narrower than 900 and lower than 1000, so the client takes the whole room.
        QTest::newRow("800 x 600") << QRect(0, 0, 800, 600) << QRect(8, 32, 784, 560);
    }
    void fittedGeometry() {
        QFETCH(QRect, available);
        QFETCH(QRect, client);
        QCOMPARE(ReportPreview::fittedGeometry(available, QMargins(8, 32, 8, 8)), client);
    }

    // An installed program run by a user without ~/Documents proposed a path in that missing
    // folder, which the dialog refused on Enter.
    void theSaveDialogStartsInAFolderThatExists_data() {
        QTest::addColumn<QString>("program"); // the program's folder: writable, read-only, gone
        QTest::addColumn<bool>("documentsExist");
        QTest::addColumn<QString>("expected"); // program, documents or home
        QTest::newRow("program folder writable") << u"writable"_s << true << u"program"_s;
        QTest::newRow("program folder gone") << u"gone"_s << true << u"documents"_s;
        QTest::newRow("program folder gone, no documents folder")
            << u"gone"_s << false << u"home"_s;
        QTest::newRow("program folder read-only") << u"read-only"_s << true << u"documents"_s;
        QTest::newRow("program folder read-only, no documents folder")
            << u"read-only"_s << false << u"home"_s;
    }
    // Each case builds a temporary home, an optional Documents folder and a program folder that is
    // writable, read-only or absent. The expected start folder is the program folder when it
    // exists and is writable, otherwise Documents when it exists, otherwise home.
    void theSaveDialogStartsInAFolderThatExists() {
        QFETCH(QString, program);
        QFETCH(bool, documentsExist);
        QFETCH(QString, expected);
        QTemporaryDir root;
        const QHash<QString, QString> folders = {
            {u"program"_s, root.filePath(u"program"_s)},
            {u"documents"_s, root.filePath(u"home/Documents"_s)},
            {u"home"_s, root.filePath(u"home"_s)}};
        QVERIFY(QDir().mkpath(folders[u"home"_s]));
        if (documentsExist)
            QVERIFY(QDir().mkpath(folders[u"documents"_s]));
        if (program != u"gone")
            QVERIFY(QDir().mkpath(folders[u"program"_s]));
        // Restores owner permissions when the test ends, so the temporary folder can be removed
        // even after a failed check.
        const auto writable = qScopeGuard([&] {
            QFile::setPermissions(folders[u"program"_s],
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        if (program == u"read-only") {
            QVERIFY(
                QFile::setPermissions(folders[u"program"_s], QFile::ReadOwner | QFile::ExeOwner));
            // If the current user can still write into the folder, the read-only case cannot be
            // set up.
            if (QFileInfo(folders[u"program"_s]).isWritable())
                QSKIP("this user writes into read-only folders");
        }
        QCOMPARE(PdfSaveDialog::startFolder(folders[u"program"_s], folders[u"documents"_s],
                                            folders[u"home"_s]),
                 folders[expected]);
    }

    // The same through the user's environment: a home without a Documents folder.
    void withoutADocumentsFolderTheDialogStartsAtHome() {
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        // HOME and XDG_CONFIG_HOME are both pointed at the temporary home, so the Documents
        // location is worked out from it and not from the user's own settings.
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(u".config"_s)));
        // Puts back both variables, unsetting XDG_CONFIG_HOME when it was not set before.
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", oldHome);
            if (oldConfig.isNull())
                qunsetenv("XDG_CONFIG_HOME");
            else
                qputenv("XDG_CONFIG_HOME", oldConfig);
        });
        QCOMPARE(PdfSaveDialog::startFolder(), home.path()); // no data module: no program folder
        QVERIFY(QDir(home.path()).mkdir(u"Documents"_s));
        QCOMPARE(PdfSaveDialog::startFolder(), home.filePath(u"Documents"_s));
    }

    void pagesCanBeTurnedInALongerReport() {
        ReportPreview preview(sampleReport(3));
        QCOMPARE(preview.previewWidget->pageCount(), 3);
        QVERIFY(preview.actNextPage->isVisible());
        // On the first page the prior-page command is disabled.
        QVERIFY(!preview.actPriorPage->isEnabled());
        // Two turns go from page 1 to page 3 of 3, where next-page is disabled.
        preview.actNextPage->trigger();
        preview.actNextPage->trigger();
        QCOMPARE(preview.previewWidget->currentPage(), 3);
        QVERIFY(!preview.actNextPage->isEnabled());
        QCOMPARE(preview.lblPage->text().trimmed(), u"Сторінка 3 з 3"_s);
    }

    // Every command of the toolbar by keyboard: print and export by their keys, each button by
    // Tab (it shows the focus) and Enter. The buttons took no focus.
    void keysReachEveryCommand_data() {
        QTest::addColumn<QString>("keys"); // "Ctrl+P", "Ctrl+S" or "Tab to <action>"
        QTest::addColumn<int>("pages");    // on the page shown after the keys
        QTest::addColumn<bool>("printed");
        QTest::addColumn<bool>("exported");
        QTest::newRow("Ctrl+P") << u"Ctrl+P"_s << 1 << true << false;
        QTest::newRow("Ctrl+S") << u"Ctrl+S"_s << 1 << false << true;
        QTest::newRow("Tab to print") << u"Tab to actPrint"_s << 1 << true << false;
        QTest::newRow("Tab to export") << u"Tab to actExportPdf"_s << 1 << false << true;
        QTest::newRow("Tab to the next page") << u"Tab to actNextPage"_s << 2 << false << false;
    }
    void keysReachEveryCommand() {
        QFETCH(QString, keys);
        QFETCH(int, pages);
        QFETCH(bool, printed);
        QFETCH(bool, exported);
        bool asked = false;
        // The chooser only notes that the save dialog was asked; returning an empty path acts as a
        // cancel, so nothing is written.
        PdfSaveDialog::setTestChooser([&](const QString&) {
            asked = true;
            return QString();
        });
        // Removed first, so that the file's presence afterwards shows this row printed.
        QFile::remove(dir.filePath(u"Office.pdf"_s));
        ReportPreview preview(sampleReport(2));
        preview.show();
        QVERIFY(QTest::qWaitForWindowActive(&preview));
        // Ctrl+P and Ctrl+S go to whichever widget has focus in the window.
        if (keys == u"Ctrl+P" || keys == u"Ctrl+S") {
            QTest::keyClick(QApplication::focusWidget(), keys == u"Ctrl+P" ? Qt::Key_P : Qt::Key_S,
                            Qt::ControlModifier);
        } else {
            // The action's name is the third word of the row's keys: "Tab to actPrint" gives
            // "actPrint".
            auto* action = preview.findChild<QAction*>(keys.section(u' ', 2));
            QVERIFY(action);
            QWidget* button = preview.findChild<QToolBar*>()->widgetForAction(action);
            // Presses Tab at most ten times until the action's toolbar button has focus. If the
            // button never receives focus, the comparison below fails.
            for (int tab = 0; tab < 10 && QApplication::focusWidget() != button; ++tab)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), button);
            QTest::keyClick(button, Qt::Key_Return);
        }
        QCOMPARE(QFile::exists(dir.filePath(u"Office.pdf"_s)), printed);
        QCOMPARE(asked, exported);
        // Only the next-page row leaves the preview on page 2; every other row stays on page 1.
        QCOMPARE(preview.previewWidget->currentPage(), pages);
    }

    void printIsDisabledAndSaysWhyWithoutAPrinter() {
        // A second TestPrinters with no printers is alive for this test, so the preview finds no
        // printer.
        const TestPrinters none({});
        ReportPreview preview(sampleReport(1));
        QVERIFY(!preview.actPrint->isEnabled());
        QVERIFY(preview.actPrint->toolTip().contains(u"не встановлено жодного принтера"_s));
        // Export does not depend on a printer.
        QVERIFY(preview.actExportPdf->isEnabled());
    }

    void printingSendsEveryPageToTheDefaultPrinter() {
        ReportPreview preview(sampleReport(2));
        preview.actPrint->trigger();
        QVERIFY(messages.isEmpty());
        // The default printer "Office" receives both pages on A4.
        QCOMPARE(pdfInfo(dir.filePath(u"Office.pdf"_s), u"Pages"_s), u"2"_s);
        QVERIFY(pdfInfo(dir.filePath(u"Office.pdf"_s), u"Page size"_s).endsWith(u"(A4)"_s));
        QVERIFY(!QFile::exists(dir.filePath(u"Kitchen.pdf"_s)));
    }

    // A printer that could not start the job printed nothing and said nothing.
    void aPrinterThatCannotStartSaysWhichAndWhy() {
        const QString offline = dir.filePath(u"offline"_s);
        // A printer whose output goes to a folder path that does not exist, so the job cannot
        // start.
        const TestPrinters stuck({u"Kitchen laser"_s}, offline);
        ReportPreview preview(sampleReport(1));
        QVERIFY(preview.actPrint->isEnabled());
        preview.actPrint->trigger();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].second, int(TfrmDoalog::mtError));
        // The message names the printer in «» quotes and puts the reason on a new line after "\r".
        QCOMPARE(messages[0].first,
                 u"Не вдалося надрукувати документ на принтері «Kitchen laser»:\r"
                 u"принтер не прийняв завдання."_s);
        // A failed job creates nothing at that path.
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
        // The chooser answers with an empty path, so the export is cancelled and returns false
        // once the proposed path has been captured. A null parent is accepted.
        QVERIFY(!ReportExporter::exportPdf(nullptr, sampleReport(1, tag)));
        QCOMPARE(QFileInfo(proposed).fileName(), name);
    }

    void cancellingWritesAndOpensNothing() {
        PdfSaveDialog::setTestChooser([](const QString&) { return QString(); });
        const QStringList before = QDir(dir.path()).entryList(QDir::Files);
        QVERIFY(!ReportExporter::exportPdf(nullptr, sampleReport(1)));
        // The printer's folder, where the tests write files, lists the same files as before.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), before);
        QVERIFY(opened.isEmpty());
        QVERIFY(messages.isEmpty());
    }

    void exportReplacesTheFileProtectsItAndOpensIt() {
        const QString path = dir.filePath(u"Картка.pdf"_s);
        // A file that is not a PDF sits at the target path, and the export must replace it.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("older");
        old.close();
        PdfSaveDialog::setTestChooser([&](const QString&) { return path; });
        QVERIFY(ReportExporter::exportPdf(nullptr, sampleReport(1)));
        QCOMPARE(pdfInfo(path, u"Pages"_s), u"1"_s);
        // pdfinfo's encryption line shows printing allowed and copying refused.
        QVERIFY(pdfInfo(path, u"Encrypted"_s).startsWith(u"yes (print:yes copy:no"_s));
        QCOMPARE(opened, QStringList{path});
        QVERIFY(messages.isEmpty());
    }

    void withoutAViewerTheSavedFileIsNamed() {
        viewerWorks = false;
        const QString path = dir.filePath(u"Опис.pdf"_s);
        PdfSaveDialog::setTestChooser([&](const QString&) { return path; });
        // The export still succeeds when the viewer fails. The one information message gives the
        // saved path in native separators.
        QVERIFY(ReportExporter::exportPdf(nullptr, sampleReport(1, 1)));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].second, int(TfrmDoalog::mtInformation));
        QVERIFY(messages[0].first.contains(QDir::toNativeSeparators(path)));
    }

    // Saving onto a folder's path showed the system's English text ("Is a directory").
    void aFolderInPlaceOfTheFileIsNamedInUkrainian() {
        // A folder created under the name chosen for the file.
        const QString path = dir.filePath(u"Картка.pdf"_s + u"-папка"_s);
        QVERIFY(QDir(dir.path()).mkdir(QFileInfo(path).fileName()));
        PdfSaveDialog::setTestChooser([&](const QString&) { return path; });
        QVERIFY(!ReportExporter::exportPdf(nullptr, sampleReport(1)));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(
            messages[0].first,
            u"Не вдалося зберегти файл «%1»:\rза цим шляхом розташована папка, а не файл."_s.arg(
                path));
        // The folder is left as it was and nothing is opened.
        QVERIFY(QFileInfo(path).isDir());
        QVERIFY(opened.isEmpty());
    }

    // A path in a folder that does not exist was taken for a cancel: nothing written, nothing
    // said.
    void aFolderThatDoesNotExistIsNamedWithTheReason() {
        // The file's folder "gone" does not exist.
        const QString path = dir.filePath(u"gone/Картка.pdf"_s);
        PdfSaveDialog::setTestChooser([&](const QString&) { return path; });
        QVERIFY(!ReportExporter::exportPdf(nullptr, sampleReport(1)));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].second, int(TfrmDoalog::mtError));
        QCOMPARE(messages[0].first,
                 u"Не вдалося зберегти файл «%1»:\rтакої папки не існує."_s.arg(path));
        // The export does not create the missing folder.
        QVERIFY(!QFileInfo::exists(dir.filePath(u"gone"_s)));
        QVERIFY(opened.isEmpty());
    }
};

QTEST_MAIN(ReportPreviewTest)
#include "report_preview_test.moc"
