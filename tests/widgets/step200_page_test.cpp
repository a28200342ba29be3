// Step 200 in the main window over the shipped catalogues, driven by keys as the applicant
// drives it; messages are answered by a responder and the school picker by a driver.
#define QTEST_QPA_MOUSE_HANDLING

#include "common/dialog_responder.h"
#include "data/data_error.h"
#include "data/tdm.h"
#include "pickers/frm_school.h"
#include "platform/clock.h"
#include "support/catalogue_module.h"
#include "support/data_module_hooks.h"
#include "support/picker_driver.h"
#include "support/typing.h"
#include "toolkit/grid_lookup_combo.h"
#include "toolkit/grid_view.h"
#include "toolkit/lookup_combo.h"
#include "toolkit/mask_edit.h"
#include "toolkit/tree_list.h"
#include "toolkit/typed_date_edit.h"
#include "wizard/frm_main.h"
#include "wizard/step200_page.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The fixed today for the whole test case, also passed to the forward rule; a birth date must fall
// strictly before it.
const QDate today(2012, 5, 1);
const QString wrongDate = u"Неправильна дата!"_s;
const QString wrongDateInput = u"Неправильно введена дата!"_s;
const QString birthCertificateMessage =
    u"На жаль, Ви не можете використовувати свідоцтво для реєстрації!"_s;
const QString wrongPhones =
    u"Неправильно введена інформація!\rТелефонний номер не може бути менше 5-ти знаків."_s;
// Territory codes whose first two digits are the region; pickerRegion expects the region code of
// kyivDistrict to be "80".
const QString barDistrict = u"0520200000"_s;
const QString kyivDistrict = u"8038200000"_s;

// The institution text as the catalogue's own columns make it, with a line break.
QString schoolText(const QString& eoid) {
    // The lookup covers all rows rather than the current filter, so the expected text does not
    // depend on where the picker left the catalogue.
    TMemTable& schools = *DM->mdSchools;
    const auto column = [&](const char16_t* field) {
        return schools.lookup(u"EOID", eoid, QStringView(field), TMemTable::Scope::AllRows)
            .toString();
    };
    // Expected label: the name, a line break, then the location caption and the address.
    return column(u"EOName") + u"\nРозташування закладу: "_s + column(u"TerAddress");
}

} // namespace

class Step200PageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void forwardRule_data();
    void forwardRule();
    void pickerRegion_data();
    void pickerRegion();
    void pageLayout();
    void regionGoesToTheFilterAndStays();
    void birthDay_data();
    void birthDay();
    void birthCertificate_data();
    void birthCertificate();
    void documentTypesByArrowKeys();
    void telephone_data();
    void telephone();
    void registrationTypes_data();
    void registrationTypes();
    void typeListOpensByKeyboardAndOnceByClick();
    void institutionChosenAndDroppedBySwitchingType();
    void cancelledPickerKeepsTheInstitution();
    void pickerOpensOnTheRegionOfTheAddress();
    void pickerErrorLeavesTheButtonUsable();
    void completedByKeyboardAlone();

private:
    // Valid only between init and cleanup, while fWindow holds a window.
    Step200Page& page() const { return *fWindow->tsStep200; }
    void typeInto(MaskEdit* edit, const QString& keys);
    void completeButBirthDay();
    void completeAsType102();
    QString chooseSchoolIn(const QString& terID);

    // Emplaced once in initTestCase and never reset here, so the clock stays fixed for every test
    // of the case.
    std::optional<Clock::FixedToday> fToday;
    std::unique_ptr<TfrmMain> fWindow;
};

void Step200PageTest::initTestCase() {
    CatalogueModule();
    // The clock is fixed once for the case; init then gives each test a fresh applicant record.
    fToday.emplace(today);
}

void Step200PageTest::init() {
    DM->createApplicantRecord();
    // "00" is the no-region-chosen value; pickerRegion passes it through as the hint.
    DM->FilterRegID = u"00"_s;
    fWindow = std::make_unique<TfrmMain>();
    fWindow->show();
    QVERIFY(QTest::qWaitForWindowActive(fWindow.get()));
    // Three forward clicks reach step 200; the QCOMPARE fails early if the step order ever stops
    // landing here.
    for (int i = 0; i < 3; ++i)
        fWindow->NavigateButtonClick(fWindow->btnForward);
    QCOMPARE(StepPage::StepPageTag(fWindow->pcSteps->currentWidget()), 200);
}

void Step200PageTest::cleanup() {
    DM->CardPending = false; // closing asks nothing
    // The window is destroyed only after CardPending has been cleared, because closing reads that
    // flag.
    fWindow.reset();
}

// Focuses the editor, replaces its text by the keys and leaves it by Tab.
void Step200PageTest::typeInto(MaskEdit* edit, const QString& keys) {
    edit->setFocus();
    // QTRY waits, because focus can arrive only after pending events are processed.
    QTRY_VERIFY(edit->hasFocus());
    edit->selectAll();
    // An empty key string becomes a backspace, which deletes the selected text, so an empty row
    // still empties the editor.
    TypeKeys(edit, keys.isEmpty() ? u"\b"_s : keys);
    // Leaving by Tab is what triggers the editor's check on exit.
    QTest::keyClick(edit, Qt::Key_Tab);
}

void Step200PageTest::completeButBirthDay() {
    // Values are set directly rather than typed, so none of the editors' own checks run; type 102
    // needs no institution.
    page().Step200edRegion->setValue(u"05"_s);
    page().Step200edDocType->setValue(1);
    page().Step200edRegType->setValue(102);
}

void Step200PageTest::completeAsType102() {
    completeButBirthDay();
    typeInto(page().Step200edBirthDay, u"17.04.1994"_s);
}

// Presses "Вибрати", focuses the place in the picker and chooses the institution the list
// stands on; returns its EOID.
QString Step200PageTest::chooseSchoolIn(const QString& terID) {
    // The callback runs while the picker is open and focuses the territory whose institution the
    // list then stands on.
    PickerDriver driver(
        [&](PickerDialog& picker) {
            FocusTerritory(*static_cast<TfrmSchool&>(picker).tlKOATUU, terID);
        },
        true);
    page().Step200btnGetSchool->click();
    // click() returns only after the picker has been handled, so SCID already holds the choice
    // when it is read.
    return DM->mdStudent->fieldText(u"SCID");
}

void Step200PageTest::forwardRule_data() {
    QTest::addColumn<bool>("regionChosen");
    QTest::addColumn<QVariantMap>("changes"); // over a complete record of type 102
    QTest::addColumn<bool>("complete");
    // A null QVariant in a change clears that field of the base record.
    const QVariant null;
    const QString guid = u"{00000000-0000-0000-0000-000000000001}"_s;
    QTest::newRow("complete") << true << QVariantMap{} << true;
    QTest::newRow("no region") << false << QVariantMap{} << false;
    QTest::newRow("no document type") << true << QVariantMap{{u"DocType"_s, null}} << false;
    QTest::newRow("no birth date") << true << QVariantMap{{u"BirthDay"_s, null}} << false;
    // Born today fails and born yesterday passes: the birth date must be strictly earlier than
    // today.
    QTest::newRow("born today") << true << QVariantMap{{u"BirthDay"_s, today}} << false;
    QTest::newRow("born yesterday")
        << true << QVariantMap{{u"BirthDay"_s, today.addDays(-1)}} << true;
    QTest::newRow("no registration type") << true << QVariantMap{{u"RegType"_s, null}} << false;
    // Type 101 asks for an institution (SelectObject 1); the others do not.
    QTest::newRow("101 without institution") << true << QVariantMap{{u"RegType"_s, 101}} << false;
    QTest::newRow("101 with institution")
        << true << QVariantMap{{u"RegType"_s, 101}, {u"SCID"_s, guid}} << true;
    QTest::newRow("109 without institution") << true << QVariantMap{{u"RegType"_s, 109}} << true;
}

void Step200PageTest::forwardRule() {
    QFETCH(bool, regionChosen);
    QFETCH(QVariantMap, changes);
    QFETCH(bool, complete);
    // A standalone table with mdStudent's fields, so Step200Complete is checked as a pure function
    // without touching the page or the shared record.
    TMemTable student(u"mdStudent"_s, DM->mdStudent->fields());
    student.open();
    student.append();
    student.setFieldValue(u"BirthDay", QDate(1994, 3, 2));
    student.setFieldValue(u"DocType", 1);
    student.setFieldValue(u"RegType", 102);
    // The changes are applied after the defaults, so a null value overrides a base field.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        student.setFieldValue(it.key(), it.value());
    // mdRegTypes supplies each type's SelectObject, which decides whether an institution is
    // required.
    QCOMPARE(Step200Complete(student, *DM->mdRegTypes, regionChosen, today), complete);
}

void Step200PageTest::pickerRegion_data() {
    QTest::addColumn<QVariant>("terPlace");
    QTest::addColumn<QString>("filterRegID");
    QTest::addColumn<QString>("hint");
    QTest::newRow("no address yet") << QVariant() << u"05"_s << u"05"_s;
    QTest::newRow("no region ever") << QVariant() << u"00"_s << u"00"_s;
    // The picker positions only on a region code: the address's region, not its unit.
    QTest::newRow("address set") << QVariant(kyivDistrict) << u"05"_s << u"80"_s;
}

void Step200PageTest::pickerRegion() {
    QFETCH(QVariant, terPlace);
    QFETCH(QString, filterRegID);
    QFETCH(QString, hint);
    // Without an address, the hint is the filter's region as it stands, even "00".
    QCOMPARE(SchoolPickerRegion(terPlace, filterRegID), hint);
}

void Step200PageTest::pageLayout() {
    Step200Page& p = page();
    QCOMPARE(p.Step200lbTitle->text(),
             u"Уведіть дані, які будуть використовуватися для створення заяви-реєстраційної "
             u"картки та під час проведення ОРМІС"_s);
    QCOMPARE(p.Step200lbRegName->text(), u"Укажіть назву регіону, у якому Ви проживаєте:"_s);
    QCOMPARE(p.Step200edBirthDay->toolTip(),
             u"Уведіть дату народження у форматі дд.мм.рррр, \nтобто запишіть її лише за "
             u"допомогою цифр, наприклад:  17.04.1980"_s);
    QCOMPARE(p.Step200lbPhonesNote->text(),
             u"Номер слід уводити з кодом оператора/кодом території. Декілька номерів "
             u"розділяйте знаком \";\" (крапка з комою)."_s);
    QCOMPARE(p.Step200lbPhonesWarning->text(),
             u"Пам’ятайте! У разі ненадання номера контактного телефону ми не зможемо "
             u"оперативно зв’язатися з Вами!"_s);
    // The region drop-down shows 27 rows at once and the type list's popup is 250 pixels high.
    QCOMPARE(p.Step200edRegion->dropDownRows(), 27);
    QCOMPARE(p.Step200edRegType->popupHeight(), 250);
    QVERIFY(!p.gbxEOInfo->isVisible());
    // isVisibleTo the page, so the SCID editor is hidden in its own right and not merely because
    // the group is hidden.
    QVERIFY(!p.Step200edSCID->isVisibleTo(&p));
    QCOMPARE(p.Step200mSchool->text(), u"<Не визначено>"_s);
    // The keyboard order, from the region to "Вибрати".
    p.gbxEOInfo->show();
    QList<QWidget*> order;
    QWidget* w = p.Step200edRegion;
    // Walks the focus chain from the region, skipping widgets that take no Tab focus or are not
    // visible, until six have been collected.
    for (int i = 0; i < 6; ++i, w = w->nextInFocusChain()) {
        while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible())
            w = w->nextInFocusChain();
        order << w;
    }
    QCOMPARE(order,
             (QList<QWidget*>{p.Step200edRegion, p.Step200edBirthDay, p.Step200edDocType,
                              p.Step200edPhones, p.Step200edRegType, p.Step200btnGetSchool}));
    // Entering the incomplete page focuses the region.
    QCOMPARE(QApplication::focusWidget(), p.Step200edRegion);
}

void Step200PageTest::regionGoesToTheFilterAndStays() {
    ScopedDialogResponder responder;
    // Each Down selects the next region and writes its code to FilterRegID at once; from "00", the
    // first press gives "01" and the second "05".
    QTest::keyClick(page().Step200edRegion, Qt::Key_Down);
    QCOMPARE(DM->FilterRegID, u"01"_s);
    QTest::keyClick(page().Step200edRegion, Qt::Key_Down);
    QCOMPARE(DM->FilterRegID, u"05"_s);
    typeInto(page().Step200edBirthDay, u"17.04.1994"_s);
    page().Step200edDocType->setValue(1);
    // Type 109 needs no institution, so the forward button enables without the picker.
    page().Step200edRegType->setValue(109);
    QVERIFY(fWindow->btnForward->isEnabled());
    // Away and back: everything kept, "Далі" focused.
    fWindow->NavigateButtonClick(fWindow->btnForward);
    // A different filter while away; on return the combo still shows the region chosen on this
    // page, not the one the filter now names.
    DM->FilterRegID = u"80"_s; // the territory picker's region
    fWindow->NavigateButtonClick(fWindow->btnRewind);
    QCOMPARE(page().Step200edRegion->currentText(), u"Вінницька область"_s);
    QCOMPARE(page().Step200edBirthDay->text(), u"17.04.1994"_s);
    QVERIFY(fWindow->btnForward->isEnabled());
    // QTRY, because focus moves to the forward button only after the page switch has been
    // processed.
    QTRY_COMPARE(QApplication::focusWidget(), fWindow->btnForward);
    QVERIFY(responder.messages().isEmpty());
}

void Step200PageTest::birthDay_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<bool>("forward");    // the rest of the page is complete
    // The earliest accepted birth date; the row after it shows that dots may be left out.
    QTest::newRow("earliest") << u"01.01.1900"_s << QString() << true;
    // As the hint tells: digits alone, the dots come by themselves.
    QTest::newRow("digits only") << u"17041980"_s << QString() << true;
    // Both bounds give the same message: before the earliest day, and any day after today.
    QTest::newRow("before the earliest") << u"31.12.1899"_s << wrongDate << false;
    QTest::newRow("tomorrow") << u"02.05.2012"_s << wrongDate << false;
    // Accepted, but only a birth date before today completes the step.
    QTest::newRow("today") << u"01.05.2012"_s << QString() << false;
    // The editor's own check comes first, then whether the text is a date at all.
    QTest::newRow("no such day") << u"31.02.1996"_s << wrongDateInput << false;
    QTest::newRow("incomplete") << u"12.03"_s << wrongDate << false;
    QTest::newRow("incomplete, digits only") << u"120319"_s << wrongDate << false;
}

void Step200PageTest::birthDay() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(bool, forward);
    ScopedDialogResponder responder;
    completeButBirthDay();
    TypedDateEdit* edit = page().Step200edBirthDay;
    typeInto(edit, typed);
    // The forward state is read after Tab, once the editor has stored or refused the date.
    QCOMPARE(fWindow->btnForward->isEnabled(), forward);
    if (message.isEmpty()) {
        QVERIFY(responder.messages().isEmpty());
        // The stored date equals the typed text with its dots removed, read as day, month and
        // year, so both input forms are checked the same way.
        QCOMPARE(DM->mdStudent->fieldValue(u"BirthDay").toDate(),
                 QDate::fromString(QString(typed).remove(u'.'), u"ddMMyyyy"_s));
        QVERIFY(!edit->hasFocus());
        return;
    }
    QCOMPARE(responder.texts(), QStringList{message});
    QCOMPARE(responder.messages().at(0).type, int(TfrmDoalog::mtError));
    // On refusal, the editor is emptied, the field is null and focus stays so the applicant can
    // retype.
    QCOMPARE(edit->text(), QString());
    QVERIFY(DM->mdStudent->fieldIsNull(u"BirthDay"));
    QVERIFY(edit->hasFocus());
    // Emptied and left untouched: no second message.
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(!edit->hasFocus());
    QCOMPARE(responder.messages().size(), 1);
}

void Step200PageTest::birthCertificate_data() {
    QTest::addColumn<QString>("dateBefore"); // typed before the document type; empty: none
    QTest::addColumn<QString>("dateAfter");  // typed after it; empty: none
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("refused");
    const QStringList refusal{birthCertificateMessage};
    // The limit row and the day after it pin the boundary: a birth date on the limit refuses the
    // certificate, one day later allows it.
    QTest::newRow("born on the limit") << u"01.09.1995"_s << QString() << refusal << true;
    QTest::newRow("born the day after") << u"02.09.1995"_s << QString() << QStringList() << false;
    // No birth date at all refuses the certificate as well.
    QTest::newRow("no birth date") << QString() << QString() << refusal << true;
    QTest::newRow("birth date changed afterwards")
        << u"02.09.1995"_s << u"01.09.1995"_s << refusal << true;
    // A typo in the birth date is the date's message alone: the document type stays.
    QTest::newRow("birth date mistyped afterwards")
        << u"02.09.1995"_s << u"31.02.1996"_s << QStringList{wrongDateInput} << false;
    QTest::newRow("birth date left incomplete afterwards")
        << u"02.09.1995"_s << u"12.03"_s << QStringList{wrongDate} << false;
}

void Step200PageTest::birthCertificate() {
    QFETCH(QString, dateBefore);
    QFETCH(QString, dateAfter);
    QFETCH(QStringList, messages);
    QFETCH(bool, refused);
    ScopedDialogResponder responder;
    if (!dateBefore.isEmpty())
        typeInto(page().Step200edBirthDay, dateBefore);
    // "паспорт", then "свідоцтво про народження".
    LookupCombo* docType = page().Step200edDocType;
    docType->setFocus();
    QTest::keyClick(docType, Qt::Key_Down);
    QTest::keyClick(docType, Qt::Key_Down);
    if (!dateAfter.isEmpty())
        typeInto(page().Step200edBirthDay, dateAfter);
    QCOMPARE(responder.texts(), messages);
    // A refusal clears both the stored field and the combo's text.
    QCOMPARE(DM->mdStudent->fieldValue(u"DocType"), refused ? QVariant() : QVariant(2));
    QCOMPARE(docType->currentText(), refused ? QString() : u"свідоцтво про народження"_s);
}

void Step200PageTest::documentTypesByArrowKeys() {
    // A refused birth certificate empties the list; Down used to start from the top again, so
    // the third type could never be reached by the arrow keys.
    ScopedDialogResponder responder;
    typeInto(page().Step200edBirthDay, u"17041994"_s);
    LookupCombo* docType = page().Step200edDocType;
    docType->setFocus();
    // Returns the stored value after each press, so every step of the walk can be checked.
    const auto down = [&] {
        QTest::keyClick(docType, Qt::Key_Down);
        return DM->mdStudent->fieldValue(u"DocType");
    };
    QCOMPARE(down(), QVariant(1));
    QCOMPARE(down(), QVariant()); // the certificate, refused
    QCOMPARE(responder.texts(), QStringList{birthCertificateMessage});
    // The third press continues from the refused row to type 3 instead of restarting at the top.
    QCOMPARE(down(), QVariant(3));
    QCOMPARE(docType->currentText(), u"інший паспортний документ"_s);
    // On the last row, Down changes nothing and gives no message.
    QCOMPARE(down(), QVariant(3)); // the last row: nothing further
    QCOMPARE(docType->currentText(), u"інший паспортний документ"_s);
    // Going back up passes the certificate again, which is refused a second time, then lands on
    // type 1.
    QTest::keyClick(docType, Qt::Key_Up);
    QTest::keyClick(docType, Qt::Key_Up);
    QCOMPARE(DM->mdStudent->fieldValue(u"DocType"), QVariant(1));
    QCOMPARE(responder.messages().size(), 2);
}

void Step200PageTest::telephone_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // empty: null
    QTest::addColumn<bool>("refused");
    // Fewer than five characters are refused, and the field stays null.
    QTest::newRow("four digits") << u"0441"_s << QString() << true;
    QTest::newRow("five digits") << u"04412"_s << u"04412"_s << false;
    QTest::newRow("two numbers") << u"0441234567;0501234567"_s << u"0441234567;0501234567"_s
                                 << false;
    // Typing 27 characters stores 26, so the editor holds at most 26.
    QTest::newRow("27 characters") << QString(27, u'5') << QString(26, u'5') << false;
    // An empty field is accepted and stored as null.
    QTest::newRow("empty") << QString() << QString() << false;
}

void Step200PageTest::telephone() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(bool, refused);
    ScopedDialogResponder responder;
    completeAsType102();
    MaskEdit* edit = page().Step200edPhones;
    typeInto(edit, typed);
    QCOMPARE(responder.texts(), (refused ? QStringList{wrongPhones} : QStringList{}));
    QCOMPARE(edit->text(), stored);
    QCOMPARE(DM->mdStudent->fieldValue(u"Phones"), stored.isEmpty() ? QVariant() : stored);
    // Focus stays in the editor only after a refusal.
    QCOMPARE(edit->hasFocus(), refused);
    QVERIFY(fWindow->btnForward->isEnabled()); // the telephone is not required
}

void Step200PageTest::registrationTypes_data() {
    QTest::addColumn<int>("regType");
    QTest::addColumn<bool>("institutionGroup");
    QTest::addColumn<bool>("forward"); // with no institution chosen
    QTest::newRow("101") << 101 << true << false;
    QTest::newRow("102") << 102 << false << true;
    QTest::newRow("103") << 103 << false << true;
    QTest::newRow("109") << 109 << false << true;
}

void Step200PageTest::registrationTypes() {
    QFETCH(int, regType);
    QFETCH(bool, institutionGroup);
    QFETCH(bool, forward);
    ScopedDialogResponder responder;
    completeAsType102();
    // Chosen in the open list by the keyboard.
    GridLookupCombo* list = page().Step200edRegType;
    // Cleared so the rows are counted from type 101 after opening.
    list->setValue(QVariant());
    list->showPopup();
    QTRY_VERIFY(list->grid()->isVisible());
    // One Down per row between 101 and the target, none for 101 itself; the loop assumes that the
    // open list stands on 101.
    for (int row = list->rowOfKey(101); row < list->rowOfKey(regType); ++row)
        QTest::keyClick(list->grid(), Qt::Key_Down);
    QTest::keyClick(list->grid(), Qt::Key_Return);
    QTRY_VERIFY(!list->grid()->isVisible());
    QCOMPARE(DM->mdStudent->fieldValue(u"RegType"), QVariant(regType));
    QCOMPARE(page().gbxEOInfo->isVisible(), institutionGroup);
    // The title is checked for every type, whether or not the group is visible.
    QCOMPARE(page().gbxEOInfo->title(), u" Навчальний заклад: "_s);
    QCOMPARE(fWindow->btnForward->isEnabled(), forward);
}

void Step200PageTest::typeListOpensByKeyboardAndOnceByClick() {
    ScopedDialogResponder responder;
    GridLookupCombo* list = page().Step200edRegType;
    // Counts every opening of the popup, so a second, duplicate opening would show up.
    QSignalSpy opened(list, &GridLookupCombo::initPopup);
    // Tab from the telephone into the empty list opens it on type 101.
    page().Step200edPhones->setFocus();
    QTest::keyClick(page().Step200edPhones, Qt::Key_Tab);
    QTRY_VERIFY(list->grid()->isVisible());
    QCOMPARE(opened.size(), 1);
    QCOMPARE(DM->mdStudent->fieldValue(u"RegType"), QVariant(101));
    QVERIFY(page().gbxEOInfo->isVisible());
    QTest::keyClick(list->grid(), Qt::Key_Escape);
    QTRY_VERIFY(!list->grid()->isVisible());
    // Holding a value, the list stays closed when entered by the keyboard.
    page().Step200edPhones->setFocus();
    QTest::keyClick(page().Step200edPhones, Qt::Key_Tab);
    QTRY_VERIFY(list->hasFocus());
    // processEvents lets any queued opening run before the check that the list stayed closed.
    QCoreApplication::processEvents();
    QVERIFY(!list->grid()->isVisible());
    // A click on the empty list opens it through the click alone, once.
    list->setValue(QVariant());
    page().Step200edPhones->setFocus();
    QTest::mouseClick(list, Qt::LeftButton);
    QTRY_VERIFY(list->grid()->isVisible());
    // Events processed again, so an opening queued by focus on top of the click's would have
    // raised the count above 2.
    QCoreApplication::processEvents();
    QVERIFY(list->grid()->isVisible());
    QCOMPARE(opened.size(), 2);
    QTest::keyClick(list->grid(), Qt::Key_Escape);
    QTRY_VERIFY(!list->grid()->isVisible());
}

void Step200PageTest::institutionChosenAndDroppedBySwitchingType() {
    ScopedDialogResponder responder;
    completeAsType102();
    // Switching to 101 disables forward until an institution is chosen.
    page().Step200edRegType->setValue(101);
    QVERIFY(!fWindow->btnForward->isEnabled());
    const QString eoid = chooseSchoolIn(barDistrict);
    QVERIFY(!eoid.isEmpty());
    QCOMPARE(page().Step200mSchool->text(), schoolText(eoid));
    // The label carries the line break and location caption built by schoolText.
    QVERIFY(page().Step200mSchool->text().contains(u"\nРозташування закладу: "_s));
    QVERIFY(fWindow->btnForward->isEnabled());
    QVERIFY(page().Step200btnGetSchool->isEnabled());
    // 101 → 102 → 101 leaves no institution.
    page().Step200edRegType->setValue(102);
    QVERIFY(DM->mdStudent->fieldIsNull(u"SCID"));
    QVERIFY(!page().gbxEOInfo->isVisible());
    QVERIFY(fWindow->btnForward->isEnabled());
    page().Step200edRegType->setValue(101);
    QVERIFY(page().gbxEOInfo->isVisible());
    QCOMPARE(page().Step200mSchool->text(), u"<Не визначено>"_s);
    QVERIFY(!fWindow->btnForward->isEnabled());
    QVERIFY(responder.messages().isEmpty());
}

void Step200PageTest::cancelledPickerKeepsTheInstitution() {
    ScopedDialogResponder responder;
    page().Step200edRegType->setValue(101);
    const QString eoid = chooseSchoolIn(barDistrict);
    const QString shown = page().Step200mSchool->text();
    bool buttonEnabledInPicker = true;
    PickerDriver cancelElsewhere([&](PickerDialog& picker) {
        // Read while the picker is open: the button is disabled for that time and enabled again
        // once it closes.
        buttonEnabledInPicker = page().Step200btnGetSchool->isEnabled();
        FocusTerritory(*static_cast<TfrmSchool&>(picker).tlKOATUU, kyivDistrict);
    });
    page().Step200btnGetSchool->click();
    QCOMPARE(cancelElsewhere.visits(), 1);
    QVERIFY(!buttonEnabledInPicker);
    QVERIFY(page().Step200btnGetSchool->isEnabled());
    // The picker left the catalogue on a school of Kyiv; the page keeps showing the chosen one.
    QVERIFY(DM->mdSchools->fieldText(u"EOID") != eoid);
    QCOMPARE(DM->mdStudent->fieldText(u"SCID"), eoid);
    QCOMPARE(page().Step200mSchool->text(), shown);
}

void Step200PageTest::pickerOpensOnTheRegionOfTheAddress() {
    ScopedDialogResponder responder;
    page().Step200edRegion->setValue(u"05"_s);
    page().Step200edRegType->setValue(101);
    DM->mdStudent->setFieldValue(u"TerPlace", kyivDistrict); // set by step 210
    QString unit;
    PickerDriver driver([&](PickerDialog& picker) {
        TreeList* tree = static_cast<TfrmSchool&>(picker).tlKOATUU;
        // Reads the TerID of the row the tree focused on opening; the expected value is the
        // region's own row, not the district from the address.
        unit = DM->mdKOATUU->textAt(tree->focusedRow(), DM->mdKOATUU->requireField(u"TerID"));
    });
    page().Step200btnGetSchool->click();
    QCOMPARE(unit, u"8000000000"_s);
}

void Step200PageTest::pickerErrorLeavesTheButtonUsable() {
    ScopedDialogResponder responder;
    completeButBirthDay();
    page().Step200edRegType->setValue(101);
    // Every territory filter call throws, so opening the picker fails before it shows.
    ScopedTerritoryFilter failing(
        [](const TMemTable&, int) -> bool { throw DataError(u"Довідник територій пошкоджено"_s); });
    // With no callback, the driver only counts visits, which must stay zero.
    PickerDriver driver;
    page().Step200btnGetSchool->click();
    QCOMPARE(driver.visits(), 0);
    // The DataError text reaches the applicant as the only message, and the button stays usable.
    QCOMPARE(responder.texts(), QStringList{u"Довідник територій пошкоджено"_s});
    QVERIFY(page().Step200btnGetSchool->isEnabled());
    QVERIFY(DM->mdStudent->fieldIsNull(u"SCID"));
    QVERIFY(!fWindow->btnForward->isEnabled());
}

void Step200PageTest::completedByKeyboardAlone() {
    // Enter moves on from every editor and list of the page; a rejected date keeps the focus.
    ScopedDialogResponder responder;
    Step200Page& p = page();
    // Both lambdas read the focus at the moment they are called, so they follow each move.
    const auto enter = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); };
    const auto focused = [] { return QApplication::focusWidget(); };
    QCOMPARE(focused(), p.Step200edRegion);
    QTest::keyClick(p.Step200edRegion, Qt::Key_Down);
    enter();
    QCOMPARE(focused(), p.Step200edBirthDay);
    // Typed without Tab; the following Enter triggers the check, which refuses the day and keeps
    // the focus.
    TypeKeys(p.Step200edBirthDay, u"31.02.1994"_s);
    enter();
    QCOMPARE(responder.texts(), QStringList{wrongDateInput});
    QCOMPARE(focused(), p.Step200edBirthDay);
    // The refused editor was emptied, so these digits fill it fresh and the dots appear by
    // themselves.
    TypeKeys(p.Step200edBirthDay, u"17041994"_s); // digits alone, as the hint tells
    QCOMPARE(p.Step200edBirthDay->text(), u"17.04.1994"_s);
    enter();
    QCOMPARE(focused(), p.Step200edDocType);
    // One Down from empty selects type 1.
    QTest::keyClick(p.Step200edDocType, Qt::Key_Down);
    enter();
    QCOMPARE(focused(), p.Step200edPhones);
    TypeKeys(p.Step200edPhones, u"0441234567"_s);
    enter();
    // The empty type list opens by itself on type 101; Enter takes it.
    QCOMPARE(focused(), p.Step200edRegType);
    QTRY_VERIFY(p.Step200edRegType->grid()->isVisible());
    // Return takes the row the list opened on, type 101, which shows the institution group.
    QTest::keyClick(p.Step200edRegType->grid(), Qt::Key_Return);
    QTRY_VERIFY(!p.Step200edRegType->grid()->isVisible());
    QVERIFY(p.gbxEOInfo->isVisible());
    enter();
    QCOMPARE(focused(), p.Step200btnGetSchool);
    PickerDriver driver(
        [](PickerDialog& picker) {
            FocusTerritory(*static_cast<TfrmSchool&>(picker).tlKOATUU, barDistrict);
        },
        true);
    // Space presses the focused button, as a keyboard user would.
    QTest::keyClick(p.Step200btnGetSchool, Qt::Key_Space);
    QCOMPARE(driver.visits(), 1);
    QVERIFY(fWindow->btnForward->isEnabled());
    // Back on "Вибрати" (not on "Повернутись", where disabling it had moved the focus), and on
    // to "Далі".
    QCOMPARE(fWindow->focusWidget(), p.Step200btnGetSchool);
    // The main window is activated again so that the Tab key goes to it after the picker has
    // closed.
    fWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fWindow.get()));
    QTest::keyClick(p.Step200btnGetSchool, Qt::Key_Tab);
    QCOMPARE(focused(), fWindow->btnForward);
    QCOMPARE(p.Step200mSchool->text(), schoolText(DM->mdStudent->fieldText(u"SCID")));
    const QVariantList record = {DM->FilterRegID, DM->mdStudent->fieldValue(u"BirthDay"),
                                 DM->mdStudent->fieldValue(u"DocType"),
                                 DM->mdStudent->fieldValue(u"Phones"),
                                 DM->mdStudent->fieldValue(u"RegType")};
    // Region "01" comes from the single Down at the start; the mistyped date left nothing behind.
    QCOMPARE(record, (QVariantList{u"01"_s, QDate(1994, 4, 17), 1, u"0441234567"_s, 101}));
    // The only message of the whole walk is the mistyped date.
    QCOMPARE(responder.messages().size(), 1);
}

QTEST_MAIN(Step200PageTest)
#include "step200_page_test.moc"
