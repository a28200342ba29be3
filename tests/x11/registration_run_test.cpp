#include "app/program.h"
#include "common/document_tools.h"
#include "common/test_printers.h"
#include "data/tdm.h"
#include "pickers/frm_address.h"
#include "pickers/frm_school.h"
#include "platform/clock.h"
#include "platform/file_viewer.h"
#include "support/x11_keys.h"
#include "toolkit/grid_lookup_combo.h"
#include "toolkit/grid_view.h"
#include "toolkit/lookup_combo.h"
#include "toolkit/mask_edit.h"
#include "toolkit/tag_check_box.h"
#include "toolkit/tag_radio_button.h"
#include "toolkit/tree_list.h"
#include "toolkit/typed_date_edit.h"
#include "wizard/frm_main.h"
#include "wizard/step200_page.h"
#include "wizard/step210_page.h"
#include "wizard/step230_page.h"
#include "wizard/step300_page.h"
#include "wizard/step_page.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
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
#include <xcb/xcb.h>

using namespace Qt::StringLiterals;

// A whole registration in the real program, by keys alone: the program's own start-up and run
// on a display of its own, with the date, the printers and the file viewer substituted; every
// key reaches it through the X server as a keyboard sends it (Shift before a capital, the
// layout switch), every value is typed into the page's own editors, and the produced documents
// are read back by independent tools against values the test writes out itself.
namespace {

// How long a window, a focus or a widget state may take on a loaded machine. Every wait ends
// as soon as what it waits for has happened.
constexpr int CeilingMs = 60000;

const QString Graduate = u"{C09372A6-03E6-5839-AD40-6A4A7A8AF13C}"_s;    // гімназія № 8
const QString OtherSchool = u"{71533755-1E4F-5EE3-ABCD-F56F3E5B69FE}"_s; // гімназія № 2
const QString Territory = u"0110136300"_s; // Залізничний район міста, м.Сімферополь

// What the applicant types, and how the documents must print it.
const QString Phones = u"0501234567;0652123456"_s;
const QString TerAddress = u"Залізничний район міста, м.Сімферополь, Автономна Республіка Крим"_s;
// The street's apostrophe as the Ukrainian layout gives it with Shift (U+02BC).
const QString Street = u"Памʼяті Героїв"_s;
const QString FullAddress =
    u"вул. "_s + Street + u", буд.12А, кв.5, "_s + TerAddress + u", 95000"_s;
const QString PassportTranslation =
    u"Переклад паспорта державною мовою, засвідчений в установленому законодавством порядку"_s;

// The EAN-13 value of twelve digits: weights 1 and 3 from the left, the check digit making the
// weighted sum a multiple of ten.
QString ean13(const QString& twelve) {
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += twelve.at(i).digitValue() * (i % 2 ? 3 : 1);
    return twelve + QString::number((10 - sum % 10) % 10);
}

// The five values a card for this applicant carries: its number, the territory, the
// institution's number with the birth date 15.05.1994 as a day number (34469), passport /
// school leaver / special conditions / street type 1 / post index, and Ukrainian (code 01)
// with mathematics translated into Polish (code 16). Sorted, as the reader reports them.
QStringList cardSymbols(const QString& regNum, const QString& institution) {
    QStringList values = {ean13(u"12"_s + regNum), u"1301101363001"_s,
                          ean13(u"15"_s + institution + u"34469"_s), ean13(u"171190195000"_s),
                          ean13(u"190116000000"_s)};
    values.sort();
    return values;
}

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
void checkCardSymbols(const QString& pdf, const QStringList& expected) {
    QCOMPARE(expected.size(), 5);
    QCOMPARE(symbolsOf(pdf), expected);
    const QStringList strip = {u"-x"_s, u"4016"_s, u"-y"_s, u"0"_s,
                               u"-W"_s, u"945"_s,  u"-H"_s, u"7016"_s};
    QCOMPARE(symbolsOf(pdf, strip), expected.filter(QRegularExpression(u"^12"_s)));
}

// The registration number a document prints after the words given.
QString numberAfter(const QString& text, const QString& words) {
    const QRegularExpressionMatch match =
        QRegularExpression(QRegularExpression::escape(words) + u"(\\d{10})"_s).match(text);
    return match.captured(1);
}

bool isProtected(const QString& pdf) {
    return toolOutput(u"qpdf"_s, {u"--show-encryption"_s, pdf}).contains(u"R = 6"_s);
}

// Keys through the X server, to whatever window has the X keyboard focus.
bool keys(const QStringList& names) {
    return X11Keys::press(names);
}

// Gives the window the keyboard as a window manager would (there is none on this display),
// and waits until one of its widgets has the focus.
bool activate(QWidget* window) {
    if (!window->isActiveWindow()) {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window, CeilingMs))
            return false;
    }
    return QTest::qWaitFor(
        [window] {
            QWidget* focus = QApplication::focusWidget();
            return focus && focus->window() == window;
        },
        CeilingMs);
}

// Presses the key (Tab unless told) until the widget has the focus, each time waiting for the
// focus to move; false when it never gets there.
bool tabTo(QWidget* widget, const QString& key = u"Tab"_s) {
    if (!activate(widget->window()))
        return false;
    for (int i = 0; i < 80 && QApplication::focusWidget() != widget; ++i) {
        QWidget* before = QApplication::focusWidget();
        if (!keys({key}) ||
            !QTest::qWaitFor([before] { return QApplication::focusWidget() != before; }, CeilingMs))
            return false;
    }
    return QApplication::focusWidget() == widget;
}

bool focusReaches(QWidget* widget) {
    return QTest::qWaitFor([widget] { return QApplication::focusWidget() == widget; }, CeilingMs);
}

// Works the modal windows the program opens while a key of the test is being handled, in the
// order the test expects them: each time a window becomes the active modal one (again, after
// a window it opened has closed), the next expected step, known by the window's object name,
// is worked on it by keys. A window nobody expected is recorded and closed, so that a failure
// never leaves the run waiting.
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
        if (!modal) {
            fLast = nullptr;
            return;
        }
        if (!modal->isVisible() || modal == fLast ||
            modal->objectName() == u"ExportProgress") // a notice that closes by itself
            return;
        fLast = modal;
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
            const QString name = window->objectName();
            if (!activate(window))
                qWarning("%s did not get the keyboard", qPrintable(name));
            if (window) // worked also without the keyboard: the failed checks then say where
                work(window);
        });
    }

    QTimer fTimer;
    QList<Step> fSteps;
    QPointer<QWidget> fLast; // the active modal window last looked at
};

// Preview: save as PDF; the save dialog comes up.
const ModalKeys::Work save = [](QWidget*) { keys({u"ctrl+s"_s}); };
// Preview: print on the default printer (done before the next key is read), then save.
const ModalKeys::Work printAndSave = [](QWidget*) { keys({u"ctrl+p"_s, u"ctrl+s"_s}); };
const ModalKeys::Work closePreview = [](QWidget*) { keys({u"Escape"_s}); };
// Save dialog: keep the proposed name, Enter in the name's editor.
const ModalKeys::Work acceptName = [](QWidget* dialog) {
    if (tabTo(dialog->findChild<QLineEdit*>(u"fileNameEdit"_s)))
        keys({u"Return"_s});
};
// Question: "Так" is reached by Tab and answers Enter; Escape answers "Ні".
const ModalKeys::Work answerYes = [](QWidget* dialog) {
    if (tabTo(dialog->findChild<QPushButton*>(u"bYes"_s)))
        keys({u"Return"_s});
};
const ModalKeys::Work answerNo = [](QWidget*) { keys({u"Escape"_s}); };

// A document's preview, saved from it under the proposed name, and closed.
void expectSaved(ModalKeys& modals, const ModalKeys::Work& first = save) {
    modals.expect(u"ReportPreview"_s, first);
    modals.expect(u"SVD"_s, acceptName);
    modals.expect(u"ReportPreview"_s, closePreview);
}

// Works a picker by keys; when that leaves it open (a failed check has been recorded), it is
// cancelled so that the run goes on.
ModalKeys::Work closingPicker(std::function<void(PickerDialog&)> keying) {
    return [keying](QWidget* window) {
        auto& picker = static_cast<PickerDialog&>(*window);
        keying(picker);
        if (!QTest::qWaitFor([&picker] { return !picker.isVisible(); }, CeilingMs)) {
            QTest::qFail("the picker is still open", __FILE__, __LINE__);
            picker.btnCancel->click();
        }
    };
}

// Types into the list (a tree or a grid, which has the focus) until its search holds the text.
template <typename List> bool search(List* list, const QString& text) {
    return X11Keys::type(text) &&
           QTest::qWaitFor([list, text] { return list->searchText() == text; }, CeilingMs);
}

// Territory picker: the unit found by typing its name in the tree, then Tab and the space bar
// on "Обрати".
ModalKeys::Work pickTerritory(const QString& unit, const QString& terID) {
    return closingPicker([unit, terID](PickerDialog& window) {
        auto& picker = static_cast<TfrmAddress&>(window);
        QVERIFY(tabTo(picker.tlKOATUU));
        QVERIFY(search(picker.tlKOATUU, unit));
        const int row = picker.tlKOATUU->focusedRow();
        QVERIFY(row >= 0);
        QCOMPARE(DM->mdKOATUU->textAt(row, DM->mdKOATUU->requireField(u"TerID")), terID);
        QVERIFY(tabTo(picker.btnOk));
        keys({u"space"_s});
    });
}

// School picker: the place found by typing in the tree (none: the place it opened on), the
// institution by typing in the list, then "Обрати".
ModalKeys::Work pickSchool(const QString& place, const QString& school, const QString& eoid) {
    return closingPicker([place, school, eoid](PickerDialog& window) {
        auto& picker = static_cast<TfrmSchool&>(window);
        if (!place.isEmpty()) {
            QVERIFY(tabTo(picker.tlKOATUU));
            QVERIFY(search(picker.tlKOATUU, place));
        }
        QVERIFY(tabTo(picker.viewSchools));
        QVERIFY(search(picker.viewSchools, school));
        const int row = DM->mdSchools->storedRowAt(picker.viewSchools->currentIndex().row());
        QCOMPARE(DM->mdSchools->textAt(row, DM->mdSchools->requireField(u"EOID")), eoid);
        QVERIFY(tabTo(picker.btnOk));
        keys({u"space"_s});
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
    void fillStep200();
    void fillStep210();
    void fillStep230();
    void chooseOtherSchool();
    void printRefused();
    void printConfirmed();
    void checkRecord();
    void checkCard(const QString& pdf, const QString& school, const QString& institution);
    void keep(const QString& name, const QString& pdf = {});

    QTemporaryDir fOut;
    ModalKeys* fModals = nullptr;
    QStringList fOpened; // files handed to the viewer
    QString fRegNumRefused, fRegNumPrinted;
    QString fSheet310;
};

void RegistrationRunTest::initTestCase() {
    QVERIFY(fOut.isValid());
    // The keyboard as the machine has it: the Latin layout beside the Ukrainian one, which the
    // program's start-up chooses.
    QVERIFY(QProcess::execute(u"setxkbmap"_s, {u"-layout"_s, u"us,ua"_s}) == 0);
    // A loaded machine may hold a key down long enough for the server to repeat it.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QVERIFY(x11);
    const std::uint32_t repeat = XCB_AUTO_REPEAT_MODE_OFF;
    xcb_change_keyboard_control(x11->connection(), XCB_KB_AUTO_REPEAT_MODE, &repeat);
    xcb_flush(x11->connection());
    // The save dialog is the toolkit's own on every desktop, so keys reach it the same way.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void RegistrationRunTest::fromStartToFinishByKeyboard() {
    QElapsedTimer clock;
    clock.start();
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
    qInfo("the registration by keys took %.1f s", double(clock.elapsed()) / 1000);
    if (QTest::currentTestFailed())
        return;

    // The refused run's card: the first institution, and the number current at that print.
    const QString refused = fOut.filePath(u"Картка-1.pdf"_s);
    QVERIFY(QFile::exists(refused));
    checkCard(refused, u"Сімферопольська гімназія № 8"_s, u"79247"_s);
    QCOMPARE(numberAfter(pdfText(refused), u"Реєстраційна картка № "_s), fRegNumRefused);

    // The confirmed run: card, instruction and sheet saved from their previews, protected and
    // handed to the viewer; the instruction also went to the printer.
    const QString card = fOut.filePath(u"Картка.pdf"_s);
    const QString instruction = fOut.filePath(u"Інструкція.pdf"_s);
    const QString sheet = fOut.filePath(u"Опис.pdf"_s);
    for (const QString& pdf : {card, instruction, sheet})
        QVERIFY2(fOpened.contains(pdf), qPrintable(fOpened.join(u", ")));
    for (const QString& pdf : {refused, card, instruction, sheet})
        QVERIFY2(isProtected(pdf), qPrintable(pdf));
    checkCard(card, u"Сімферопольська гуманітарна гімназія № 2"_s, u"80378"_s);
    const QString cardText = pdfText(card);
    QCOMPARE(numberAfter(cardText, u"Реєстраційна картка № "_s), fRegNumPrinted);
    // Another institution renews the number.
    QVERIFY(fRegNumPrinted != fRegNumRefused);

    QVERIFY(pdfText(instruction).contains(u"Інструкція"_s));
    QVERIFY(pdfText(printed + u"/Office laser.pdf"_s).contains(u"Інструкція"_s));

    // The sheet lists what this applicant posts: the card, the passport's copy, the school's
    // certificate, the medical conclusion and the passport's translation.
    const QString sheetText = pdfText(sheet);
    QCOMPARE(numberAfter(sheetText, u"Заява-реєстраційна картка № "_s), fRegNumPrinted);
    for (const QString& line : {u"Копія паспорта"_s, u"Довідка з навчального закладу"_s,
                                u"Висновок закладу охорони здоров'я"_s, PassportTranslation})
        QVERIFY2(sheetText.contains(line), qPrintable(line));
    QVERIFY(!sheetText.contains(u"Копія атестата"_s));
    QVERIFY(fSheet310.contains(u"Заява-реєстраційна картка № "_s + fRegNumPrinted));
    for (const QString& pdf : {card, instruction, sheet, printed + u"/Office laser.pdf"_s})
        keep(QFileInfo(pdf).fileName(), pdf);
}

// The card as the applicant's typing must print it: the regional centre of the address, the
// typed data, the institution and the subjects, the special conditions, and the five symbols.
void RegistrationRunTest::checkCard(const QString& pdf, const QString& school,
                                    const QString& institution) {
    const QString text = pdfText(pdf);
    const QStringList expected = {
        u"Директорові Сімферопольського регіонального центру тестування Поліщуку Е. Б."_s,
        u"Документ, що засвідчує особу паспорт"_s,
        u"Дата народження 15.05.1994"_s,
        u"Контактний телефон(-и) "_s + Phones,
        u"Адреса місця проживання "_s + FullAddress,
        school + u" Розташування закладу: "_s + TerAddress,
        // The subject table, read column by column: two subjects, two empty places.
        u"Предмет Українська мова і література Математика ***** *****"_s,
        u"Мова перекладу ***** польська ***** *****"_s,
        u"Потребую особливих(специфічних) умов"_s,
        u"Номер медичного висновку 125/4 Дата видачі висновку 15.01.2012"_s,
    };
    for (const QString& line : expected)
        QVERIFY2(text.contains(line), qPrintable(line + u"\n in: "_s + text));
    const QString regNum = numberAfter(text, u"Реєстраційна картка № "_s);
    QCOMPARE(regNum.size(), 10);
    checkCardSymbols(pdf, cardSymbols(regNum, institution));
}

// With ORMIS_RUN_PICTURES naming a folder, the run keeps pictures of its pages and its
// documents there, for a person to look at.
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
    QTRY_VERIFY2_WITH_TIMEOUT(frmMain->btnForward->isEnabled(), qPrintable(QString::number(from)),
                              CeilingMs);
    QVERIFY(tabTo(frmMain->btnForward));
    QVERIFY(keys({u"space"_s}));
    QTRY_VERIFY_WITH_TIMEOUT(step() != from, CeilingMs);
}

void RegistrationRunTest::back() {
    const int from = step();
    QVERIFY(tabTo(frmMain->btnRewind));
    QVERIFY(keys({u"space"_s}));
    QTRY_VERIFY_WITH_TIMEOUT(step() != from, CeilingMs);
}

// Step 200 by keys: Enter moves on from each editor; the region and the document type by the
// arrow key, the birth date as digits alone, two telephone numbers joined by ";", the type
// list that opens by itself taken by Enter, and the institution found in the school picker.
void RegistrationRunTest::fillStep200() {
    Step200Page& page = *frmMain->tsStep200;
    QVERIFY(activate(frmMain));
    QVERIFY(focusReaches(page.Step200edRegion));
    QVERIFY(keys({u"Down"_s, u"Return"_s}));
    QVERIFY(focusReaches(page.Step200edBirthDay));
    QVERIFY(X11Keys::type(u"15051994"_s));
    QTRY_COMPARE_WITH_TIMEOUT(page.Step200edBirthDay->text(), u"15.05.1994"_s, CeilingMs);
    QVERIFY(keys({u"Return"_s}));
    QVERIFY(focusReaches(page.Step200edDocType));
    QVERIFY(keys({u"Down"_s, u"Return"_s}));
    QVERIFY(focusReaches(page.Step200edPhones));
    QVERIFY(X11Keys::type(Phones));
    QTRY_COMPARE_WITH_TIMEOUT(page.Step200edPhones->text(), Phones, CeilingMs);
    QVERIFY(keys({u"Return"_s}));
    QTRY_VERIFY_WITH_TIMEOUT(page.Step200edRegType->grid()->isVisible(), CeilingMs);
    QVERIFY(keys({u"Return"_s}));
    QTRY_VERIFY_WITH_TIMEOUT(
        page.gbxEOInfo->isVisible() && !page.Step200edRegType->grid()->isVisible(), CeilingMs);
    QVERIFY(activate(frmMain));
    QVERIFY(keys({u"Return"_s}));
    QVERIFY(focusReaches(page.Step200btnGetSchool));
    fModals->expect(u"frmSchool"_s,
                    pickSchool(u"Залізничний р"_s, u"Сімферопольська гімназія № 8"_s, Graduate));
    QVERIFY(keys({u"space"_s}));
    QTRY_VERIFY_WITH_TIMEOUT(fModals->allWorked() && !QApplication::activeModalWidget(), CeilingMs);
    QTRY_COMPARE_WITH_TIMEOUT(DM->mdStudent->fieldText(u"SCID"), Graduate, CeilingMs);
    QVERIFY(page.Step200mSchool->text().startsWith(u"Сімферопольська гімназія № 8"_s));
    keep(u"step200"_s);
}

// Step 210 by keys: the territory found in the territory picker, the address with a street
// name of two words with capitals and the Shift apostrophe, a house number with a small letter,
// special conditions "Так" with the conclusion's number and date (digits alone), and the
// passport made out in a foreign language.
void RegistrationRunTest::fillStep210() {
    Step210Page& page = *frmMain->tsStep210;
    QVERIFY(activate(frmMain));
    QVERIFY(focusReaches(page.Step210edPostIndex));
    QVERIFY(tabTo(page.Step210btnGetAddress, u"shift+Tab"_s));
    fModals->expect(u"frmAddress"_s, pickTerritory(u"Залізничний р"_s, Territory));
    QVERIFY(keys({u"space"_s}));
    QTRY_VERIFY_WITH_TIMEOUT(fModals->allWorked() && !QApplication::activeModalWidget(), CeilingMs);
    QTRY_COMPARE_WITH_TIMEOUT(DM->mdStudent->fieldText(u"TerPlace"), Territory, CeilingMs);
    QCOMPARE(page.Step210mTerAddress->toPlainText(), TerAddress);

    QVERIFY(activate(frmMain));
    QVERIFY(focusReaches(page.Step210edPostIndex));
    QVERIFY(X11Keys::type(u"95000"_s) && keys({u"Return"_s}));
    QVERIFY(focusReaches(page.Step210edStreetType));
    QVERIFY(keys({u"Down"_s, u"Return"_s}));
    QVERIFY(focusReaches(page.Step210edStreetName));
    QVERIFY(X11Keys::type(Street));
    QTRY_COMPARE_WITH_TIMEOUT(page.Step210edStreetName->text(), Street, CeilingMs);
    QVERIFY(keys({u"Return"_s}));
    QVERIFY(focusReaches(page.Step210edHouseNum));
    QVERIFY(X11Keys::type(u"12а"_s) && keys({u"Return"_s}));
    QVERIFY(focusReaches(page.Step210edFlatNum));
    QVERIFY(X11Keys::type(u"5"_s) && keys({u"Return"_s}));
    QVERIFY(focusReaches(page.Step210rbtHaveConclusion));
    QVERIFY(keys({u"space"_s}));
    QVERIFY(focusReaches(page.Step210edOtherNum));
    QVERIFY(X11Keys::type(u"125/4"_s) && keys({u"Return"_s}));
    QVERIFY(focusReaches(page.Step210edOtherDate));
    QVERIFY(X11Keys::type(u"15012012"_s));
    QTRY_COMPARE_WITH_TIMEOUT(page.Step210edOtherDate->text(), u"15.01.2012"_s, CeilingMs);
    QVERIFY(keys({u"Return"_s}));
    QVERIFY(focusReaches(page.Step210rbtHaveTranslate));
    // "Так", then Tab to the identity document's box and the space bar; the school
    // document's box is hidden for a school leaver.
    QVERIFY(keys({u"space"_s, u"Tab"_s, u"space"_s}));
    QTRY_VERIFY_WITH_TIMEOUT(page.Step210cbxDocs->isChecked(), CeilingMs);
    QVERIFY(!page.Step210cbxSchool->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(frmMain->btnForward->isEnabled(), CeilingMs);
    keep(u"step210"_s);
}

// Step 230 by keys: the first subject box has the focus; the space bar ticks it, Tab reaches
// mathematics, and its language is chosen by the arrow key in its list.
void RegistrationRunTest::fillStep230() {
    Step230Page& page = *frmMain->tsStep230;
    QVERIFY(activate(frmMain));
    QVERIFY(focusReaches(page.subjectBox(1)));
    QVERIFY(keys({u"space"_s}));
    QTRY_VERIFY_WITH_TIMEOUT(page.subjectBox(1)->isChecked(), CeilingMs);
    QVERIFY(tabTo(page.subjectBox(3)));
    QVERIFY(keys({u"space"_s}));
    QTRY_VERIFY_WITH_TIMEOUT(page.languageSelector(3)->isEnabled(), CeilingMs);
    QVERIFY(tabTo(page.languageSelector(3)));
    // From "<перекладу не потребую>" five rows down to "польська".
    QVERIFY(keys({u"Down"_s, u"Down"_s, u"Down"_s, u"Down"_s, u"Down"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(page.languageSelector(3)->currentText(), u"польська"_s, CeilingMs);
    keep(u"step230"_s);
}

// What the pages wrote into the record, as the applicant typed it.
void RegistrationRunTest::checkRecord() {
    const TMemTable& student = *DM->mdStudent;
    const QVariantMap expected = {{u"BirthDay"_s, QDate(1994, 5, 15)},
                                  {u"DocType"_s, 1},
                                  {u"Phones"_s, Phones},
                                  {u"RegType"_s, 101},
                                  {u"TerPlace"_s, Territory},
                                  {u"PostIndex"_s, u"95000"_s},
                                  {u"StreetType"_s, 1},
                                  {u"StreetName"_s, Street},
                                  {u"HouseNum"_s, u"12А"_s},
                                  {u"FlatNum"_s, u"5"_s},
                                  {u"Umovi"_s, 9},
                                  {u"ConclusionNum"_s, u"125/4"_s},
                                  {u"ConclusionDate"_s, QDate(2012, 1, 15)},
                                  {u"Translate"_s, 1}};
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(student.fieldValue(it.key()) == it.value(), qPrintable(it.key()));
    QCOMPARE(DM->FilterRegID, u"01"_s);
}

// Back on step 200, "Вибрати" again: the picker opens on the chosen institution's place, and
// the other institution is found by typing the start of its name.
void RegistrationRunTest::chooseOtherSchool() {
    Step200Page& page = *frmMain->tsStep200;
    QVERIFY(tabTo(page.Step200btnGetSchool));
    fModals->expect(u"frmSchool"_s, pickSchool({}, u"Сімферопольська гу"_s, OtherSchool));
    QVERIFY(keys({u"space"_s}));
    QTRY_VERIFY_WITH_TIMEOUT(fModals->allWorked() && !QApplication::activeModalWidget(), CeilingMs);
    QTRY_COMPARE_WITH_TIMEOUT(DM->mdStudent->fieldText(u"SCID"), OtherSchool, CeilingMs);
}

void RegistrationRunTest::drivePages() {
    QVERIFY(activate(frmMain));
    DM->SVDInitialDir = fOut.path();
    QCOMPARE(step(), 100);
    QVERIFY(focusReaches(frmMain->btnStart));
    QVERIFY(keys({u"space"_s}));
    for (const int expected : {110, 120}) {
        QTRY_COMPARE_WITH_TIMEOUT(step(), expected, CeilingMs);
        QVERIFY(focusReaches(frmMain->btnForward));
        QVERIFY(keys({u"space"_s}));
    }
    QTRY_COMPARE_WITH_TIMEOUT(step(), 200, CeilingMs);
    fillStep200();
    QVERIFY(!QTest::currentTestFailed());
    forward();
    QCOMPARE(step(), 210);
    fillStep210();
    QVERIFY(!QTest::currentTestFailed());
    forward();
    QCOMPARE(step(), 230);
    fillStep230();
    QVERIFY(!QTest::currentTestFailed());
    forward();
    QCOMPARE(step(), 300);
    checkRecord();
    printRefused();
    QVERIFY(!QTest::currentTestFailed());

    // Back to step 200 for another institution, and forward again to print: the pages keep
    // what was typed.
    for (int i = 0; i < 3; ++i)
        back();
    QCOMPARE(step(), 200);
    chooseOtherSchool();
    QVERIFY(!QTest::currentTestFailed());
    for (const int expected : {210, 230, 300}) {
        forward();
        QCOMPARE(step(), expected);
    }
    checkRecord();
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
    QVERIFY(keys({u"space"_s})); // closes the window without a question: the program ends
    QTRY_VERIFY_WITH_TIMEOUT(!frmMain || !frmMain->isVisible(), CeilingMs);
}

// The card is saved, then refused at the first question: nothing else is shown.
void RegistrationRunTest::printRefused() {
    QVERIFY(activate(frmMain));
    QVERIFY(focusReaches(frmMain->tsStep300->Step300btnPrintCard));
    expectSaved(*fModals);
    fModals->expect(u"frmDoalog"_s, answerNo);
    QVERIFY(keys({u"space"_s}));
    QTRY_VERIFY_WITH_TIMEOUT(fModals->allWorked() && !QApplication::activeModalWidget(), CeilingMs);
    QCOMPARE(fModals->questions, QStringList{u"Заява-реєстраційна картка роздрукована?"_s});
    QVERIFY(!frmMain->btnForward->isEnabled());
    fRegNumRefused = DM->mdStudent->fieldText(u"RegNum");
    QVERIFY(QFile::rename(fOut.filePath(u"Картка.pdf"_s), fOut.filePath(u"Картка-1.pdf"_s)));
}

// Card saved, instruction printed and saved, sheet saved, each confirmed: "Далі" opens.
void RegistrationRunTest::printConfirmed() {
    fModals->questions.clear();
    QVERIFY(tabTo(frmMain->tsStep300->Step300btnPrintCard));
    expectSaved(*fModals);
    fModals->expect(u"frmDoalog"_s, answerYes);
    expectSaved(*fModals, printAndSave);
    fModals->expect(u"frmDoalog"_s, answerYes);
    expectSaved(*fModals);
    fModals->expect(u"frmDoalog"_s, answerYes);
    QVERIFY(keys({u"space"_s}));
    QTRY_VERIFY_WITH_TIMEOUT(fModals->allWorked() && !QApplication::activeModalWidget(), CeilingMs);
    QCOMPARE(fModals->questions,
             QStringList({u"Заява-реєстраційна картка роздрукована?"_s,
                          u"Інструкція щодо заповнення заяви-реєстраційної картки роздрукована?"_s,
                          u"Контрольно-інформаційний лист роздруковано?"_s}));
    QTRY_VERIFY_WITH_TIMEOUT(frmMain->btnForward->isEnabled(), CeilingMs);
    fRegNumPrinted = DM->mdStudent->fieldText(u"RegNum");
}

QTEST_MAIN(RegistrationRunTest)
#include "registration_run_test.moc"
