/*
 * Drives the subject-choice page of the main window through its widgets and checks the effects on
 * the data module's subjects table. Each test gets a fresh data module and window from init, which
 * steps the wizard to index 5 before the test runs. cleanup clears the pending-card flag before
 * destroying the window, so closing asks nothing. The helpers locate a subject row by ID, either
 * to tick it directly or to read one field, so tests can compare widget state with table contents.
 * In limits_data, each row gives a click sequence, the boxes expected disabled and the expected
 * state of the forward button.
 */
#include "common/dialog_responder.h"
#include "data/tdm.h"
#include "toolkit/lookup_combo.h"
#include "toolkit/tag_check_box.h"
#include "wizard/frm_main.h"
#include "wizard/step230_page.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Top-to-bottom order of the boxes on the page, with ID 16 between 8 and 12. limits collects
// disabled IDs in this order, so every expected "disabled" list must follow it.
const QList<int> subjectIDs = {1, 2, 3, 4, 5, 6, 7, 8, 16, 12, 13, 14, 15};
} // namespace

class Step230PageTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void forwardRuleNeedsOneTickedSubject();
    void pageLayout();
    void limits_data();
    void limits();
    void languageFollowsTheSelector();
    void countsKeepTheCurrentRow();
    void valuesKeptAndEmptySelectorFilledOnEntering();
    void tickAndChooseByKeyboard();
    void handlerErrorsReachTheMessageDialog();

private:
    void goTo(int index);
    void setChecked(int subjID, int checked);
    int field(int subjID, QStringView name) const;
    // Dereferences the window's page pointer unchecked, so it is usable only between init and
    // cleanup.
    Step230Page& page() const { return *fWindow->tsStep230; }

    // Created before the window in init and reset after it in cleanup.
    std::unique_ptr<TDM> fDM;
    std::unique_ptr<TfrmMain> fWindow;
};

void Step230PageTest::init() {
    // A fresh data module each time: the subjects keep the applicant's choice.
    fDM = std::make_unique<TDM>();
    fDM->loadOtherCatalogues();
    fWindow = std::make_unique<TfrmMain>();
    fWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(fWindow.get()));
    // Every test starts on the page at index 5 of pcSteps, reached by forward clicks from the
    // first page.
    goTo(5);
}

void Step230PageTest::cleanup() {
    fDM->CardPending = false; // closing asks nothing
    fWindow.reset();
    fDM.reset();
}

// Goes through the navigation handler one step at a time instead of setting the index, so each
// page's leave and enter code runs. For example, goTo(4) then goTo(5) from index 5 is one rewind
// and one forward.
void Step230PageTest::goTo(int index) {
    while (fWindow->pcSteps->currentIndex() < index)
        fWindow->NavigateButtonClick(fWindow->btnForward);
    while (fWindow->pcSteps->currentIndex() > index)
        fWindow->NavigateButtonClick(fWindow->btnRewind);
}

// Edits the table row directly, bypassing the check box and its handlers. A failed locate ends
// only this helper, not the calling test.
void Step230PageTest::setChecked(int subjID, int checked) {
    TMemTable& subjects = *fDM->mdSubjects;
    QVERIFY(subjects.locate(u"SubjID", subjID));
    subjects.edit();
    subjects.setFieldValue(u"Checked", checked);
    subjects.post();
}

// An absent or non-numeric value reads as 0 through toInt.
int Step230PageTest::field(int subjID, QStringView name) const {
    return fDM->mdSubjects->lookup(u"SubjID", subjID, name).toInt();
}

// The forward rule is checked on the table alone, with no widget involved.
void Step230PageTest::forwardRuleNeedsOneTickedSubject() {
    TMemTable& subjects = *fDM->mdSubjects;
    QVERIFY(!Step230Complete(subjects));
    setChecked(16, 1); // the last row
    QVERIFY(Step230Complete(subjects));
    setChecked(16, 0);
    QVERIFY(!Step230Complete(subjects));
}

void Step230PageTest::pageLayout() {
    Step230Page& p = page();
    QCOMPARE(p.Step230lbTitle->text(),
             u"Здійсніть вибір предметів, із яких Ви бажаєте пройти ОРМІС"_s);
    QCOMPARE(p.Step400lbSubjName->text(), u"Назва предмета"_s);
    QCOMPARE(p.Step400lbLangName->text(), u"Мова перекладу тесту"_s);
    const QStringList captions = {u"Українська мова і література"_s,
                                  u"Історія України"_s,
                                  u"Математика"_s,
                                  u"Всесвітня історія"_s,
                                  u"Фізика"_s,
                                  u"Хімія"_s,
                                  u"Біологія"_s,
                                  u"Географія"_s,
                                  u"Російська мова"_s,
                                  u"Англійська мова"_s,
                                  u"Французька мова"_s,
                                  u"Німецька мова"_s,
                                  u"Іспанська мова"_s};
    int lastTop = 0;
    for (qsizetype i = 0; i < subjectIDs.size(); ++i) {
        const int id = subjectIDs[i];
        TagCheckBox* box = p.subjectBox(id);
        LookupCombo* selector = p.languageSelector(id);
        QVERIFY(box && selector);
        // The ID is zero-padded to two digits: ID 1 gives Step230cbx01 and ID 16 gives
        // Step230cbx16.
        QCOMPARE(box->objectName(), u"Step230cbx%1"_s.arg(id, 2, 10, QChar(u'0')));
        QCOMPARE(box->text(), captions[i]);
        QCOMPARE(box->tag(), id);
        QCOMPARE(selector->property("tag").toInt(), id);
        QVERIFY(box->geometry().top() > lastTop); // top to bottom in this order
        lastTop = box->geometry().top();
        // Shown exactly for the subjects whose test can be translated; disabled and empty.
        QCOMPARE(selector->isVisible(), id >= 2 && id <= 8);
        QVERIFY(!selector->isEnabled());
        QCOMPARE(selector->currentText(), QString());
        QVERIFY(box->isEnabled() && !box->isChecked());
    }
    // Every selector offers the seven languages.
    LookupCombo* selector = p.languageSelector(3);
    QStringList languages;
    for (int row = 0; row < selector->count(); ++row)
        languages << selector->itemText(row);
    QCOMPARE(languages,
             (QStringList{u"<перекладу не потребую>"_s, u"російська"_s, u"угорська"_s,
                          u"молдовська"_s, u"кримськотатарська"_s, u"польська"_s, u"румунська"_s}));
    // Nothing ticked: "Далі" disabled, the first box focused.
    QVERIFY(!fWindow->btnForward->isEnabled());
    QCOMPARE(QApplication::focusWidget(), p.subjectBox(1));
}

void Step230PageTest::limits_data() {
    QTest::addColumn<QList<int>>("clicks"); // boxes clicked in this order
    QTest::addColumn<QList<int>>("disabled");
    QTest::addColumn<bool>("forward");
    QTest::newRow("nothing ticked") << QList<int>{} << QList<int>{} << false;
    QTest::newRow("one tick enables Далі") << QList<int>{5} << QList<int>{} << true;
    // Four ticks is the cap. With 1, 2, 3 and 16 ticked, every unticked box is disabled, and
    // subject 1 counts toward the four.
    QTest::newRow("four ticks disable the rest, subject 1 counted")
        << QList<int>{1, 2, 3, 16} << QList<int>{4, 5, 6, 7, 8, 12, 13, 14, 15} << true;
    QTest::newRow("unticking one of four enables them again")
        << QList<int>{1, 2, 3, 16, 16} << QList<int>{} << true;
    // IDs 12 to 15 form one group: ticking 12 disables 13, 14 and 15 but leaves 16 enabled.
    QTest::newRow("a foreign language disables the other three, not Russian")
        << QList<int>{12} << QList<int>{13, 14, 15} << true;
    // Ticking 12, 1, 2 and 3 reaches four and disables everything else. Unticking 3 enables the
    // others again except 13, 14 and 15, which the group rule still holds.
    QTest::newRow("with a foreign language ticked, unticking one of four")
        << QList<int>{12, 1, 2, 3, 3} << QList<int>{13, 14, 15} << true;
    QTest::newRow("unticking the only subject") << QList<int>{7, 7} << QList<int>{} << false;
}

void Step230PageTest::limits() {
    QFETCH(QList<int>, clicks);
    QFETCH(QList<int>, disabled);
    QFETCH(bool, forward);
    Step230Page& p = page();
    for (int id : clicks)
        p.subjectBox(id)->click();
    QList<int> actual;
    for (int id : subjectIDs) {
        if (!p.subjectBox(id)->isEnabled())
            actual << id;
        // The Checked field must mirror its box on every row, not only on the clicked ones.
        QCOMPARE(field(id, u"Checked"), p.subjectBox(id)->isChecked() ? 1 : 0);
        // Selectors are enabled exactly for ticked subjects.
        QCOMPARE(p.languageSelector(id)->isEnabled(), p.subjectBox(id)->isChecked());
    }
    QCOMPARE(actual, disabled);
    QCOMPARE(fWindow->btnForward->isEnabled(), forward);
}

void Step230PageTest::languageFollowsTheSelector() {
    Step230Page& p = page();
    LookupCombo* maths = p.languageSelector(3);
    // Captured before any change, so the test can show that choosing a language recomposes the
    // number.
    const QString regNum = fDM->mdStudent->fieldText(u"RegNum");
    p.subjectBox(3)->click();
    QVERIFY(maths->isEnabled());
    // Ticking a translatable subject selects language 1, the first item. Unticking it below resets
    // the field to 0 and the text to empty.
    QCOMPARE(maths->currentText(), u"<перекладу не потребую>"_s);
    QCOMPARE(field(3, u"LangID"), 1);
    QCOMPARE(field(3, u"Checked"), 1);
    // Value 6 is the sixth item of the list, so the text follows the stored LangID.
    maths->setValue(6);
    QCOMPARE(maths->currentText(), u"польська"_s);
    QCOMPARE(field(3, u"LangID"), 6);
    QVERIFY(fDM->mdStudent->fieldText(u"RegNum") != regNum); // composed anew
    p.subjectBox(3)->click();
    QVERIFY(!maths->isEnabled());
    QCOMPARE(maths->currentText(), QString());
    QCOMPARE(field(3, u"LangID"), 0);
    QCOMPARE(field(3, u"Checked"), 0);
    // A subject without a language choice keeps language 0 when ticked.
    p.subjectBox(1)->click();
    QCOMPARE(field(1, u"Checked"), 1);
    QCOMPARE(field(1, u"LangID"), 0);
    QVERIFY(!p.languageSelector(1)->isVisible());
}

void Step230PageTest::countsKeepTheCurrentRow() {
    Step230Page& p = page();
    // Three ticks, of which only 13 is in the group 12 to 15, so the expected counts are 3 and 1.
    for (int id : {2, 13, 16})
        p.subjectBox(id)->click();
    TMemTable& subjects = *fDM->mdSubjects;
    // The cursor is parked on row 5 first; counting must leave it there and leave the table's
    // controls enabled.
    QVERIFY(subjects.locate(u"SubjID", 5));
    QCOMPARE(p.SubjCnt(), 3);
    QCOMPARE(p.ForeignCnt(), 1);
    QCOMPARE(subjects.fieldValue(u"SubjID").toInt(), 5);
    QVERIFY(!subjects.controlsDisabled());
}

void Step230PageTest::valuesKeptAndEmptySelectorFilledOnEntering() {
    Step230Page& p = page();
    p.subjectBox(2)->click();
    p.languageSelector(2)->setValue(6);
    p.subjectBox(4)->click();
    // Value 0 matches no item, so the enabled selector shows no text.
    p.languageSelector(4)->setValue(0); // shows nothing
    QCOMPARE(field(4, u"LangID"), 0);
    // Leaving and re-entering the page runs its enter code, which gives an empty, enabled, visible
    // selector language 1 while keeping ID 2's choice of 6.
    goTo(4);
    goTo(5);
    QVERIFY(p.subjectBox(2)->isChecked() && p.subjectBox(4)->isChecked());
    QCOMPARE(p.languageSelector(2)->currentText(), u"польська"_s);
    QCOMPARE(field(2, u"LangID"), 6);
    // The shown, enabled selector without text received language 1.
    QCOMPARE(p.languageSelector(4)->currentText(), u"<перекладу не потребую>"_s);
    QCOMPARE(field(4, u"LangID"), 1);
    QVERIFY(fWindow->btnForward->isEnabled());
    // With a subject ticked, entering the page puts the focus on the forward button.
    QCOMPARE(QApplication::focusWidget(), fWindow->btnForward);
}

void Step230PageTest::tickAndChooseByKeyboard() {
    Step230Page& p = page();
    TagCheckBox* history = p.subjectBox(2);
    history->setFocus();
    QTest::keyClick(history, Qt::Key_Space);
    QVERIFY(history->isChecked());
    QTest::keyClick(history, Qt::Key_Tab);
    LookupCombo* selector = p.languageSelector(2);
    QCOMPARE(QApplication::focusWidget(), selector);
    // From the first item, five Down presses reach the sixth, language 6.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(selector, Qt::Key_Down);
    QCOMPARE(selector->currentText(), u"польська"_s);
    QCOMPARE(field(2, u"LangID"), 6);
    // The tab order runs from a box to its selector, then to the next subject's box.
    QTest::keyClick(selector, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), p.subjectBox(3));
}

void Step230PageTest::handlerErrorsReachTheMessageDialog() {
    // A handler's error used to leave the slot and end the program; it is shown instead.
    ScopedDialogResponder responder;
    Step230Page& p = page();
    LookupCombo* maths = p.languageSelector(3);
    p.subjectBox(3)->click();
    QVERIFY(responder.messages().isEmpty());
    // Closing the table makes the following click and setValue handlers fail, one error message
    // each, hence two.
    fDM->mdSubjects->close();
    p.subjectBox(1)->click();
    maths->setValue(6);
    QCOMPARE(responder.messages().size(), 2);
    for (const ScopedDialogResponder::Message& message : responder.messages()) {
        QCOMPARE(message.type, int(TfrmDoalog::mtError));
        QVERIFY(!message.text.isEmpty());
    }
}

// Creates the application object and runs every slot, calling init before each test and cleanup
// after it.
QTEST_MAIN(Step230PageTest)
#include "step230_page_test.moc"
