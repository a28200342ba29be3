/*
 * Drives the wizard page at index 4 of the main window with Qt Test. First it checks three rule
 * functions on their own: Step210Complete, TranslateValue and TypedDateRuleMessage. Then it checks
 * the live page: its layout, typing filters, address, post index, special conditions, foreign
 * documents, territory picker, values kept across pages and the Enter key. init gives every test
 * function a fresh applicant record, a ScopedDialogResponder and a window already on the page, and
 * cleanup tears them down in reverse. Sequence tests share run, which turns each data row's step
 * strings into clicks, typing and record writes, and checkSequence, which then compares the listed
 * record fields, the captured dialog texts and whether the forward button is enabled. The
 * FixedToday member keeps the date at 2012-03-01 for every test.
 */
#include "common/dialog_responder.h"
#include "data/tdm.h"
#include "pickers/frm_address.h"
#include "platform/clock.h"
#include "support/catalogue_module.h"
#include "support/picker_driver.h"
#include "support/typing.h"
#include "toolkit/lookup_combo.h"
#include "toolkit/mask_edit.h"
#include "toolkit/tag_check_box.h"
#include "toolkit/tag_radio_button.h"
#include "toolkit/tree_list.h"
#include "toolkit/typed_date_edit.h"
#include "wizard/frm_main.h"
#include "wizard/step210_page.h"
#include "wizard/typed_value_rules.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

// Lets Step210Answers::Choice serve as a QTest data column type through addColumn and QFETCH.
Q_DECLARE_METATYPE(Step210Answers::Choice)

namespace {

// The upper date bound: 01.03.2012 is accepted and 02.03.2012 is rejected in both dateRule and
// specialConditions.
const QDate today(2012, 3, 1);
const QDate birthDay(1994, 3, 2);
// Position of the page in pcSteps; the "reenter" step goes to index 5 and back to 4.
constexpr int step210Index = 4;

// A complete address but for what a test row leaves out: Zhmerynka (region 05, centre 5).
const QStringList completeAddress = {u"TerPlace=0510300000"_s, u"Step210edPostIndex:23100"_s,
                                     u"street=1"_s, u"Step210edStreetName:Київська"_s,
                                     u"Step210edHouseNum:12"_s};

} // namespace

// The page in the main window, on a fresh applicant record holding step 200's data. Each row
// of the sequence tables is a list of steps the applicant takes:
//   "Step210edName:text"  focus the editor, replace its text by typing, then Tab
//   "click:Name"          click the radio button or box
//   "street=N"            choose street type N in the drop-down list
//   "TerPlace=code"       the territory picker's choice arrives (null for "null")
//   "Field=value"         step 200 wrote the applicant record (RegType, DocType)
//   "reenter"             go on to step 230 and back
class Step210PageTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test function, so before any init builds a window.
    void initTestCase() { CatalogueModule(); }
    void init();
    void cleanup();

    // Each *_data function fills a table, and its test function runs once per row with QFETCH
    // reading that row.
    void forwardRule_data();
    void forwardRule();
    void translateRule_data();
    void translateRule();
    void dateRule_data();
    void dateRule();
    void pageLayout();
    void typing_data();
    void typing();
    void address_data();
    void address();
    void postIndex_data();
    void postIndex();
    void specialConditions_data();
    void specialConditions();
    void foreignDocuments_data();
    void foreignDocuments();
    void territoryThroughThePicker();
    void valuesKeptAcrossPages();
    void enterMovesOnFromTheSevenEditors();

private:
    // Valid only between init and cleanup, while fWindow holds a window.
    Step210Page& page() const { return *fWindow->tsStep210; }
    // Walks the wizard one button click at a time, so every page on the way is entered and left as
    // a user would.
    void goTo(int index);
    // Interprets the step strings described above the class, in order.
    void run(const QStringList& steps);
    // Replaces an editor's whole text by real key presses and leaves it with Tab, so the editor's
    // leave handling runs.
    void typeInto(MaskEdit* editor, const QString& text);
    // Declares the four columns that every sequence test shares; a test may append more after
    // them.
    static void addSequenceColumns();
    // Runs the row's steps, then checks the record, the messages and the forward button.
    void checkSequence();

    // Declared first, so it lives for the whole test object and outlives every window; the page's
    // date checks therefore treat 2012-03-01 as today.
    Clock::FixedToday fToday{today};
    // Owned by pointer so init and cleanup can build and destroy a fresh window for each test
    // function.
    std::unique_ptr<TfrmMain> fWindow;
    // Created before the window and released after it, so it exists for the window's whole life.
    std::unique_ptr<ScopedDialogResponder> fDialogs;
};

// Writes the step-200 data before the window exists: DocType 1 makes the identity box read
// "паспорт", and RegType 102 keeps the school box hidden. The responder and the window are then
// made, the window is activated and the page is reached by navigation.
void Step210PageTest::init() {
    DM->createApplicantRecord();
    TMemTable& student = *DM->mdStudent;
    student.setFieldValue(u"BirthDay", birthDay);
    student.setFieldValue(u"DocType", 1);
    student.setFieldValue(u"RegType", 102);
    fDialogs = std::make_unique<ScopedDialogResponder>();
    fWindow = std::make_unique<TfrmMain>();
    fWindow->show();
    fWindow->activateWindow();
    // The focus checks in later tests depend on an active window; if activation never arrives,
    // init fails and the test function is skipped.
    QVERIFY(QTest::qWaitForWindowActive(fWindow.get()));
    // Reaches the page through forward clicks rather than by setting the stack index directly.
    goTo(step210Index);
}

void Step210PageTest::cleanup() {
    DM->CardPending = false; // closing asks nothing
    // The window goes first, while the responder still exists.
    fWindow.reset();
    fDialogs.reset();
}

// Relies on every click changing the index by one step; a page that kept its index would keep the
// loop running.
void Step210PageTest::goTo(int index) {
    while (fWindow->pcSteps->currentIndex() < index)
        fWindow->NavigateButtonClick(fWindow->btnForward);
    while (fWindow->pcSteps->currentIndex() > index)
        fWindow->NavigateButtonClick(fWindow->btnRewind);
}

// Selecting all and pressing Delete empties the editor first, so the typed text is the whole new
// value and an empty text erases it.
void Step210PageTest::typeInto(MaskEdit* editor, const QString& text) {
    editor->setFocus();
    // Focus arrives through events, so the check retries; on failure it returns from typeInto and
    // the test is marked failed.
    QTRY_VERIFY(editor->hasFocus());
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    TypeKeys(editor, text);
    // Tab leaves the editor, which is when its text is checked and written to the record, as the
    // post index messages show.
    QTest::keyClick(editor, Qt::Key_Tab);
}

// The branches are tried in this order, and the order matters: "click:Name" has a colon, so it
// must be caught before the editor branch, which would otherwise look for an editor named "click".
void Step210PageTest::run(const QStringList& steps) {
    for (const QString& step : steps) {
        // Positions found once per step and shared by the editor branch and the field branch.
        const qsizetype colon = step.indexOf(u':');
        const qsizetype equals = step.indexOf(u'=');
        if (step == u"reenter") {
            goTo(step210Index + 1);
            goTo(step210Index);
        } else if (step.startsWith(u"click:")) {
            // mid(6) drops "click:", so "click:Step210rbtNoTranslate" finds the button named
            // Step210rbtNoTranslate.
            auto* button = page().findChild<QAbstractButton*>(step.mid(6));
            // A missing control marks the test failed and leaves run; the steps after it are not
            // taken.
            QVERIFY2(button, qPrintable(step));
            button->click();
        } else if (colon > 0 && (equals < 0 || colon < equals)) {
            auto* editor = page().findChild<MaskEdit*>(step.left(colon));
            QVERIFY2(editor, qPrintable(step));
            typeInto(editor, step.mid(colon + 1));
        } else if (step.startsWith(u"street=")) {
            // Sets the drop-down's value directly, without opening the list; mid(7) drops
            // "street=".
            page().Step210edStreetType->setValue(step.mid(7).toInt());
        } else if (step.startsWith(u"TerPlace=")) {
            const QString code = step.mid(9);
            // The literal "null" becomes an invalid QVariant, which stands for no territory
            // chosen.
            page().Step210edTerPlace->setValue(code == u"null" ? QVariant() : QVariant(code));
        } else {
            // Whatever is left must be "Field=value" with a non-empty field name; the value is
            // stored as an int, so "RegType=109" writes 109, and a non-numeric value would write
            // 0.
            QVERIFY2(equals > 0, qPrintable(step));
            DM->mdStudent->setFieldValue(step.left(equals), step.mid(equals + 1).toInt());
        }
    }
}

void Step210PageTest::addSequenceColumns() {
    QTest::addColumn<QStringList>("steps");
    // Only the listed fields are compared; any field left out of the map is not checked.
    QTest::addColumn<QVariantMap>("fields");   // expected in the applicant record
    QTest::addColumn<QStringList>("messages"); // shown through the message dialog
    QTest::addColumn<bool>("forward");         // "Далі" enabled at the end
}

// QFETCH reads the current row even from this helper; callers that need a column again fetch it
// themselves.
void Step210PageTest::checkSequence() {
    QFETCH(QStringList, steps);
    QFETCH(QVariantMap, fields);
    QFETCH(QStringList, messages);
    QFETCH(bool, forward);
    run(steps);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        QCOMPARE(DM->mdStudent->fieldValue(it.key()), it.value());
    // The whole ordered list must match, so any extra or missing message fails the row; an empty
    // list means no message was shown.
    QCOMPARE(fDialogs->texts(), messages);
    QCOMPARE(fWindow->btnForward->isEnabled(), forward);
}

// ---- rules without a window ---------------------------------------------------------------

void Step210PageTest::forwardRule_data() {
    using Choice = Step210Answers::Choice;
    // Each entry replaces one field of the base row built in forwardRule; a null QVariant empties
    // the field.
    QTest::addColumn<QVariantMap>("changes"); // over a complete address, special conditions "Ні"
    QTest::addColumn<Choice>("translate");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("complete");
    const QVariant null;
    const QVariantMap none;
    // The base row alone, with translation answered "Ні", is complete.
    QTest::newRow("complete") << none << Choice::No << false << true;
    QTest::newRow("no territory") << QVariantMap{{u"TerPlace"_s, null}} << Choice::No << false
                                  << false;
    // Four digits are not a full post index.
    QTest::newRow("four-digit index")
        << QVariantMap{{u"PostIndex"_s, u"0100"_s}} << Choice::No << false << false;
    QTest::newRow("no street type")
        << QVariantMap{{u"StreetType"_s, null}} << Choice::No << false << false;
    QTest::newRow("street without name")
        << QVariantMap{{u"StreetName"_s, u"   "_s}} << Choice::No << false << false;
    QTest::newRow("no house number")
        << QVariantMap{{u"HouseNum"_s, null}} << Choice::No << false << false;
    // With a street any house number value will do, even an empty one.
    QTest::newRow("street, empty house number")
        << QVariantMap{{u"HouseNum"_s, u""_s}} << Choice::No << false << true;
    // With street type 0 the house number "1" from the base row still completes the address, even
    // with no street name.
    QTest::newRow("no street, house number")
        << QVariantMap{{u"StreetType"_s, 0}, {u"StreetName"_s, null}} << Choice::No << false
        << true;
    // Without a street, a house number of one space does not count, whereas with a street even ""
    // did.
    QTest::newRow("no street, blank house number")
        << QVariantMap{{u"StreetType"_s, 0}, {u"StreetName"_s, null}, {u"HouseNum"_s, u" "_s}}
        << Choice::No << false << false;
    // Umovi empty means the special-conditions question is unanswered.
    QTest::newRow("conditions unanswered")
        << QVariantMap{{u"Umovi"_s, null}} << Choice::No << false << false;
    // Umovi 9 is the value of the "Так" radio button's tag, which needs both a conclusion number
    // and a date.
    QTest::newRow("conditions, number without date")
        << QVariantMap{{u"Umovi"_s, 9}, {u"ConclusionNum"_s, u"12"_s}} << Choice::No << false
        << false;
    QTest::newRow("conditions, number and date")
        << QVariantMap{{u"Umovi"_s, 9},
                       {u"ConclusionNum"_s, u"12"_s},
                       {u"ConclusionDate"_s, QDate(2011, 1, 1)}}
        << Choice::No << false << true;
    // A number made only of spaces counts as no number.
    QTest::newRow("conditions, number of spaces")
        << QVariantMap{{u"Umovi"_s, 9},
                       {u"ConclusionNum"_s, u"  "_s},
                       {u"ConclusionDate"_s, QDate(2011, 1, 1)}}
        << Choice::No << false << false;
    // Choice::None means the translation question is unanswered; under Choice::Yes, the ticked
    // flag must be true.
    QTest::newRow("translation unanswered") << none << Choice::None << false << false;
    QTest::newRow("translation, no document") << none << Choice::Yes << false << false;
    QTest::newRow("translation, a document") << none << Choice::Yes << true << true;
}

// Checks the rule on a standalone table with the same fields as mdStudent, so no window or
// applicant record is involved. The base row is a complete address with Umovi 0; the row's changes
// are applied over it before Step210Complete decides.
void Step210PageTest::forwardRule() {
    QFETCH(QVariantMap, changes);
    QFETCH(Step210Answers::Choice, translate);
    QFETCH(bool, ticked);
    QFETCH(bool, complete);
    TMemTable student(u"student"_s, DM->mdStudent->fields());
    student.open();
    student.append();
    student.setFieldValue(u"TerPlace", u"8000000000"_s);
    student.setFieldValue(u"PostIndex", u"01001"_s);
    student.setFieldValue(u"StreetType", 1);
    student.setFieldValue(u"StreetName", u"Хрещатик"_s);
    student.setFieldValue(u"HouseNum", u"1"_s);
    student.setFieldValue(u"Umovi", 0);
    // Applied after the base values, so they replace them rather than being replaced.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        student.setFieldValue(it.key(), it.value());
    // The brace list builds Step210Answers from the translation choice and whether a document box
    // is ticked.
    QCOMPARE(Step210Complete(student, {translate, ticked}), complete);
}

// Under "Так" the identity document adds 1 and the school document adds 2, so none gives 0, one
// box gives 1 or 2, and both give 3.
void Step210PageTest::translateRule_data() {
    using Choice = Step210Answers::Choice;
    QTest::addColumn<Choice>("answer");
    QTest::addColumn<bool>("identity");
    QTest::addColumn<bool>("school");
    QTest::addColumn<int>("translate");
    QTest::newRow("Так, none") << Choice::Yes << false << false << 0;
    QTest::newRow("Так, identity") << Choice::Yes << true << false << 1;
    QTest::newRow("Так, school") << Choice::Yes << false << true << 2;
    QTest::newRow("Так, both") << Choice::Yes << true << true << 3;
    // The boxes keep their ticks under "Ні"; nothing is translated.
    QTest::newRow("Ні, both ticked") << Choice::No << true << true << 0;
    // An unanswered question gives 0 whatever is ticked.
    QTest::newRow("unanswered, ticked") << Choice::None << true << false << 0;
}

void Step210PageTest::translateRule() {
    QFETCH(Step210Answers::Choice, answer);
    QFETCH(bool, identity);
    QFETCH(bool, school);
    QFETCH(int, translate);
    QCOMPARE(TranslateValue(answer, identity, school), translate);
}

// maskError is the editor's own verdict on the text; an empty expected message means the date is
// accepted.
void Step210PageTest::dateRule_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("maskError");
    QTest::addColumn<QString>("message");
    const QString wrong = u"Неправильна дата!"_s;
    const QString wrongInput = u"Неправильно введена дата!"_s;
    // An empty text gets the "wrong input" wording, not the plain "wrong date" one.
    QTest::newRow("empty") << QString() << false << wrongInput;
    // The editor's own check comes first, then whether the text converts, then the bounds.
    QTest::newRow("incomplete") << u"12.03.20"_s << true << wrong;
    // A real date within the bounds is still rejected when the editor flags it, which shows the
    // mask check comes first.
    QTest::newRow("flagged by the editor") << u"12.03.2011"_s << true << wrong;
    // 30 February does not convert to a date, so it gets the "wrong input" wording.
    QTest::newRow("no such day") << u"30.02.2011"_s << false << wrongInput;
    // Both bounds are inclusive: the birth day and today pass, and the days just outside them
    // fail.
    QTest::newRow("day before the lower bound") << u"01.03.1994"_s << false << wrong;
    QTest::newRow("the lower bound") << u"02.03.1994"_s << false << QString();
    QTest::newRow("the upper bound") << u"01.03.2012"_s << false << QString();
    QTest::newRow("day after the upper bound") << u"02.03.2012"_s << false << wrong;
}

void Step210PageTest::dateRule() {
    QFETCH(QString, text);
    QFETCH(bool, maskError);
    QFETCH(QString, message);
    // The birth day and today from init and the clock are passed as the bounds.
    QCOMPARE(TypedDateRuleMessage(text, maskError, birthDay, today), message);
    if (message.isEmpty()) // without bounds the date passes as well
        QCOMPARE(TypedDateRuleMessage(text, false, QDate(), QDate()), QString());
}

// ---- the page ----------------------------------------------------------------------------------

void Step210PageTest::pageLayout() {
    // Checks the page as first entered, with DocType 1, RegType 102 and nothing answered.
    Step210Page& p = page();
    // A group box's title is a QLabel child named after the box with "Title" appended.
    const auto title = [&](QGroupBox* box) {
        return box->findChild<QLabel*>(box->objectName() + u"Title"_s)->text();
    };
    QCOMPARE(title(p.Step210gbxAddress),
             u"Зазначте поштову адресу, за якою Вам буде надіслано Сертифікат ОРМІС, "
             u"запрошення-перепустку для участі в ОРМІС. Пам’ятайте, що розподіл  абітурієнтів "
             u"між пунктами тестування буде здійснюватися з урахуванням указаної Вами адреси."_s);
    QCOMPARE(title(p.Step210gbxUmovi),
             u"Чи потребуєте Ви відповідно до висновку закладу охорони здоров’я створення "
             u"особливих (специфічних) умов проходження ОРМІС?"_s);
    QCOMPARE(title(p.Step210gbxTranslate),
             u"Зазначте, чи використовували Ви для створення заяви-реєстраційної картки "
             u"документ, оформлений іноземною мовою. Якщо вибираєте відповідь «Так», то вкажіть "
             u"який саме документ"_s);
    // Keyboard order with the texts and hints of each control.
    const QList<QPair<QWidget*, QString>> order = {
        {p.Step210btnGetAddress, u"Вибрати"_s},
        {p.Step210edPostIndex, u"Поштовий індекс"_s},
        {p.Step210edStreetType, u"Тип вулиці"_s},
        {p.Step210edStreetName, u"Назва вулиці"_s},
        {p.Step210edHouseNum, u"№ будинку, корпус (якщо є)"_s},
        {p.Step210edFlatNum, u"№ квартири"_s},
        {p.Step210rbtHaveConclusion, u"Так"_s},
        {p.Step210edOtherNum, u"Номер висновку закладу охорони здоров’я"_s},
        {p.Step210edOtherDate, u"Дата видачі висновку (у форматі дд.мм.рррр)"_s},
        {p.Step210rbtWithOutConclusion, u"Ні"_s},
        {p.Step210rbtHaveTranslate, u"Так"_s},
        {p.Step210cbxDocs, u"паспорт"_s}, // the applicant's document type, on entering
        {p.Step210cbxSchool, u"документ про отримання повної загальної середньої освіти"_s},
        {p.Step210rbtNoTranslate, u"Ні"_s},
    };
    // Each control's next stop in the focus chain must be the next entry in the list, so the list
    // is the Tab order.
    for (qsizetype i = 0; i < order.size(); ++i) {
        QWidget* control = order[i].first;
        if (i + 1 < order.size()) {
            QWidget* next = control->nextInFocusChain();
            // Controls that take no focus and the hidden territory editor are skipped when looking
            // for the next stop.
            while (next->focusPolicy() == Qt::NoFocus || next == p.Step210edTerPlace)
                next = next->nextInFocusChain();
            QCOMPARE(next, order[i + 1].first);
        }
        // Buttons show their own text; an editor's caption is the label whose name swaps
        // "Step210ed" for "Step210lb".
        QString text;
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            text = button->text();
        else if (QLabel* label = p.findChild<QLabel*>(
                     control->objectName().replace(u"Step210ed"_s, u"Step210lb"_s)))
            text = label->text();
        QCOMPARE(text, order[i].second);
    }
    // Tooltips are checked only for the address controls.
    const QList<QPair<QWidget*, QString>> hints = {
        {p.Step210btnGetAddress,
         u"Виберіть із довідника необхідні для зазначення Вашого місця проживання дані"_s},
        {p.Step210edPostIndex, u"Уведіть п'ятизначний код поштового індексу"_s},
        {p.Step210edStreetType, u"Виберіть із списку тип вулиці"_s},
        {p.Step210edStreetName, u"Уведіть назву вулиці, на якій Ви проживаєте"_s},
        {p.Step210edHouseNum, u"Уведіть номер будинку"_s},
        {p.Step210edFlatNum, u"Уведіть номер квартири"_s}};
    for (const auto& [control, hint] : hints)
        QCOMPARE(control->toolTip(), hint);
    QCOMPARE(p.Step210lbTerAddress->text(), u"Назва адміністративно-територіальної одиниці:"_s);
    // The read-only memo shows this placeholder until a territory is chosen.
    QCOMPARE(p.Step210mTerAddress->toPlainText(), u"<Не визначено>"_s);
    QVERIFY(p.Step210mTerAddress->isReadOnly());
    QVERIFY(!p.Step210edTerPlace->isVisible());
    // All 13 street types fit in the list without scrolling; the last one, at index 12, means
    // "<відсутня>".
    QCOMPARE(p.Step210edStreetType->dropDownRows(), 13);
    QCOMPARE(p.Step210edStreetType->count(), 13);
    QCOMPARE(p.Step210edStreetType->itemText(12), u"<відсутня>"_s);
    // Only checks that the street name editor's style sheet mentions red.
    QVERIFY(p.Step210edStreetName->styleSheet().contains(u"red"_s));
    // Nothing answered; the conclusion's labels and editors, the boxes and (type 102) the
    // school box off; without a street type the street editors too.
    for (TagRadioButton* button : {p.Step210rbtHaveConclusion, p.Step210rbtWithOutConclusion,
                                   p.Step210rbtHaveTranslate, p.Step210rbtNoTranslate})
        QVERIFY(!button->isChecked());
    // These tags are the values stored in Umovi: 9 for "Так" and 0 for "Ні", as the
    // specialConditions rows show.
    QCOMPARE(p.Step210rbtHaveConclusion->tag(), 9);
    QCOMPARE(p.Step210rbtWithOutConclusion->tag(), 0);
    // Each failure names the control that was still enabled.
    for (QWidget* control : std::initializer_list<QWidget*>{
             p.Step210lbOtherNum, p.Step210edOtherNum, p.Step210lbOtherDate, p.Step210edOtherDate,
             p.Step210cbxDocs, p.Step210cbxSchool, p.Step210edStreetName, p.Step210edHouseNum,
             p.Step210edFlatNum})
        QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    // RegType 102 keeps the school document box hidden.
    QVERIFY(!p.Step210cbxSchool->isVisible());
    QVERIFY(!fWindow->btnForward->isEnabled());
    // On entering an incomplete page the focus starts in the post index editor.
    QCOMPARE(QApplication::focusWidget(), p.Step210edPostIndex);
}

// Each row names an editor, what is typed into it, the record field it writes, and the value
// expected in both the field and the editor.
void Step210PageTest::typing_data() {
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("stored");
    const QString name = u"Step210edStreetName"_s;
    // Letters are dropped as they are typed, so "0a1b0c01" leaves "01001".
    QTest::newRow("index: letters cannot be typed")
        << u"Step210edPostIndex"_s << u"0a1b0c01"_s << u"PostIndex"_s << QVariant(u"01001"_s);
    QTest::newRow("street: Cyrillic, digits, hyphen, spaces")
        << name << u"Героїв 93-ї бригади"_s << u"StreetName"_s
        << QVariant(u"Героїв 93-ї бригади"_s);
    // Latin letters other than I, V and X are dropped. In "XIV Abc Партз'їзду" the word Abc
    // vanishes, but the spaces on either side of it stay, which leaves two spaces.
    QTest::newRow("street: Latin I, V, X only")
        << name << u"XIV Abc Партз'їзду"_s << u"StreetName"_s << QVariant(u"XIV  Партз'їзду"_s);
    // The editor holds at most 50 characters, so the 51st key press adds nothing.
    QTest::newRow("street: 51 characters cannot be entered")
        << name << QString(51, u'ш') << u"StreetName"_s << QVariant(QString(50, u'ш'));
    // Lower-case Cyrillic letters are stored in upper case: "12а/б" becomes "12А/Б".
    QTest::newRow("house: upper case")
        << u"Step210edHouseNum"_s << u"12а/б"_s << u"HouseNum"_s << QVariant(u"12А/Б"_s);
    QTest::newRow("flat: upper case")
        << u"Step210edFlatNum"_s << u"7є"_s << u"FlatNum"_s << QVariant(u"7Є"_s);
}

void Step210PageTest::typing() {
    QFETCH(QString, editor);
    QFETCH(QString, typed);
    QFETCH(QString, field);
    QFETCH(QVariant, stored);
    // A street type is chosen first because, without one, the street, house and flat editors are
    // disabled.
    run({u"street=1"_s});
    auto* edit = page().findChild<MaskEdit*>(editor);
    typeInto(edit, typed);
    QCOMPARE(DM->mdStudent->fieldValue(field), stored);
    QCOMPARE(edit->text(), stored.toString());
    // None of these inputs raises a message.
    QVERIFY(fDialogs->texts().isEmpty());
}

void Step210PageTest::address_data() {
    addSequenceColumns();
    // Both questions are answered "Ні", so only the address decides whether the forward button is
    // enabled.
    const QStringList answered = {u"click:Step210rbtWithOutConclusion"_s,
                                  u"click:Step210rbtNoTranslate"_s};
    const QVariant null;
    QTest::newRow("complete, Zhmerynka")
        << completeAddress + answered
        << QVariantMap{{u"TerPlace"_s, u"0510300000"_s}, {u"StreetType"_s, 1}} << QStringList()
        << true;
    // Choosing street type 0 after a complete address empties the street name but keeps house
    // number 12, and the page stays complete.
    QTest::newRow("street type 0 empties the street name")
        << completeAddress + answered + QStringList{u"street=0"_s}
        << QVariantMap{{u"StreetType"_s, 0}, {u"StreetName"_s, null}, {u"HouseNum"_s, u"12"_s}}
        << QStringList() << true;
    // The blank house number is stored as typed, two spaces untrimmed, and without a street it
    // leaves the page incomplete.
    QTest::newRow("street type 0, blank house number")
        << completeAddress + answered + QStringList{u"street=0"_s, u"Step210edHouseNum:  "_s}
        << QVariantMap{{u"HouseNum"_s, u"  "_s}} << QStringList() << false;
    // mid(0, 4) keeps everything except the house number step, so street type 1 comes with no
    // house number.
    QTest::newRow("street type 1 without a house number")
        << QStringList(completeAddress.mid(0, 4)) + answered << QVariantMap{{u"HouseNum"_s, null}}
        << QStringList() << false;
    // An erased house number is null again, not an empty text that would complete it.
    QTest::newRow("house number erased")
        << completeAddress + answered + QStringList{u"Step210edHouseNum:"_s}
        << QVariantMap{{u"HouseNum"_s, null}} << QStringList() << false;
    // Erasing the street name leaves the field null.
    QTest::newRow("street name erased")
        << completeAddress + answered + QStringList{u"Step210edStreetName:"_s}
        << QVariantMap{{u"StreetName"_s, null}} << QStringList() << false;
    QTest::newRow("territory gone") << completeAddress + answered + QStringList{u"TerPlace=null"_s}
                                    << QVariantMap{{u"TerPlace"_s, null}} << QStringList() << false;
    // A complete address with both questions unanswered keeps the forward button disabled.
    QTest::newRow("address without the answers")
        << completeAddress << QVariantMap{} << QStringList() << false;
}

void Step210PageTest::address() {
    checkSequence();
    // Fetched again, because checkSequence's QFETCH variables are local to it.
    QFETCH(bool, forward);
    const QVariant streetType = DM->mdStudent->fieldValue(u"StreetType");
    // The street name editor is enabled only while the stored street type is not 0.
    QCOMPARE(page().Step210edStreetName->isEnabled(), streetType.toInt() != 0);
    // The house number editor is enabled in every row, since each row chooses a street type.
    QVERIFY(page().Step210edHouseNum->isEnabled());
    if (forward) // Zhmerynka's region is served by centre 5
        QCOMPARE(DM->mdRegCenters->fieldValue(u"RCID").toInt(), 5);
}

void Step210PageTest::postIndex_data() {
    addSequenceColumns();
    // The single message shown for any index that is not five digits.
    const QString wrong = u"Невірний поштовий індекс!"_s;
    const QVariant null;
    // Any five digits are accepted; the forward button stays off only because nothing else is
    // filled.
    QTest::newRow("any five digits")
        << QStringList{u"Step210edPostIndex:99999"_s} << QVariantMap{{u"PostIndex"_s, u"99999"_s}}
        << QStringList() << false;
    QTest::newRow("four digits") << QStringList{u"Step210edPostIndex:0100"_s}
                                 << QVariantMap{{u"PostIndex"_s, null}} << QStringList{wrong}
                                 << false;
    // Erasing a valid index is rejected too, with a message and a null field.
    QTest::newRow("erased") << QStringList{u"Step210edPostIndex:01001"_s, u"Step210edPostIndex:"_s}
                            << QVariantMap{{u"PostIndex"_s, null}} << QStringList{wrong} << false;
    // The first, three-digit index leaves one message; the five-digit one that replaces it is
    // stored.
    QTest::newRow("a wrong one replaced")
        << QStringList{u"Step210edPostIndex:123"_s, u"Step210edPostIndex:12345"_s}
        << QVariantMap{{u"PostIndex"_s, u"12345"_s}} << QStringList{wrong} << false;
}

void Step210PageTest::postIndex() {
    checkSequence();
    // For example, "four digits" and "erased" expect the focus to stay put, while "a wrong one
    // replaced" has one message but a stored index, so the focus has moved on.
    QFETCH(QStringList, messages);
    // A rejected index keeps the focus in its editor; an accepted one lets it go.
    QCOMPARE(page().Step210edPostIndex->hasFocus(),
             messages.size() == 1 && DM->mdStudent->fieldIsNull(u"PostIndex"));
}

void Step210PageTest::specialConditions_data() {
    addSequenceColumns();
    // A complete address with translation answered "Ні", so the conditions alone decide whether
    // the forward button is enabled.
    const QStringList before = completeAddress + QStringList{u"click:Step210rbtNoTranslate"_s};
    const QString yes = u"click:Step210rbtHaveConclusion"_s;
    const QString no = u"click:Step210rbtWithOutConclusion"_s;
    const QString number = u"Step210edOtherNum:12/345"_s;
    const QVariant null;
    const QString wrong = u"Неправильна дата!"_s;
    // "Ні" stores 0 and leaves no conclusion number.
    QTest::newRow("Ні") << before + QStringList{no}
                        << QVariantMap{{u"Umovi"_s, 0}, {u"ConclusionNum"_s, null}} << QStringList()
                        << true;
    // A number without a date leaves the page incomplete.
    QTest::newRow("Так, number, no date")
        << before + QStringList{yes, number}
        << QVariantMap{{u"Umovi"_s, 9}, {u"ConclusionNum"_s, u"12/345"_s}} << QStringList()
        << false;
    // A date outside the bounds shows "Неправильна дата!" and leaves the date field null.
    QTest::newRow("Так, date before the birth date")
        << before + QStringList{yes, number, u"Step210edOtherDate:01.03.1994"_s}
        << QVariantMap{{u"ConclusionDate"_s, null}} << QStringList{wrong} << false;
    QTest::newRow("Так, date after today")
        << before + QStringList{yes, number, u"Step210edOtherDate:02.03.2012"_s}
        << QVariantMap{{u"ConclusionDate"_s, null}} << QStringList{wrong} << false;
    // 31 April does not exist, so the "wrong input" wording is shown.
    QTest::newRow("Так, not a date")
        << before + QStringList{yes, number, u"Step210edOtherDate:31.04.2011"_s}
        << QVariantMap{{u"ConclusionDate"_s, null}} << QStringList{u"Неправильно введена дата!"_s}
        << false;
    // An incomplete date is flagged by the editor's mask and gets the plain "wrong date" wording.
    QTest::newRow("Так, incomplete date")
        << before + QStringList{yes, number, u"Step210edOtherDate:12.05"_s}
        << QVariantMap{{u"ConclusionDate"_s, null}} << QStringList{wrong} << false;
    // Digits alone fill the mask: "15012012" is read as 15.01.2012.
    QTest::newRow("Так, date typed as digits")
        << before + QStringList{yes, number, u"Step210edOtherDate:15012012"_s}
        << QVariantMap{{u"ConclusionDate"_s, QDate(2012, 1, 15)}} << QStringList() << true;
    // The birth day itself is the lowest date accepted.
    QTest::newRow("Так, valid") << before +
                                       QStringList{yes, number, u"Step210edOtherDate:02.03.1994"_s}
                                << QVariantMap{{u"Umovi"_s, 9},
                                               {u"ConclusionNum"_s, u"12/345"_s},
                                               {u"ConclusionDate"_s, birthDay}}
                                << QStringList() << true;
    // Switching from "Так" to "Ні" clears both the number and the date from the record.
    QTest::newRow("Ні after Так empties both")
        << before + QStringList{yes, number, u"Step210edOtherDate:10.10.2011"_s, no}
        << QVariantMap{{u"Umovi"_s, 0}, {u"ConclusionNum"_s, null}, {u"ConclusionDate"_s, null}}
        << QStringList() << true;
    // Choosing the chosen answer again changes nothing: the conclusion typed stays.
    QTest::newRow("Так clicked again keeps the conclusion")
        << before + QStringList{yes, number, u"Step210edOtherDate:10.10.2011"_s, yes}
        << QVariantMap{{u"Umovi"_s, 9},
                       {u"ConclusionNum"_s, u"12/345"_s},
                       {u"ConclusionDate"_s, QDate(2011, 10, 10)}}
        << QStringList() << true;
    // Once "Ні" has cleared them, choosing "Так" again starts empty and incomplete.
    QTest::newRow("Так, Ні, Так starts with both empty")
        << before + QStringList{yes, number, u"Step210edOtherDate:10.10.2011"_s, no, yes}
        << QVariantMap{{u"Umovi"_s, 9}, {u"ConclusionNum"_s, null}, {u"ConclusionDate"_s, null}}
        << QStringList() << false;
    // Clicking "Ні" twice raises no message and keeps 0.
    QTest::newRow("Ні clicked again")
        << before + QStringList{no, no} << QVariantMap{{u"Umovi"_s, 0}, {u"ConclusionNum"_s, null}}
        << QStringList() << true;
    // A number of spaces is stored as null, so even a valid date cannot complete the page.
    QTest::newRow("Так, a number of spaces")
        << before + QStringList{yes, u"Step210edOtherNum:   "_s, u"Step210edOtherDate:10.10.2011"_s}
        << QVariantMap{{u"ConclusionNum"_s, null}} << QStringList() << false;
}

void Step210PageTest::specialConditions() {
    checkSequence();
    Step210Page& p = page();
    // Whichever conditions answer ends up chosen decides which of the four states below is
    // expected.
    const bool yes = p.Step210rbtHaveConclusion->isChecked();
    // The conclusion labels and editors are enabled only under "Так".
    for (QWidget* control : std::initializer_list<QWidget*>{
             p.Step210lbOtherNum, p.Step210edOtherNum, p.Step210lbOtherDate, p.Step210edOtherDate})
        QCOMPARE(control->isEnabled(), yes);
    // Under "Ні" the editors are off the record: nothing typed reaches it.
    QCOMPARE(p.Step210edOtherNum->isBound(), yes);
    // Same for the date editor.
    QCOMPARE(p.Step210edOtherDate->isBound(), yes);
    // The card prints the conditions of the current mdUmovi row.
    QCOMPARE(DM->mdUmovi->fieldValue(u"UMID"), DM->mdStudent->fieldValue(u"Umovi"));
}

void Step210PageTest::foreignDocuments_data() {
    addSequenceColumns();
    // Appended after the shared columns, so checkSequence still finds its own four.
    QTest::addColumn<bool>("schoolShown");
    // A complete address with conditions answered "Ні", so only the translation answer and its
    // boxes decide whether the forward button is enabled.
    const QStringList before =
        completeAddress + QStringList{u"click:Step210rbtWithOutConclusion"_s};
    const QString yes = u"click:Step210rbtHaveTranslate"_s;
    const QString no = u"click:Step210rbtNoTranslate"_s;
    const QString docs = u"click:Step210cbxDocs"_s;
    const QString school = u"click:Step210cbxSchool"_s;
    // RegType 109 shows the school box. Every row re-enters the page after changing RegType,
    // because the box's visibility is expected to follow the type only after re-entering.
    const QString type109 = u"RegType=109"_s;
    const QString type101 = u"RegType=101"_s;
    // Builds the single expected field, Translate, with the given value.
    const auto translate = [](int value) { return QVariantMap{{u"Translate"_s, value}}; };
    const QStringList none;
    QTest::newRow("Ні") << before + QStringList{no} << translate(0) << none << true << false;
    // "Так" with nothing ticked stores 0 and keeps the forward button disabled.
    QTest::newRow("Так, nothing ticked")
        << before + QStringList{yes} << translate(0) << none << false << false;
    QTest::newRow("Так, identity document")
        << before + QStringList{yes, docs} << translate(1) << none << true << false;
    QTest::newRow("109, Так, school document")
        << before + QStringList{type109, u"reenter"_s, yes, school} << translate(2) << none << true
        << true;
    QTest::newRow("109, Так, both")
        << before + QStringList{type109, u"reenter"_s, yes, school, docs} << translate(3) << none
        << true << true;
    // "Ні" stores 0 even though both boxes remain ticked.
    QTest::newRow("109, both, then Ні")
        << before + QStringList{type109, u"reenter"_s, yes, school, docs, no} << translate(0)
        << none << true << true;
    // Ticks kept under "Ні" count again once "Так" is chosen again.
    QTest::newRow("109, both, Ні, Так again")
        << before + QStringList{type109, u"reenter"_s, yes, school, docs, no, yes} << translate(3)
        << none << true << true;
    // Going back to type 101 hides the school box and clears its tick, leaving only the identity
    // document, so the value is 1.
    QTest::newRow("109, both, then type 101: the school box goes")
        << before + QStringList{type109, u"reenter"_s, yes, school, docs, type101, u"reenter"_s}
        << translate(1) << none << true << false;
    // The same switch under "Ні" still stores 0.
    QTest::newRow("109, both, Ні, then type 101, return")
        << before + QStringList{type109, u"reenter"_s, yes, school, docs, no, type101, u"reenter"_s}
        << translate(0) << none << true << false;
    // Losing the school tick leaves nothing ticked under "Так", so the page is incomplete.
    QTest::newRow("109, school only, then type 101: nothing ticked")
        << before + QStringList{type109, u"reenter"_s, yes, school, type101, u"reenter"_s}
        << translate(0) << none << false << false;
}

void Step210PageTest::foreignDocuments() {
    checkSequence();
    QFETCH(bool, schoolShown);
    Step210Page& p = page();
    // The box is visible only under RegType 109.
    QCOMPARE(p.Step210cbxSchool->isVisible(), schoolShown);
    // A hidden school box is never left ticked.
    if (!schoolShown)
        QVERIFY(!p.Step210cbxSchool->isChecked());
    const bool yes = p.Step210rbtHaveTranslate->isChecked();
    // Both document boxes are enabled only while "Так" is chosen.
    QCOMPARE(p.Step210cbxDocs->isEnabled(), yes);
    QCOMPARE(p.Step210cbxSchool->isEnabled(), yes);
}

void Step210PageTest::territoryThroughThePicker() {
    Step210Page& p = page();
    DM->FilterRegID = u"05"_s; // the region of step 200
    // The lambda runs inside the picker and moves its tree to a territory; the second argument
    // makes that choice reach the record, as the checks below confirm.
    PickerDriver driver(
        [](PickerDialog& picker) {
            auto& form = static_cast<TfrmAddress&>(picker);
            FocusTerritory(*form.tlKOATUU, u"0520481606"_s);
        },
        true);
    p.Step210btnGetAddress->setFocus();
    // Space on the focused button opens the picker through the keyboard rather than by a direct
    // call.
    QTest::keyClick(p.Step210btnGetAddress, Qt::Key_Space);
    // The picker opened exactly once.
    QCOMPARE(driver.visits(), 1);
    QCOMPARE(DM->mdStudent->fieldValue(u"TerPlace"), QVariant(u"0520481606"_s));
    // The memo shows the chosen unit's name, built from the code now stored in TerPlace.
    QCOMPARE(p.Step210mTerAddress->toPlainText(),
             u"с.Берізки-Бершадські, Бершадський район, Вінницька область"_s);
    // The offscreen platform does not give the window back its activation by itself.
    fWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fWindow.get()));
    // After a unit is chosen, the focus moves on to the post index editor.
    QTRY_COMPARE(QApplication::focusWidget(), p.Step210edPostIndex);
    // "Відмовитися" keeps the unit.
    PickerDriver cancel;
    // Calls the button's handler directly; the default driver dismisses the picker without
    // choosing.
    p.Step210btnGetAddressClick();
    QCOMPARE(cancel.visits(), 1);
    QCOMPARE(DM->mdStudent->fieldValue(u"TerPlace"), QVariant(u"0520481606"_s));
    fWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fWindow.get()));
    // Without a unit the text says so and "Вибрати" takes the focus.
    run({u"TerPlace=null"_s});
    // Clearing TerPlace brings the placeholder back.
    QCOMPARE(p.Step210mTerAddress->toPlainText(), u"<Не визначено>"_s);
    QTRY_COMPARE(QApplication::focusWidget(), p.Step210btnGetAddress);
}

void Step210PageTest::valuesKeptAcrossPages() {
    Step210Page& p = page();
    // Fills every part of the page, including a conclusion dated within the bounds and the
    // identity document ticked, so the page is complete.
    run(completeAddress + QStringList{u"Step210edFlatNum:4"_s, u"click:Step210rbtHaveConclusion"_s,
                                      u"Step210edOtherNum:77"_s, u"Step210edOtherDate:01.02.2012"_s,
                                      u"click:Step210rbtHaveTranslate"_s,
                                      u"click:Step210cbxDocs"_s});
    QVERIFY(fWindow->btnForward->isEnabled());
    // Leaves forward to the next page, then goes back past this page to the previous one, where
    // DocType is changed before coming back.
    goTo(step210Index + 1);
    goTo(step210Index - 1);
    DM->mdStudent->setFieldValue(u"DocType", 2);
    goTo(step210Index);
    // The memo is rebuilt from the stored territory code on return.
    QCOMPARE(p.Step210mTerAddress->toPlainText(), u"м.Жмеринка, Вінницька область"_s);
    const QList<QPair<MaskEdit*, QString>> texts = {
        {p.Step210edPostIndex, u"23100"_s}, {p.Step210edStreetName, u"Київська"_s},
        {p.Step210edHouseNum, u"12"_s},     {p.Step210edFlatNum, u"4"_s},
        {p.Step210edOtherNum, u"77"_s},     {p.Step210edOtherDate, u"01.02.2012"_s}};
    for (const auto& [edit, text] : texts)
        QCOMPARE(edit->text(), text);
    // Street type 1 is shown as "вулиця".
    QCOMPARE(p.Step210edStreetType->currentText(), u"вулиця"_s);
    QVERIFY(p.Step210rbtHaveConclusion->isChecked());
    QVERIFY(p.Step210rbtHaveTranslate->isChecked());
    QVERIFY(p.Step210cbxDocs->isChecked());
    // The identity box's caption follows the new DocType: 2 gives this text, where 1 gave
    // "паспорт".
    QCOMPARE(p.Step210cbxDocs->text(), u"свідоцтво про народження"_s);
    QCOMPARE(DM->mdStudent->fieldValue(u"Translate").toInt(), 1);
    QVERIFY(fWindow->btnForward->isEnabled());
    // On entering an already complete page, the focus goes to the forward button instead of the
    // post index.
    QCOMPARE(QApplication::focusWidget(), fWindow->btnForward);
}

void Step210PageTest::enterMovesOnFromTheSevenEditors() {
    Step210Page& p = page();
    // Street type 1 enables the street editors and "Так" enables the conclusion editors, so all
    // seven can take the focus.
    run({u"street=1"_s, u"click:Step210rbtHaveConclusion"_s});
    // Enter goes where Tab goes (a radio group is one stop, at its chosen button) and types
    // nothing.
    const QList<QWidget*> editors = {
        p.Step210edPostIndex, p.Step210edStreetType, p.Step210edStreetName, p.Step210edHouseNum,
        p.Step210edFlatNum,   p.Step210edOtherNum,   p.Step210edOtherDate};
    // Uses qWaitFor rather than QTRY_VERIFY, because this lambda returns a widget and cannot use
    // the test macros that return; a null result then fails the QVERIFY2 in the loop below.
    const auto leave = [](QWidget* from, Qt::Key key) -> QWidget* {
        from->setFocus();
        if (!QTest::qWaitFor([from] { return from->hasFocus(); }))
            return nullptr;
        QTest::keyClick(from, key);
        return QApplication::focusWidget();
    };
    // Holds the previous editor, so a Tab that went back to it would be caught; for the first
    // editor it adds nothing beyond the check against the editor itself.
    QWidget* last = p.Step210edPostIndex;
    for (QWidget* editor : editors) {
        QWidget* byTab = leave(editor, Qt::Key_Tab);
        QVERIFY2(byTab && byTab != editor && byTab != last, qPrintable(editor->objectName()));
        // Enter must land exactly where Tab did.
        QCOMPARE(leave(editor, Qt::Key_Return), byTab);
        last = editor;
    }
    // From the flat number, Enter goes to the radio group and stops at its chosen "Так" button.
    QCOMPARE(leave(p.Step210edFlatNum, Qt::Key_Return), p.Step210rbtHaveConclusion);
    QCOMPARE(leave(p.Step210edOtherNum, Qt::Key_Return), p.Step210edOtherDate);
    // Every mask editor is still empty, so Enter typed nothing; StreetType is not a MaskEdit and
    // is skipped. The message list checked below holds only one entry, so leaving the untouched
    // empty post index raised no message.
    for (QWidget* editor : editors)
        if (auto* edit = qobject_cast<MaskEdit*>(editor))
            QCOMPARE(edit->text(), QString());
    // In the post index the typed text is validated first; a rejected one keeps the focus.
    p.Step210edPostIndex->setFocus();
    QTRY_VERIFY(p.Step210edPostIndex->hasFocus());
    // Two digits are too few for a post index.
    TypeKeys(p.Step210edPostIndex, u"12"_s);
    QTest::keyClick(p.Step210edPostIndex, Qt::Key_Return);
    // Enter validates the index just as Tab does, giving exactly one message.
    QCOMPARE(fDialogs->texts(), QStringList{u"Невірний поштовий індекс!"_s});
    // The rejected index keeps the focus in its editor.
    QCOMPARE(QApplication::focusWidget(), p.Step210edPostIndex);
}

// Creates the application object and runs every private slot of the test class in declaration
// order.
QTEST_MAIN(Step210PageTest)
#include "step210_page_test.moc"
