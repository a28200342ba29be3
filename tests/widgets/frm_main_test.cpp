/*
 * Drives the registration wizard TfrmMain over a real TDM data module. It covers the first page's
 * layout, stepping forward and back through the nine pages of pcSteps, the CardPending flag,
 * closing with and without the quit question, the step list, menu hints, Enter moving the focus
 * on, and the text of step 310 with its placeholders and font size. The data module is built and
 * loaded with the catalogues once per run. Each test gets a fresh, shown window and a
 * TestResponder that records every question put to the message dialog and answers with fAnswer.
 * goTo moves only through the navigate handler, so each page's own entry and exit code runs on the
 * way.
 */
#include "compose/inventory.h"
#include "data/tdm.h"
#include "toolkit/mask_edit.h"
#include "ui/frm_doalog.h"
#include "wizard/frm_main.h"
#include "wizard/step210_page.h"
#include "wizard/step300_page.h"
#include "wizard/step_page.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {
// The point sizes the words of a rich text are set in.
QSet<double> pointSizes(const QTextDocument& document) {
    // Fragments made only of whitespace are skipped, so empty lines do not add their sizes.
    // Repeated sizes collapse into one set entry.
    QSet<double> sizes;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (!it.fragment().text().trimmed().isEmpty())
                sizes << it.fragment().charFormat().fontPointSize();
    return sizes;
}

// Whether the end of the view's text lies inside its viewport: the view is disabled and
// cannot scroll, so what lies below is never seen.
bool endIsShown(QTextBrowser& view) {
    QTextCursor end(view.document());
    end.movePosition(QTextCursor::End);
    // cursorRect is in viewport coordinates, so a bottom above the viewport height means the last
    // line is fully inside.
    return view.cursorRect(end).bottom() < view.viewport()->height();
}

// Lines are separated by a carriage return. This is the exact text closing must record, compared
// whole.
const QString quitQuestion =
    u"Процес створення заяви-реєстраційної картки не завершено!\rЗавершити роботу?"_s;
// Page tags in pcSteps order: an index i in these tests means stepOrder[i], so index 3 is step 200
// and index 7 is step 310.
const QList<int> stepOrder = {100, 110, 120, 200, 210, 230, 300, 310, 900};
} // namespace

class FrmMainTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstPage();
    void walkForwardAndBack_data();
    void walkForwardAndBack();
    void navigationStopsAtTheEnds();
    void lastStepFocusesFinish();
    void rewindToFirstPageClearsCardPending();
    void closing_data();
    void closing();
    void stepListFollowsTheSteps();
    void menuItemsAndHints();
    void enterMovesOn_data();
    void enterMovesOn();
    void replaceSheetText_data();
    void replaceSheetText();
    void step310StartsFromTheTemplateOnEveryVisit();
    void step310NamesTheCentreAndListsTheSet();
    void step310ShowsTheWholeTextOfTheLongestSet();
    void step310KeepsItsSizeWhenTheTextFits();

private:
    void goTo(int index);
    // Created once for the whole run and shared by every test, so each test must reset the state
    // it changes, such as CardPending.
    std::unique_ptr<TDM> fDM;
    // Rebuilt for each test in init and destroyed in cleanup.
    std::unique_ptr<TfrmMain> fWindow;
    QStringList fQuestions;
    // mrNo by default, so a question no row expects is declined rather than closing the window.
    int fAnswer = TfrmDoalog::mrNo;
    // Optional so that init can emplace a fresh responder and cleanup can end it.
    std::optional<TfrmDoalog::TestResponder> fResponder;
};

void FrmMainTest::initTestCase() {
    fDM = std::make_unique<TDM>();
    fDM->loadOtherCatalogues();
}

void FrmMainTest::init() {
    fQuestions.clear();
    // The responder exists before the window is built, so questions asked during construction are
    // recorded too.
    fResponder.emplace([this](const QString& text, int) {
        fQuestions << text;
        return fAnswer;
    });
    // The flag lives in the shared data module and would otherwise carry over from the previous
    // test.
    fDM->CardPending = false;
    fWindow = std::make_unique<TfrmMain>();
    fWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(fWindow.get()));
}

void FrmMainTest::cleanup() {
    fDM->CardPending = false;
    // The window goes before the responder, so any question asked while it is torn down is still
    // answered.
    fWindow.reset();
    fResponder.reset();
}

// Calls the navigate handler one step at a time instead of clicking, so it also passes steps whose
// forward button is disabled. The index must lie within 0 to 8.
void FrmMainTest::goTo(int index) {
    while (fWindow->pcSteps->currentIndex() < index)
        fWindow->NavigateButtonClick(fWindow->btnForward);
    while (fWindow->pcSteps->currentIndex() > index)
        fWindow->NavigateButtonClick(fWindow->btnRewind);
}

void FrmMainTest::firstPage() {
    TfrmMain& w = *fWindow;
    QCOMPARE(w.size(), QSize(800, 555));
    QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(w.windowTitle(), u"ОРМІС 2012 - Реєстрація"_s);
    QList<int> tags;
    for (int i = 0; i < w.pcSteps->count(); ++i)
        tags << StepPage::StepPageTag(w.pcSteps->widget(i));
    QCOMPARE(tags, stepOrder);
    QCOMPARE(w.pcSteps->currentIndex(), 0);
    QCOMPARE(w.btnStart->text(), u"СТАРТ"_s);
    QCOMPARE(w.btnForward->text(), u"Далі               "_s);
    QCOMPARE(w.btnRewind->text(), u"   Повернутись"_s);
    QCOMPARE(w.btnFinish->text(), u"ФІНІШ"_s);
    QCOMPARE(w.btnStart->geometry(), QRect(469, 11, 110, 30));
    QCOMPARE(w.btnRewind->geometry(), QRect(337, 11, 110, 30));
    QCOMPARE(QApplication::focusWidget(), w.btnStart);
    // The first page's information view has text and is disabled, so it shows text without taking
    // input.
    QVERIFY(w.Step100reInfo->toPlainText().size() > 0);
    QVERIFY(!w.Step100reInfo->isEnabled());
    QCOMPARE(w.tsStep300->Step300btnPrintCard->size(), QSize(153, 153));
    QCOMPARE(w.tsStep300->Step300btnPrintCard->text(), u"Друк документів"_s);
    QCOMPARE(w.Step900imFinish->geometry(), QRect(174, 42, 256, 256));
}

// Step 100 shows only Start and step 900 only Finish. forwardEnabled is checked only where Forward
// is visible.
void FrmMainTest::walkForwardAndBack_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("visible"); // S start, R rewind, F forward, E finish
    QTest::addColumn<bool>("forwardEnabled");
    QTest::addColumn<bool>("cardPending"); // on the way forward
    QTest::newRow("100") << 0 << u"S"_s << false << false;
    QTest::newRow("110") << 1 << u"RF"_s << true << false;
    QTest::newRow("120") << 2 << u"RF"_s << true << false;
    // The data-entry steps recompose the registration number; without their editors the
    // step is never complete.
    QTest::newRow("200") << 3 << u"RF"_s << false << true;
    QTest::newRow("210") << 4 << u"RF"_s << false << true;
    QTest::newRow("230") << 5 << u"RF"_s << false << true;
    QTest::newRow("300") << 6 << u"RF"_s << false << true;
    QTest::newRow("310") << 7 << u"RF"_s << false << true;
    QTest::newRow("900") << 8 << u"E"_s << false << true;
}

void FrmMainTest::walkForwardAndBack() {
    QFETCH(int, index);
    QFETCH(QString, visible);
    QFETCH(bool, forwardEnabled);
    QFETCH(bool, cardPending);
    TfrmMain& w = *fWindow;
    auto check = [&](const char* way) {
        // Names the direction and the step tag, so a failure tells which pass and page went wrong.
        const QString where = u"%1 %2"_s.arg(QString::fromLatin1(way)).arg(stepOrder[index]);
        QVERIFY2(w.pcSteps->currentIndex() == index, qPrintable(where));
        // The process table's current record follows the page, so its PageTag equals the page's
        // tag.
        QCOMPARE(fDM->mdProcess->fieldValue(u"PageTag").toInt(), stepOrder[index]);
        QCOMPARE(w.btnStart->isVisible(), visible.contains(u'S'));
        QCOMPARE(w.btnRewind->isVisible(), visible.contains(u'R'));
        QCOMPARE(w.btnForward->isVisible(), visible.contains(u'F'));
        QCOMPARE(w.btnFinish->isVisible(), visible.contains(u'E'));
        if (visible.contains(u'F'))
            QCOMPARE(w.btnForward->isEnabled(), forwardEnabled);
    };
    goTo(index);
    check("forward to");
    QCOMPARE(fDM->CardPending, cardPending);
    // Back from the last page and forward again: the page behaves the same.
    goTo(8);
    goTo(index);
    check("back to");
    // Once step 200 has been shown only the first page clears the flag.
    QCOMPARE(fDM->CardPending, index > 0);
    // Navigating alone must never ask the quit question.
    QVERIFY(fQuestions.isEmpty());
}

void FrmMainTest::navigationStopsAtTheEnds() {
    TfrmMain& w = *fWindow;
    // Rewind on the first page leaves both the page and the process record at 0.
    w.NavigateButtonClick(w.btnRewind);
    QCOMPARE(w.pcSteps->currentIndex(), 0);
    // The process record number equals the page index at both ends.
    QCOMPARE(fDM->mdProcess->recNo(), 0);
    goTo(8);
    // Forward on the last page does nothing.
    w.NavigateButtonClick(w.btnForward);
    QCOMPARE(w.pcSteps->currentIndex(), 8);
    QCOMPARE(fDM->mdProcess->recNo(), 8);
}

void FrmMainTest::lastStepFocusesFinish() {
    // "Далі" had the focus and is hidden on the last step: the focus was left nowhere.
    TfrmMain& w = *fWindow;
    goTo(7);
    // Step 310's forward button is disabled without its editors, so it is enabled here to let a
    // real click through.
    w.btnForward->setEnabled(true);
    w.btnForward->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), w.btnForward);
    // A real click, so the focus handling of the actual button runs.
    w.btnForward->click();
    QCOMPARE(w.pcSteps->currentIndex(), 8);
    QCOMPARE(QApplication::focusWidget(), w.btnFinish);
}

void FrmMainTest::rewindToFirstPageClearsCardPending() {
    TfrmMain& w = *fWindow;
    goTo(3);
    QVERIFY(fDM->CardPending);
    // Reaching step 200 has composed a ten-character registration number.
    QCOMPARE(fDM->mdStudent->fieldText(u"RegNum").size(), 10);
    goTo(1);
    QVERIFY(fDM->CardPending); // step 110 keeps it
    w.btnRewind->click();
    QCOMPARE(w.pcSteps->currentIndex(), 0);
    QVERIFY(!fDM->CardPending);
    // close succeeds without a question because the flag is clear again.
    QVERIFY(w.close());
    QVERIFY(fQuestions.isEmpty());
}

// By the row names, 6 is Так and 7 is Ні. The question comes from step 200 on and on the finish
// page, but never through Finish.
void FrmMainTest::closing_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("how"); // exit, close, finish
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");
    QTest::newRow("exit before step 200") << 2 << u"exit"_s << 7 << false << true;
    QTest::newRow("exit at step 200, Так") << 3 << u"exit"_s << 6 << true << true;
    QTest::newRow("exit at step 200, Ні") << 3 << u"exit"_s << 7 << true << false;
    QTest::newRow("close request at 230, Ні") << 5 << u"close"_s << 7 << true << false;
    QTest::newRow("exit on the finish page") << 8 << u"exit"_s << 7 << true << false;
    QTest::newRow("finish never asks") << 8 << u"finish"_s << 7 << false << true;
}

void FrmMainTest::closing() {
    QFETCH(int, index);
    QFETCH(QString, how);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    TfrmMain& w = *fWindow;
    fAnswer = answer;
    goTo(index);
    // Three routes: the menu's exit action, the Finish button, and close() as a plain close
    // request.
    if (how == u"exit")
        w.btnExit->trigger();
    else if (how == u"finish")
        w.btnFinish->click();
    else
        w.close();
    // Either exactly one question with the full quit text, or none.
    QCOMPARE(fQuestions, asked ? QStringList{quitQuestion} : QStringList{});
    QCOMPARE(!w.isVisible(), closed);
}

void FrmMainTest::stepListFollowsTheSteps() {
    TfrmMain& w = *fWindow;
    QTableView* list = w.grdProcess;
    // One row per step.
    QCOMPARE(list->model()->rowCount(), 9);
    QCOMPARE(list->rowHeight(0), 40);
    QCOMPARE(list->columnWidth(0), 24);
    QCOMPARE(list->focusPolicy(), Qt::NoFocus);
    // The list takes neither focus nor mouse input, so it only displays the progress.
    QVERIFY(list->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Row 1 is step 110, and column 1 holds its name.
    QCOMPARE(list->model()->index(1, 1).data().toString(), u"Вітання"_s);
    goTo(2);
    QCOMPARE(fDM->mdProcess->fieldText(u"PageName"), u"Перелік необхідних документів"_s);
    // Steps 100 and 120 show the same information text.
    QCOMPARE(w.Step120reInfo->toHtml(), w.Step100reInfo->toHtml());
}

void FrmMainTest::menuItemsAndHints() {
    TfrmMain& w = *fWindow;
    QCOMPARE(w.mnuDocs->title(), u"Інформаційні матеріали"_s);
    // The menu holds exactly the three document actions, in this order.
    QCOMPARE(w.mnuDocs->actions(), (QList<QAction*>{w.btnDoc1, w.btnDoc2, w.btnDoc3}));
    QCOMPARE(w.btnDoc1->text(), u"Порядок проведення ОРМІС  в 2012р."_s);
    QCOMPARE(w.btnDoc2->text(),
             u"Бланк довідки з навчального закладу системи загальної середньої освіти"_s);
    // The double space in the first text is kept as it is.
    QCOMPARE(w.btnDoc3->text(), u"Перелік захворювань, що можуть бути перешкодою для "
                                u"проходження громадянами ОРМІС"_s);
    QCOMPARE(w.btnAbout->text(), u"Про програму"_s);
    QCOMPARE(w.btnExit->text(), u"Вихід"_s);
    for (QAction* action : {w.btnDoc1, w.btnDoc2, w.btnDoc3, w.btnAbout, w.btnExit})
        QCOMPARE(action->toolTip(), action->text());
    QVERIFY(w.btnExit->isEnabled());
    // The menu bar shows the hint of the command under the mouse.
    const QPoint exitCentre = w.mnuExit->actionGeometry(w.btnExit).center();
    QHelpEvent help(QEvent::ToolTip, exitCentre, w.mnuExit->mapToGlobal(exitCentre));
    QApplication::sendEvent(w.mnuExit, &help);
    // The tooltip appears asynchronously, so the check retries.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), u"Вихід"_s);
    // Hidden again so it cannot affect later tests.
    QToolTip::hideText();
}

// The mask "\d{5}" accepts "12345" and flags "123", which is too short.
void FrmMainTest::enterMovesOn_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("movesOn");
    QTest::newRow("line edit") << u"line"_s << u"ab"_s << true;
    QTest::newRow("drop-down list") << u"list"_s << QString() << true;
    QTest::newRow("accepted text") << u"mask"_s << u"12345"_s << true;
    QTest::newRow("rejected text keeps the focus") << u"mask"_s << u"123"_s << false;
}

void FrmMainTest::enterMovesOn() {
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(bool, movesOn);
    TfrmMain& w = *fWindow;
    // The editors are put on step 210's page.
    goTo(4);
    QWidget* first = nullptr;
    if (kind == u"list") {
        // Children created after one another follow creation order in the focus chain, so the
        // focus moves from first to second.
        auto* list = new QComboBox(w.tsStep210);
        list->addItems({u"вулиця"_s, u"провулок"_s});
        first = list;
    } else if (kind == u"mask") {
        auto* edit = new MaskEdit(w.tsStep210);
        edit->setMask(u"\\d{5}"_s);
        // As the pages do: a text the mask flags is emptied and the focus stays.
        connect(edit, &MaskEdit::validate, edit, [edit](EditValidation& v) {
            if (v.error) {
                v.error = false;
                v.displayValue = QString();
                edit->clear();
            }
        });
        first = edit;
    } else {
        first = new QLineEdit(w.tsStep210);
    }
    auto* second = new QLineEdit(w.tsStep210);
    first->show();
    second->show();
    // Hooks the wizard's Return handling onto the first control only.
    w.attachControlKeyPress(first);
    first->setFocus();
    QCOMPARE(QApplication::focusWidget(), first);
    QTest::keyClicks(first, typed);
    QTest::keyClick(first, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), movesOn ? second : first);
    if (auto* edit = qobject_cast<QLineEdit*>(first))
        QCOMPARE(edit->text(), movesOn ? typed : QString()); // the key itself typed nothing
}

void FrmMainTest::replaceSheetText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<QString>("shown");
    QTest::newRow("first occurrence only") << u"@@A та @@A"_s << u"@@A"_s << u"X та @@A"_s;
    QTest::newRow("any letter case") << u"до @@rcnamer."_s << u"@@RCNameR"_s << u"до X."_s;
    QTest::newRow("inside a word") << u"№@@RegNumЮ"_s << u"@@RegNum"_s << u"№XЮ"_s;
    QTest::newRow("absent") << u"нічого"_s << u"@@name1"_s << u"нічого"_s;
}

void FrmMainTest::replaceSheetText() {
    QFETCH(QString, text);
    QFETCH(QString, placeholder);
    QFETCH(QString, shown);
    fWindow->Step310reSheet->setPlainText(text);
    // Works on the text set directly, without navigating to the page.
    fWindow->ReplaceSheetText(placeholder, u"X"_s);
    QCOMPARE(fWindow->Step310reSheet->toPlainText(), shown);
}

void FrmMainTest::step310StartsFromTheTemplateOnEveryVisit() {
    TfrmMain& w = *fWindow;
    goTo(7);
    // Filled in on the way through step 200.
    const QString regNum = fDM->mdStudent->fieldText(u"RegNum");
    QCOMPARE(regNum.size(), 10);
    const QString first = w.Step310reSheet->toPlainText();
    // All placeholders are replaced, and the number shown is the current one.
    QVERIFY(!first.contains(u"@@"_s));
    QVERIFY(first.contains(regNum));
    // The stored page text keeps its placeholders.
    QFile stored(fDM->mdProcess->fieldText(u"RTF"));
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(stored.readAll()).contains(u"@@RegNum"_s));
    // Back to step 200 and forward again: the steps compose new numbers, and the page shows
    // the one current now.
    goTo(3);
    // Passing step 200 again composes a new registration number.
    goTo(7);
    const QString newRegNum = fDM->mdStudent->fieldText(u"RegNum");
    QVERIFY(newRegNum != regNum);
    const QString second = w.Step310reSheet->toPlainText();
    QVERIFY(second.contains(newRegNum));
    // The old number is gone, so the page was filled again from the stored text, not from the text
    // of the previous visit.
    QVERIFY(!second.contains(regNum));
}

// The page names the regional centre of the applicant's region with its address, town and
// post code, and lists the set in the order of the inventory: a set of three documents leaves
// the last three lines empty.
void FrmMainTest::step310NamesTheCentreAndListsTheSet() {
    TMemTable& student = *fDM->mdStudent;
    // Field values of the student record that decide which documents the set contains.
    const QVariantMap record = {
        {u"DocType"_s, 1}, {u"RegType"_s, 101}, {u"Umovi"_s, 0}, {u"Translate"_s, 0}};
    for (auto it = record.begin(); it != record.end(); ++it)
        student.setFieldValue(it.key(), it.value());
    // Makes centre 1 the current regional centre record.
    QVERIFY(fDM->mdRegCenters->locate(u"RCID", 1));
    // Run before entering the page, so the page reads the set as prepared for this record and
    // centre.
    GetOpys(*fDM);
    goTo(7);
    // Line breaks inside a paragraph come out as QChar::LineSeparator. Turning them into "\n" lets
    // one split cover every line.
    const QString text =
        fWindow->Step310reSheet->toPlainText().replace(QChar::LineSeparator, u'\n');
    QVERIFY2(text.contains(u"надішліть поштовим відправленням до Київського регіонального центру "
                           u"тестування (а/с 120, м.Київ, 01033) комплект реєстраційних "
                           u"документів, до якого входять:"_s),
             qPrintable(text));
    const QStringList lines = text.split(u'\n');
    const qsizetype first =
        lines.indexOf(u"Заява-реєстраційна картка № "_s + student.fieldText(u"RegNum"));
    QVERIFY2(first >= 0, qPrintable(text));
    // The card is the first line of the set, and the next five are the set's lines two to six.
    QCOMPARE(lines.mid(first + 1, 5),
             QStringList({u"Копія паспорта"_s, u"Довідка з навчального закладу"_s, QString(),
                          QString(), QString()}));
}

// The six-line set of a graduate of earlier years with a medical conclusion and both documents
// in a foreign language pushed the last sentence ("…або лист регіонального центру про відмову в
// реєстрації.") 18 px below the view, which cannot scroll. The text is set smaller, only as far
// as needed and never below 10.5 pt, for every regional centre and document type.
void FrmMainTest::step310ShowsTheWholeTextOfTheLongestSet() {
    goTo(6); // past the data-entry steps, which write their editors' answers into the record
    TMemTable& student = *fDM->mdStudent;
    QList<int> centres;
    // Collects every centre's RCID, so each centre is visited once.
    for (fDM->mdRegCenters->first(); !fDM->mdRegCenters->eof(); fDM->mdRegCenters->next())
        centres << fDM->mdRegCenters->fieldValue(u"RCID").toInt();
    QVERIFY(!centres.isEmpty());
    QTextBrowser& view = *fWindow->Step310reSheet;
    int shrunk = 0;
    for (int docType : {1, 2, 3}) {
        for (int centre : centres) {
            const QString which = u"document type %1, centre %2"_s.arg(docType).arg(centre);
            // The same long combination for every centre and document type; only DocType and the
            // centre change.
            const QVariantMap record = {
                {u"DocType"_s, docType}, {u"RegType"_s, 109}, {u"Umovi"_s, 9}, {u"Translate"_s, 3}};
            for (auto it = record.begin(); it != record.end(); ++it)
                student.setFieldValue(it.key(), it.value());
            QVERIFY(fDM->mdRegCenters->locate(u"RCID", centre));
            GetOpys(*fDM);
            // A non-empty sixth line confirms that the set really has six lines.
            const QString sixth = fDM->mdOther->fieldText(u"name6");
            QVERIFY2(!sixth.isEmpty(), qPrintable(which));
            // Entering step 310 fills and sizes the text for the current record.
            goTo(7);
            const QString text = view.toPlainText().trimmed();
            QVERIFY2(text.contains(sixth), qPrintable(which));
            QVERIFY2(text.endsWith(u"або лист регіонального центру про відмову в реєстрації."_s),
                     qPrintable(which));
            // Since the view cannot scroll, the closing sentence must lie inside the viewport.
            QVERIFY2(endIsShown(view), qPrintable(which));
            const QSet<double> sizes = pointSizes(*view.document());
            QVERIFY2(*std::min_element(sizes.begin(), sizes.end()) >= 10.5, qPrintable(which));
            // 14 pt is the page's full size, so a largest size below it means the text was set
            // smaller.
            if (*std::max_element(sizes.begin(), sizes.end()) < 14.0)
                ++shrunk;
            // Back to step 300 so the next combination enters step 310 anew.
            goTo(6);
        }
    }
    QVERIFY(shrunk > 0); // the longest sets do not fit at full size
}

// A set that fits keeps the page's own size.
void FrmMainTest::step310KeepsItsSizeWhenTheTextFits() {
    TMemTable& student = *fDM->mdStudent;
    const QVariantMap record = {
        {u"DocType"_s, 1}, {u"RegType"_s, 101}, {u"Umovi"_s, 0}, {u"Translate"_s, 0}};
    for (auto it = record.begin(); it != record.end(); ++it)
        student.setFieldValue(it.key(), it.value());
    QVERIFY(fDM->mdRegCenters->locate(u"RCID", 7)); // the longest centre name and address
    GetOpys(*fDM);
    // Uses the same short set as the centre test.
    goTo(7);
    QVERIFY(endIsShown(*fWindow->Step310reSheet));
    // Only the full 14 pt size is used, so nothing was shrunk.
    QCOMPARE(pointSizes(*fWindow->Step310reSheet->document()), QSet<double>{14.0});
}

QTEST_MAIN(FrmMainTest)
#include "frm_main_test.moc"
