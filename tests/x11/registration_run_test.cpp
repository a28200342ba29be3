#include "app/program.h"
#include "common/document_tools.h"
#include "common/test_printers.h"
#include "data/tdm.h"
#include "pickers/frm_address.h"
#include "pickers/frm_school.h"
#include "platform/clock.h"
#include "platform/file_viewer.h"
#include "toolkit/grid_view.h"
#include "toolkit/tree_list.h"
#include "wizard/frm_main.h"
#include "wizard/step210_page.h"
#include "wizard/step300_page.h"
#include "wizard/step_page.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

// A whole registration in the real program, by keyboard only: the program's own start-up and
// run on a display of its own, with the date, the printers and the file viewer substituted,
// then the produced documents read back by independent tools.
namespace {

// How long a window may take to become active on a loaded machine.
constexpr int ActiveCeilingMs = 30000;

const QString Graduate = u"{C09372A6-03E6-5839-AD40-6A4A7A8AF13C}"_s;    // гімназія № 8
const QString OtherSchool = u"{71533755-1E4F-5EE3-ABCD-F56F3E5B69FE}"_s; // гімназія № 2

// The EAN-13 values a reader decodes from a 600 dpi image of a PDF's page, or of a part of
// it (x, y, width, height in pixels), sorted. The reader reports a value printed twice once.
QStringList symbolsOf(const QString& pdf, const QStringList& crop = {}) {
    const QString png = pdf + u".symbols"_s;
    toolOutput(u"pdftoppm"_s, QStringList{u"-r"_s, u"600"_s, u"-png"_s, u"-singlefile"_s} + crop +
                                  QStringList{pdf, png});
    QStringList decoded = toolOutput(u"zbarimg"_s, {u"-q"_s, u"--raw"_s, png + u".png"_s})
                              .split(u'\n', Qt::SkipEmptyParts);
    decoded.sort();
    return decoded;
}

// The card's symbols: the five values on the page, and the registration number's second,
// upright symbol alone in the strip right of 170 mm.
void checkCardSymbols(const QString& pdf, const QStringList& composed) {
    QCOMPARE(composed.size(), 5);
    QCOMPARE(symbolsOf(pdf), composed);
    const QStringList strip = {u"-x"_s, u"4016"_s, u"-y"_s, u"0"_s,
                               u"-W"_s, u"945"_s,  u"-H"_s, u"7016"_s};
    QCOMPARE(symbolsOf(pdf, strip), composed.filter(QRegularExpression(u"^12"_s)));
}

// The five symbol values the print run composed, without the quotes the report variables
// carry, sorted.
QStringList composedSymbols() {
    QStringList values;
    for (const QString& name :
         {u"BarCode12"_s, u"BarCode13"_s, u"BarCode15"_s, u"BarCode17"_s, u"BarCode19"_s})
        values << DM->reportVariables.value(name).remove(u'\'');
    values.sort();
    return values;
}

// Sends a key to whatever has the keyboard focus, as the keyboard would.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    QVERIFY2(target, "no window has the keyboard");
    QTest::keyClick(target, key, modifiers);
}

// Types the text into whatever has the keyboard focus, key by key (QTest types only ASCII).
void type(const QString& text) {
    for (const QChar c : text) {
        QWidget* target = QApplication::focusWidget();
        QVERIFY(target);
        const int code = c.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

// Tabs through the window until the widget has the focus; false when it never gets it.
bool tabTo(QWidget* widget) {
    // The window is activated again after a modal one closed, as a window manager would.
    QWidget* window = widget->window();
    if (!window->isActiveWindow()) {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window, ActiveCeilingMs))
            return false;
    }
    // Activation reaches the window before the focus does: the window's focus widget gets it
    // on the activation event, which may still be queued.
    if (!QTest::qWaitFor(
            [window] {
                QWidget* focus = QApplication::focusWidget();
                return focus && focus->window() == window;
            },
            ActiveCeilingMs))
        return false;
    for (int i = 0; i < 80 && QApplication::focusWidget() != widget; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return false;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return QApplication::focusWidget() == widget;
}

// Works the modal windows the program opens while a key press of the test is being handled,
// in the order the test expects them: each expected window, known by its object name, is
// worked by keys once it is the active modal window. A window nobody expected is recorded and
// closed, so that a failure never leaves the run waiting.
class ModalKeys : public QObject {
public:
    using Work = std::function<void(QWidget* window)>;

    ModalKeys() {
        connect(&fTimer, &QTimer::timeout, this, &ModalKeys::look);
        fTimer.start(20);
    }
    void expect(const QString& name, Work work) { fSteps.append({name, std::move(work)}); }
    bool allWorked() const { return fSteps.isEmpty(); }

    QStringList unexpected; // object names (and texts) of windows nobody expected
    QStringList questions;  // texts of the message dialogs, in order

private:
    struct Step {
        QString name;
        Work work;
    };

    static QString textOf(QWidget* window) {
        const auto* caption = window->findChild<QLabel*>(u"lbCaption"_s);
        return caption ? caption->text() : QString();
    }

    void look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || fSeen.contains(modal) ||
            modal->objectName() == u"ExportProgress") // a notice that closes by itself
            return;
        fSeen.removeAll(nullptr);
        fSeen.append(modal);
        if (modal->objectName() == u"frmDoalog")
            questions << textOf(modal);
        QPointer<QWidget> window(modal);
        if (fSteps.isEmpty() || fSteps.first().name != modal->objectName()) {
            unexpected << modal->objectName() + u": "_s + textOf(modal);
            QTimer::singleShot(0, this, [window] {
                if (auto* picker = qobject_cast<PickerDialog*>(window.data()))
                    picker->btnCancel->click(); // a picker refuses to be closed otherwise
                else if (auto* dialog = qobject_cast<QDialog*>(window.data()))
                    dialog->reject();
            });
            return;
        }
        // The work runs from the event loop, not from this tick: it may open the next window.
        QTimer::singleShot(0, this, [window, work = fSteps.takeFirst().work] {
            if (!window)
                return;
            window->activateWindow();
            const QString name = window->objectName();
            if (!QTest::qWaitForWindowActive(window, ActiveCeilingMs))
                qWarning("%s did not become active", qPrintable(name));
            if (window) // worked also when inactive: the failed checks then say where
                work(window);
        });
    }

    QTimer fTimer;
    QList<Step> fSteps;
    QList<QPointer<QWidget>> fSeen;
};

void key(QWidget* window, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == window ? focus : window, k, modifiers);
}

// Preview: save as PDF (the save dialog comes up), then close.
const ModalKeys::Work exportAndClose = [](QWidget* preview) {
    key(preview, Qt::Key_S, Qt::ControlModifier);
    key(preview, Qt::Key_Escape);
};
// Preview: print on the default printer, then close.
const ModalKeys::Work printAndClose = [](QWidget* preview) {
    key(preview, Qt::Key_P, Qt::ControlModifier);
    key(preview, Qt::Key_Escape);
};
// Save dialog: keep the proposed name.
const ModalKeys::Work acceptName = [](QWidget* dialog) { key(dialog, Qt::Key_Return); };
// Question: "Так" is reached by Tab and answers Enter; Escape answers "Ні".
const ModalKeys::Work answerYes = [](QWidget* dialog) {
    auto* yes = dialog->findChild<QPushButton*>(u"bYes"_s);
    if (tabTo(yes))
        key(dialog, Qt::Key_Return);
};
const ModalKeys::Work answerNo = [](QWidget* dialog) { key(dialog, Qt::Key_Escape); };

// Works a picker by keys; when that leaves it open (a failed check has been recorded), it is
// cancelled so that the run goes on.
ModalKeys::Work closingPicker(std::function<void(PickerDialog&)> keys) {
    return [keys](QWidget* window) {
        auto& picker = static_cast<PickerDialog&>(*window);
        keys(picker);
        if (picker.isVisible()) {
            QTest::qFail("the picker is still open", __FILE__, __LINE__);
            picker.btnCancel->click();
        }
    };
}

// Territory picker: the unit found by typing its name in the tree, then "Обрати".
ModalKeys::Work pickTerritory(const QString& unit) {
    return closingPicker([unit](PickerDialog& window) {
        auto& picker = static_cast<TfrmAddress&>(window);
        QVERIFY(tabTo(picker.tlKOATUU));
        type(unit);
        QVERIFY(tabTo(picker.btnOk));
        key(&picker, Qt::Key_Space);
    });
}

// School picker: the place found by typing in the tree (none: the place it opened on), the
// institution by typing in the list, then "Обрати".
ModalKeys::Work pickSchool(const QString& place, const QString& school) {
    return closingPicker([place, school](PickerDialog& window) {
        auto& picker = static_cast<TfrmSchool&>(window);
        if (!place.isEmpty()) {
            QVERIFY(tabTo(picker.tlKOATUU));
            type(place);
        }
        QVERIFY(tabTo(picker.viewSchools));
        type(school);
        QVERIFY2(tabTo(picker.btnOk), qPrintable(QApplication::focusWidget()->objectName()));
        key(&picker, Qt::Key_Space);
    });
}

} // namespace

class RegistrationRunTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void fromStartToFinishByKeyboard();

private:
    void drive();
    void drivePages();
    int step() const { return StepPage::StepPageTag(frmMain->pcSteps->currentWidget()); }
    void forward();
    void back();
    void fillStep200(const ModalKeys::Work& picking);
    void fillStep210();
    void tickSubjects();
    void printRefused();
    void printConfirmed();
    void keep(const QString& name, const QString& pdf = {});

    QTemporaryDir fOut;
    ModalKeys* fModals = nullptr;
    QStringList fOpened; // files handed to the viewer
    QString fRegNumRefused, fRegNumPrinted;
    QStringList fSymbolsRefused, fSymbolsPrinted;
    QString fSheet310;
};

void RegistrationRunTest::initTestCase() {
    QVERIFY(fOut.isValid());
    // The save dialog is the toolkit's own on every desktop, so keys reach it the same way.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void RegistrationRunTest::fromStartToFinishByKeyboard() {
    const Clock::FixedToday today(QDate(2012, 2, 15));
    const QString printed = fOut.filePath(u"printer"_s);
    QVERIFY(QDir().mkpath(printed));
    const TestPrinters printers({u"Office laser"_s}, printed);
    const FileViewer::TestOpener viewer([this](const QString& path) {
        fOpened << path;
        return true;
    });
    // The run starts once the program shows its main window; whatever happens, the window
    // is closed at the end so that the program returns.
    QTimer waitForWindow;
    connect(&waitForWindow, &QTimer::timeout, this, [&] {
        if (!frmMain || !frmMain->isVisible())
            return;
        waitForWindow.stop();
        drive();
        if (frmMain) {
            DM->CardPending = false;
            frmMain->close();
        }
    });
    waitForWindow.start(50);
    QCOMPARE(RunProgram(), 0);
    QVERIFY(!frmMain);
    if (QTest::currentTestFailed())
        return;

    // The refused run's card: its number and symbols are those composed for the first school.
    const QString refused = fOut.filePath(u"Картка-1.pdf"_s);
    QVERIFY(QFile::exists(refused));
    QVERIFY(pdfText(refused).contains(u"Реєстраційна картка № "_s + fRegNumRefused));
    checkCardSymbols(refused, fSymbolsRefused);

    // The printed set: card and sheet saved and protected, the instruction on the printer.
    const QString card = fOut.filePath(u"Картка.pdf"_s);
    const QString sheet = fOut.filePath(u"Опис.pdf"_s);
    for (const QString& pdf : {card, sheet}) {
        QVERIFY2(fOpened.contains(pdf), qPrintable(fOpened.join(u", ")));
        QVERIFY(toolOutput(u"qpdf"_s, {u"--show-encryption"_s, pdf}).contains(u"R = 6"_s));
    }
    const QString cardText = pdfText(card);
    QVERIFY(cardText.contains(u"Реєстраційна картка № "_s + fRegNumPrinted));
    QVERIFY(cardText.contains(u"Сімферопольська гуманітарна гімназія № 2"_s));
    QVERIFY(cardText.contains(u"Математика"_s));
    checkCardSymbols(card, fSymbolsPrinted);
    QVERIFY(pdfText(sheet).contains(u"Заява-реєстраційна картка № "_s + fRegNumPrinted));
    QVERIFY(pdfText(printed + u"/Office laser.pdf"_s).contains(u"Інструкція"_s));
    for (const QString& pdf : {card, sheet, printed + u"/Office laser.pdf"_s})
        keep(QFileInfo(pdf).fileName(), pdf);
    QVERIFY(fSheet310.contains(u"Заява-реєстраційна картка № "_s + fRegNumPrinted));

    // Another institution renews the number.
    QVERIFY(fRegNumPrinted != fRegNumRefused);
    // Each card's symbols carry its own number and its own institution's number.
    const auto carries = [](const QStringList& symbols, const QString& start) {
        return symbols.filter(QRegularExpression(u"^"_s + start)).size() == 1;
    };
    QVERIFY(carries(fSymbolsRefused, u"12"_s + fRegNumRefused));
    QVERIFY(carries(fSymbolsRefused, u"1579247"_s));
    QVERIFY(carries(fSymbolsPrinted, u"12"_s + fRegNumPrinted));
    QVERIFY(carries(fSymbolsPrinted, u"1580378"_s));
}

// With ORMIS_RUN_PICTURES naming a folder, the run keeps pictures of its printing steps and
// its documents there, for a person to look at.
void RegistrationRunTest::keep(const QString& name, const QString& pdf) {
    const QDir folder(qEnvironmentVariable("ORMIS_RUN_PICTURES"));
    if (folder.path() == u".")
        return;
    if (pdf.isEmpty())
        frmMain->grab().save(folder.filePath(name + u".png"_s));
    else
        QFile::copy(pdf, folder.filePath(name));
}

void RegistrationRunTest::drive() {
    ModalKeys modals;
    fModals = &modals;
    drivePages();
    fModals = nullptr;
    QVERIFY2(modals.unexpected.isEmpty(), qPrintable(modals.unexpected.join(u"; ")));
}

void RegistrationRunTest::forward() {
    const int from = step();
    QVERIFY2(frmMain->btnForward->isEnabled(), qPrintable(QString::number(from)));
    QVERIFY(tabTo(frmMain->btnForward));
    press(Qt::Key_Space);
    QVERIFY(step() != from);
}

void RegistrationRunTest::back() {
    QVERIFY(tabTo(frmMain->btnRewind));
    press(Qt::Key_Space);
}

// Stand-in for the page's editors, which are still being built: the values step 200 writes
// into the applicant record, the institution chosen in the school picker the page opens
// (worked by keys), and "Далі" enabled as the page's rule will.
void RegistrationRunTest::fillStep200(const ModalKeys::Work& picking) {
    TMemTable& student = *DM->mdStudent;
    const QVariantMap values = {{u"BirthDay"_s, QDate(1994, 5, 15)},
                                {u"DocType"_s, 1},
                                {u"RegType"_s, 101},
                                {u"Phones"_s, u"0501234567"_s}};
    for (auto it = values.begin(); it != values.end(); ++it)
        student.setFieldValue(it.key(), it.value());
    fModals->expect(u"frmSchool"_s, picking);
    student.setFieldValue(u"SCID", TfrmSchool::GetSchool(student.fieldValue(u"SCID"), u"01"_s));
    QVERIFY(fModals->allWorked());
    frmMain->btnForward->setEnabled(true);
}

// Stand-in for the page's editors, which are still being built: the territorial unit chosen
// in the territory picker the page opens (worked by keys), the rest of the address and the
// two answers "Ні"; the regional centre is positioned by the page's own address check.
void RegistrationRunTest::fillStep210() {
    TMemTable& student = *DM->mdStudent;
    if (student.fieldIsNull(u"TerPlace")) {
        fModals->expect(u"frmAddress"_s, pickTerritory(u"Залізничний р"_s));
        student.setFieldValue(u"TerPlace", TfrmAddress::GetAddress(QVariant(), u"01"_s));
        QVERIFY(fModals->allWorked());
        QCOMPARE(student.fieldText(u"TerPlace"), u"0110136300"_s);
    }
    const QVariantMap values = {
        {u"PostIndex"_s, u"95000"_s}, {u"StreetType"_s, 1},   {u"StreetName"_s, u"Садова"_s},
        {u"HouseNum"_s, u"12"_s},     {u"FlatNum"_s, u"5"_s}, {u"Umovi"_s, 0},
        {u"Translate"_s, 0}};
    for (auto it = values.begin(); it != values.end(); ++it)
        student.setFieldValue(it.key(), it.value());
    QVERIFY(frmMain->tsStep210->ValidPlaceAddress());
    QVERIFY(DM->mdUmovi->locate(u"UMID", 0));
    frmMain->btnForward->setEnabled(true);
}

// Step 230 by keys: the first subject box has the focus; Space ticks it, Tab reaches the next.
void RegistrationRunTest::tickSubjects() {
    auto* ukrainian = frmMain->findChild<QWidget*>(u"Step230cbx01"_s);
    auto* maths = frmMain->findChild<QWidget*>(u"Step230cbx03"_s);
    QVERIFY(ukrainian && maths);
    QVERIFY(tabTo(ukrainian));
    press(Qt::Key_Space);
    QVERIFY(tabTo(maths));
    press(Qt::Key_Space);
}

void RegistrationRunTest::drivePages() {
    frmMain->activateWindow(); // there is no window manager to do it
    QVERIFY(QTest::qWaitForWindowActive(frmMain, ActiveCeilingMs));
    DM->SVDInitialDir = fOut.path();
    QCOMPARE(step(), 100);
    QTRY_COMPARE(QApplication::focusWidget(), frmMain->btnStart);
    press(Qt::Key_Space);
    for (const int expected : {110, 120}) {
        QCOMPARE(step(), expected);
        QTRY_COMPARE(QApplication::focusWidget(), frmMain->btnForward);
        press(Qt::Key_Space);
    }
    QCOMPARE(step(), 200);
    fillStep200(pickSchool(u"Залізничний р"_s, u"Сімферопольська гімназія № 8"_s));
    QCOMPARE(DM->mdStudent->fieldText(u"SCID"), Graduate);
    QVERIFY(!QTest::currentTestFailed());
    forward();
    QCOMPARE(step(), 210);
    fillStep210();
    QVERIFY(!QTest::currentTestFailed());
    forward();
    QCOMPARE(step(), 230);
    tickSubjects();
    QVERIFY(!QTest::currentTestFailed());
    forward();
    QCOMPARE(step(), 300);
    printRefused();
    QVERIFY(!QTest::currentTestFailed());

    // Back to step 200 for another institution, and forward again to print.
    for (int i = 0; i < 3; ++i)
        back();
    QCOMPARE(step(), 200);
    fillStep200(pickSchool({}, u"Сімферопольська гу"_s));
    QCOMPARE(DM->mdStudent->fieldText(u"SCID"), OtherSchool);
    forward();
    fillStep210();
    forward();
    forward();
    QCOMPARE(step(), 300);
    QVERIFY(!frmMain->btnForward->isEnabled());
    keep(u"step300"_s);
    printConfirmed();
    QVERIFY(!QTest::currentTestFailed());

    forward();
    QCOMPARE(step(), 310);
    fSheet310 = frmMain->Step310reSheet->toPlainText();
    keep(u"step310"_s);
    forward();
    QCOMPARE(step(), 900);
    QVERIFY(tabTo(frmMain->btnFinish));
    press(Qt::Key_Space); // closes the window without a question: the program ends
}

// The card is saved, then refused at the first question: nothing else is shown.
void RegistrationRunTest::printRefused() {
    QTRY_COMPARE(QApplication::focusWidget(), frmMain->tsStep300->Step300btnPrintCard);
    fModals->expect(u"ReportPreview"_s, exportAndClose);
    fModals->expect(u"SVD"_s, acceptName);
    fModals->expect(u"frmDoalog"_s, answerNo);
    press(Qt::Key_Space);
    QVERIFY(fModals->allWorked());
    QCOMPARE(fModals->questions, QStringList{u"Заява-реєстраційна картка роздрукована?"_s});
    QVERIFY(!frmMain->btnForward->isEnabled());
    fRegNumRefused = DM->mdStudent->fieldText(u"RegNum");
    fSymbolsRefused = composedSymbols();
    QVERIFY(QFile::rename(fOut.filePath(u"Картка.pdf"_s), fOut.filePath(u"Картка-1.pdf"_s)));
}

// Card saved, instruction printed, sheet saved, each confirmed: "Далі" opens.
void RegistrationRunTest::printConfirmed() {
    fModals->questions.clear();
    QVERIFY(tabTo(frmMain->tsStep300->Step300btnPrintCard));
    fModals->expect(u"ReportPreview"_s, exportAndClose);
    fModals->expect(u"SVD"_s, acceptName);
    fModals->expect(u"frmDoalog"_s, answerYes);
    fModals->expect(u"ReportPreview"_s, printAndClose);
    fModals->expect(u"frmDoalog"_s, answerYes);
    fModals->expect(u"ReportPreview"_s, exportAndClose);
    fModals->expect(u"SVD"_s, acceptName);
    fModals->expect(u"frmDoalog"_s, answerYes);
    press(Qt::Key_Space);
    QVERIFY(fModals->allWorked());
    QCOMPARE(fModals->questions,
             QStringList({u"Заява-реєстраційна картка роздрукована?"_s,
                          u"Інструкція щодо заповнення заяви-реєстраційної картки роздрукована?"_s,
                          u"Контрольно-інформаційний лист роздруковано?"_s}));
    QVERIFY(frmMain->btnForward->isEnabled());
    fRegNumPrinted = DM->mdStudent->fieldText(u"RegNum");
    fSymbolsPrinted = composedSymbols();
}

QTEST_MAIN(RegistrationRunTest)
#include "registration_run_test.moc"
