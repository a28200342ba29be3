/*
 * Builds the wizard's step-200 page, where the applicant gives a region, birth date, document
 * type, phones, graduate category and, for some categories, an educational institution. Most
 * editors are bound to fields of DM->mdStudent. Every change handler ends in
 * Step200CheckEditorsState, which recomputes the registration number and enables the forward
 * button through Step200Complete. The free functions keep the page's rules apart from its widgets.
 * The region choice only fills DM->FilterRegID, which the school picker falls back on.
 */
#include "step200_page.h"

#include "compose/registration_number.h"
#include "data/tdm.h"
#include "pickers/frm_school.h"
#include "platform/clock.h"
#include "toolkit/grid_lookup_combo.h"
#include "toolkit/lookup_combo.h"
#include "toolkit/mask_edit.h"
#include "toolkit/pending_messages.h"
#include "toolkit/typed_date_edit.h"
#include "typed_value_rejection.h"
#include "typed_value_rules.h"
#include "ui/accessible_names.h"
#include "ui/error_guard.h"
#include "ui/frm_doalog.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Layout shared by all controls: everything starts 24 px from the left, labels span 540 px, and
// every editor is 21 px high.
constexpr int pageLeft = 24;
constexpr int pageWidth = 540;
constexpr int editorHeight = 21;
constexpr int labelHeight = 16;

const QString birthCertificateText =
    u"На жаль, Ви не можете використовувати свідоцтво для реєстрації!"_s;
const QString wrongPhonesText =
    u"Неправильно введена інформація!\rТелефонний номер не може бути менше 5-ти знаків."_s;
const QString noSchoolText = u"<Не визначено>"_s;

// Creates a word-wrapped label as wide as the page at the given top. The height defaults to one
// line and is passed as 28 or 32 for two-line texts.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int top,
                  int height = labelHeight) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(pageLeft, top, pageWidth, height);
    label->setWordWrap(true);
    return label;
}

// Names and positions an editor of any type and returns it with its own type, so construction,
// placement and assignment fit in one expression.
template <typename Editor> Editor* place(Editor* editor, const QString& name, int top, int w) {
    editor->setObjectName(name);
    editor->setGeometry(pageLeft, top, w, editorHeight);
    return editor;
}

} // namespace

// True only when a region is chosen, a document type is set, the birth date is valid and strictly
// before today, and a category is set. When the category's SelectObject is nonzero, a school
// (SCID) is also required. For example, a category with SelectObject 1 and a null SCID gives
// false.
bool Step200Complete(const TMemTable& student, const TMemTable& regTypes, bool regionChosen,
                     QDate today) {
    const QDate birthDay = student.fieldValue(u"BirthDay").toDate();
    const QVariant regType = student.fieldValue(u"RegType");
    if (!regionChosen || student.fieldIsNull(u"DocType") || !birthDay.isValid() ||
        birthDay >= today || !regType.isValid())
        return false;
    // A type missing from the catalogue asks for nothing, as a null SelectObject would.
    const bool needsSchool =
        regTypes.lookup(u"RegTypeID", regType, u"SelectObject", TMemTable::Scope::AllRows)
            .toInt() != 0;
    return !needsSchool || !student.fieldIsNull(u"SCID");
}

// Only the birth-certificate document type can be refused; an absent document type is never
// refused.
bool BirthCertificateRefused(QDate birthDay, const QVariant& docType) {
    if (!docType.isValid() || docType.toInt() != BirthCertificateDocType)
        return false;
    // No birth date counts as a very early one.
    return !birthDay.isValid() || birthDay <= BirthCertLimit;
}

// Checks the typed date against EarliestBirthDay as the lower bound and today as the upper, also
// reporting the editor's own format error.
QString BirthDayError(const QString& text, bool flaggedByEditor, QDate today) {
    return TypedDateRuleMessage(text, flaggedByEditor, EarliestBirthDay, today);
}

// A non-empty TerPlace decides the region by its first two characters: "4610100000" gives "46".
// Otherwise the region picked in the region list is used.
QString SchoolPickerRegion(const QVariant& terPlace, const QString& filterRegID) {
    if (terPlace.isValid() && !terPlace.toString().isEmpty())
        return terPlace.toString().left(2);
    return filterRegID;
}

// The region label is left empty here and gets its text in createPage.
Step200Page::Step200Page(QStackedWidget* pcSteps) : StepPage(200, u"tsStep200"_s, pcSteps) {
    buildControls();
}

// Controls stack downward by their top coordinate. Each handler is wrapped in guarded so that an
// exception in it does not escape the signal.
void Step200Page::buildControls() {
    Step200lbTitle = makeLabel(this, u"Step200lbTitle"_s,
                               u"Уведіть дані, які будуть використовуватися для створення "
                               u"заяви-реєстраційної картки та під час проведення ОРМІС"_s,
                               16, 32);
    QFont titleFont = Step200lbTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 2);
    Step200lbTitle->setFont(titleFont);

    // The main window sets the region label's text.
    Step200lbRegName = makeLabel(this, u"Step200lbRegName"_s, {}, 60);
    // The region list is not bound to mdStudent; its value reaches the data module only as
    // DM->FilterRegID through its change handler.
    Step200edRegion = place(new LookupCombo(DM->mdRegions, u"RegID"_s, u"RegName"_s, this),
                            u"Step200edRegion"_s, 78, 300);
    Step200edRegion->setDropDownRows(27);
    connect(Step200edRegion, &LookupCombo::valueChanged, this,
            guarded([this] { Step200RegionPropertiesEditValueChanged(); }));

    Step200lbBirthDay =
        makeLabel(this, u"Step200lbBirthDay"_s,
                  u"Зазначте дату Вашого народження (у форматі дд.мм.рррр):"_s, 108);
    Step200edBirthDay = place(new TypedDateEdit(this), u"Step200edBirthDay"_s, 126, 90);
    Step200edBirthDay->setToolTip(u"Уведіть дату народження у форматі дд.мм.рррр, \nтобто "
                                  u"запишіть її лише за допомогою цифр, наприклад:  17.04.1980"_s);
    Step200edBirthDay->bind(DM->mdStudent, u"BirthDay"_s);
    // validate checks the typed text before it is posted; editValueChanged runs after the value
    // reaches the record.
    connect(Step200edBirthDay, &MaskEdit::validate, this,
            guarded([this](EditValidation& v) { Step200edBirthDayPropertiesValidate(v); }));
    connect(Step200edBirthDay, &MaskEdit::editValueChanged, this,
            guarded([this] { Step200edBirthDayPropertiesEditValueChanged(); }));

    Step200lbDocType =
        makeLabel(this, u"Step200lbDocType"_s,
                  u"Укажіть тип документа, на підставі якого будете реєструватися:"_s, 156);
    Step200edDocType =
        place(new LookupCombo(DM->mdDocTypes, u"DocTypeID"_s, u"DocTypeName"_s, this),
              u"Step200edDocType"_s, 174, 300);
    Step200edDocType->setToolTip(u"Виберіть із списку тип реєстраційного документа"_s);
    Step200edDocType->bind(DM->mdStudent, u"DocType"_s);
    connect(Step200edDocType, &LookupCombo::valueChanged, this,
            guarded([this] { Step200edDocTypePropertiesEditValueChanged(); }));

    Step200lbPhones =
        makeLabel(this, u"Step200lbPhones"_s, u"Уведіть номер контактного телефону:"_s, 204);
    Step200edPhones = place(new MaskEdit(this), u"Step200edPhones"_s, 222, 300);
    Step200edPhones->setMask(PhonesMask);
    Step200edPhones->bind(DM->mdStudent, u"Phones"_s);
    connect(Step200edPhones, &MaskEdit::validate, this,
            guarded([this](EditValidation& v) { Step200edPhonesPropertiesValidate(v); }));
    Step200lbPhonesNote = makeLabel(this, u"Step200lbPhonesNote"_s,
                                    u"Номер слід уводити з кодом оператора/кодом території. "
                                    u"Декілька номерів розділяйте знаком \";\" (крапка з комою)."_s,
                                    246, 28);
    Step200lbPhonesWarning =
        makeLabel(this, u"Step200lbPhonesWarning"_s,
                  u"Пам’ятайте! У разі ненадання номера контактного телефону ми не зможемо "
                  u"оперативно зв’язатися з Вами!"_s,
                  274, 28);
    // Both phone notes are shown in gray, as secondary hints under the phone editor.
    for (QLabel* note : {Step200lbPhonesNote, Step200lbPhonesWarning}) {
        QPalette palette = note->palette();
        palette.setColor(QPalette::WindowText, Qt::gray);
        note->setPalette(palette);
    }

    Step200lbRegType =
        makeLabel(this, u"Step200lbRegType"_s, u"Виберіть категорію випускника:"_s, 310);
    Step200edRegType = place(new GridLookupCombo(DM->mdRegTypes, u"RegTypeID"_s, u"RegTypeName"_s,
                                                 u"RegTypeDesc"_s, this),
                             u"Step200edRegType"_s, 328, pageWidth);
    Step200edRegType->setPopupHeight(250);
    Step200edRegType->bind(DM->mdStudent, u"RegType"_s);
    // The page filters this editor's events so that reaching it by the keyboard opens its list
    // (see eventFilter).
    Step200edRegType->installEventFilter(this);
    connect(Step200edRegType, &GridLookupCombo::initPopup, this,
            guarded([this] { Step200lcbRegTypePropertiesInitPopup(); }));
    connect(Step200edRegType, &LookupCombo::valueChanged, this,
            guarded([this] { Step200lcbRegTypePropertiesEditValueChanged(); }));

    buildSchoolGroup(358);

    // The region's label gets its text with the window (createPage).
    AccessibleNames::nameFromLabel(Step200edBirthDay, Step200lbBirthDay);
    AccessibleNames::nameFromLabel(Step200edDocType, Step200lbDocType);
    AccessibleNames::nameFromLabel(Step200edPhones, Step200lbPhones);
    // A screen reader gets both phone notes as the editor's description, joined by a space.
    AccessibleNames::describe(Step200edPhones,
                              Step200lbPhonesNote->text() + u' ' + Step200lbPhonesWarning->text());
    AccessibleNames::nameFromLabel(Step200edRegType, Step200lbRegType);
}

// The group stays hidden until the category is SchoolLeaverRegType. The visible label only shows
// the institution. The bound value lives in a hidden, disabled editor, so a picked school reaches
// mdStudent and the page through that editor's editValueChanged.
void Step200Page::buildSchoolGroup(int top) {
    gbxEOInfo = new QGroupBox(u" Навчальний заклад: "_s, this);
    gbxEOInfo->setObjectName(u"gbxEOInfo"_s);
    gbxEOInfo->setGeometry(pageLeft, top, pageWidth, 96);
    gbxEOInfo->hide();
    AccessibleNames::name(gbxEOInfo, gbxEOInfo->title());

    Step200mSchool = new QLabel(noSchoolText, gbxEOInfo);
    Step200mSchool->setObjectName(u"Step200mSchool"_s);
    Step200mSchool->setGeometry(10, 20, 420, 66);
    Step200mSchool->setWordWrap(true);
    // Plain text keeps markup-like characters in the institution text from being rendered as rich
    // text.
    Step200mSchool->setTextFormat(Qt::PlainText);
    Step200mSchool->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Step200mSchool->setFrameShape(QFrame::StyledPanel);
    Step200mSchool->setFrameShadow(QFrame::Sunken);
    Step200mSchool->setMargin(3);
    Step200mSchool->setAutoFillBackground(true);
    Step200mSchool->setBackgroundRole(QPalette::Base);

    Step200btnGetSchool = new QPushButton(u"Вибрати"_s, gbxEOInfo);
    Step200btnGetSchool->setObjectName(u"Step200btnGetSchool"_s);
    Step200btnGetSchool->setGeometry(440, 20, 90, 30);
    Step200btnGetSchool->setAutoDefault(false);
    Step200btnGetSchool->setToolTip(
        u"Виберіть із довідника навчальний заклад, у якому Ви навчаєтеся"_s);
    connect(Step200btnGetSchool, &QPushButton::clicked, this,
            guarded([this] { Step200btnGetSchoolClick(); }));

    Step200edSCID = new MaskEdit(this);
    Step200edSCID->setObjectName(u"Step200edSCID"_s);
    Step200edSCID->hide();
    Step200edSCID->setEnabled(false);
    Step200edSCID->bind(DM->mdStudent, u"SCID"_s);
    connect(Step200edSCID, &MaskEdit::editValueChanged, this,
            guarded([this] { Step200edSCIDPropertiesEditValueChanged(); }));
}

// The base class does its part with the forward button first, because the state check here uses
// btnForward. Then the region label gets its text and names the list for screen readers.
void Step200Page::createPage(QPushButton* forward) {
    StepPage::createPage(forward);
    Step200lbRegName->setText(u"Укажіть назву регіону, у якому Ви проживаєте:"_s);
    AccessibleNames::nameFromLabel(Step200edRegion, Step200lbRegName);
}

// Runs each time the page becomes current, so the forward button reflects data changed elsewhere.
void Step200Page::enterPage() {
    Step200CheckEditorsState();
    focusFirst({btnForward, Step200edRegion});
}

// btnForward is null until createPage has run; the registration number is still recomputed then.
void Step200Page::Step200CheckEditorsState() {
    // Every editor has posted its value already; let what it set off run first.
    LetPendingMessagesRun();
    TMemTable& student = *DM->mdStudent;
    GetRegNum(*DM);
    if (btnForward)
        btnForward->setEnabled(Step200Complete(student, *DM->mdRegTypes,
                                               Step200edRegion->value().isValid(), Clock::today()));
}

// A cleared region becomes an empty FilterRegID, so the school picker gets no region from it.
void Step200Page::Step200RegionPropertiesEditValueChanged() {
    const QVariant regID = Step200edRegion->value();
    DM->FilterRegID = regID.isValid() ? regID.toString() : QString();
    Step200CheckEditorsState();
}

void Step200Page::Step200edBirthDayPropertiesValidate(EditValidation& validation) {
    const QString message =
        BirthDayError(validation.displayValue.toString(), validation.error, Clock::today());
    RejectTypedValue(*Step200edBirthDay, validation, message);
}

// An emptied date would count as refused for a birth certificate, so the rule runs only on a real
// date.
void Step200Page::Step200edBirthDayPropertiesEditValueChanged() {
    // A refused date empties the editor: that is no date the applicant gave.
    if (Step200edBirthDay->date().isValid())
        applyBirthCertificateRule();
    Step200CheckEditorsState();
}

void Step200Page::Step200edDocTypePropertiesEditValueChanged() {
    applyBirthCertificateRule();
    Step200CheckEditorsState();
}

// Reads the posted record, not the editors. Clearing the document type fires its change handler,
// which calls this again; with no document type the check returns false, so the dialog shows once.
void Step200Page::applyBirthCertificateRule() {
    const TMemTable& student = *DM->mdStudent;
    if (!BirthCertificateRefused(student.fieldValue(u"BirthDay").toDate(),
                                 student.fieldValue(u"DocType")))
        return;
    ErrorDlg(birthCertificateText);
    Step200edDocType->setValue(QVariant()); // runs the rule again, on no document type
}

// Only text the editor itself flagged is rejected; the message covers numbers under five
// characters.
void Step200Page::Step200edPhonesPropertiesValidate(EditValidation& validation) {
    if (validation.error)
        RejectTypedValue(*Step200edPhones, validation, wrongPhonesText);
}

// With no category chosen, opening the list preselects the school-leaver category.
void Step200Page::Step200lcbRegTypePropertiesInitPopup() {
    if (!Step200edRegType->value().isValid())
        Step200edRegType->setValue(SchoolLeaverRegType);
}

// With a category already chosen, reaching the list by the keyboard keeps it closed; otherwise it
// opens for a choice.
void Step200Page::Step200edRegTypeEnter() {
    if (Step200edRegType->value().isValid())
        Step200edRegType->hidePopup();
    else
        Step200edRegType->showPopup();
}

// The school is cleared first because a school picked for the previous category no longer applies.
// Clearing it also fires the SCID handler, which updates the shown text and the registration
// number.
void Step200Page::Step200lcbRegTypePropertiesEditValueChanged() {
    Step200edSCID->setValue(QVariant());
    gbxEOInfo->setVisible(Step200edRegType->value() == QVariant(SchoolLeaverRegType));
    Step200CheckEditorsState();
}

// The button is disabled while the modal picker runs, so it cannot be pressed again meanwhile. The
// scope guard restores it even when the picker throws; RunGuarded keeps an exception from the
// state check inside the guard from leaving it. The picker starts on the current SCID, and its
// result goes through the SCID editor's change handler.
void Step200Page::Step200btnGetSchoolClick() {
    // Disabling the focused button moves the focus on ("Повернутись"); it comes back after.
    const bool hadFocus = Step200btnGetSchool->hasFocus();
    Step200btnGetSchool->setEnabled(false);
    const auto done = qScopeGuard([this, hadFocus] {
        Step200btnGetSchool->setEnabled(true);
        if (hadFocus)
            Step200btnGetSchool->setFocus(Qt::OtherFocusReason);
        RunGuarded([this] { Step200CheckEditorsState(); });
    });
    const QString region =
        SchoolPickerRegion(DM->mdStudent->fieldValue(u"TerPlace"), DM->FilterRegID);
    Step200edSCID->setValue(TfrmSchool::GetSchool(Step200edSCID->value(), region));
}

// Returns the placeholder when no school is set. Otherwise the catalogue's current row is used
// when it is the chosen one, else all rows are searched.
QString Step200Page::schoolText() const {
    const QVariant scid = Step200edSCID->value();
    if (!scid.isValid())
        return noSchoolText;
    TMemTable& schools = *DM->mdSchools;
    // The picker leaves the catalogue on the chosen institution.
    QVariant info = schools.currentStoredRow() >= 0 && schools.fieldValue(u"EOID") == scid
                        ? schools.fieldValue(u"FullInfo")
                        : schools.lookup(u"EOID", scid, u"FullInfo", TMemTable::Scope::AllRows);
    // The line break of the institution text is a lone carriage return.
    return info.toString().replace(u'\r', u'\n');
}

// A new school changes the shown text, the registration number and, for school leavers, whether
// the page is complete.
void Step200Page::Step200edSCIDPropertiesEditValueChanged() {
    Step200mSchool->setText(schoolText());
    GetRegNum(*DM);
    Step200CheckEditorsState();
}

// The zero-delay timer waits until the focus change has finished. The list opens only if the
// editor still has the focus then. The event is always passed on to the base filter.
bool Step200Page::eventFilter(QObject* watched, QEvent* event) {
    // Only a focus change by the keyboard opens the list: a click opens it by itself.
    if (watched == Step200edRegType && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            QTimer::singleShot(0, Step200edRegType, guarded([this] {
                                   if (Step200edRegType->hasFocus())
                                       Step200edRegTypeEnter();
                               }));
    }
    return StepPage::eventFilter(watched, event);
}
