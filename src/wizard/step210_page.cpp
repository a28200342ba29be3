/*
 * Builds and drives step 210 of the wizard: the postal address, the special testing conditions and
 * the documents made out in a foreign language. The constructor creates the three groups in
 * keyboard order and only then connects the handlers, which refer to controls from every group.
 * Bound editors write into DM->mdStudent as they change, and the handlers write the remaining
 * fields (Umovi, Translate) themselves. Most handlers finish with Step210CheckEditorsState, which
 * recomposes the registration number and asks PlaceAddressComplete and Step210Complete whether
 * "Далі" may be enabled. Those rule functions take no widgets; answers() supplies the radio and
 * box state the record does not hold.
 */
#include "step210_page.h"

#include "compose/registration_number.h"
#include "data/tdm.h"
#include "pickers/frm_address.h"
#include "platform/clock.h"
#include "toolkit/lookup_combo.h"
#include "toolkit/mask_edit.h"
#include "toolkit/tag_check_box.h"
#include "toolkit/tag_radio_button.h"
#include "toolkit/typed_date_edit.h"
#include "typed_value_rejection.h"
#include "typed_value_rules.h"
#include "ui/accessible_names.h"
#include "ui/error_guard.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

constexpr int groupLeft = 8;
constexpr int groupWidth = 571;
constexpr int inner = 8;                           // left edge inside a group
// With a group 571 wide and an 8-pixel margin on each side, the inner width is 571 - 16 = 555.
constexpr int innerWidth = groupWidth - 2 * inner; // width inside a group
constexpr int editHeight = 21;
constexpr int labelHeight = 16;
constexpr int umoviYes = 9; // mdUmovi: conditions needed per a medical conclusion
// Tag of the "Ні" answer. Step210Complete accepts only Umovi values equal to umoviNo or umoviYes;
// any other value leaves the step incomplete.
constexpr int umoviNo = 0;

// Text that trims to nothing, such as "   ", counts as blank.
bool isBlank(const TMemTable& student, QStringView field) {
    return student.fieldText(field).trimmed().isEmpty();
}

// A plain group box whose title is a word-wrapped label inside it (the titles run to several
// lines), named after the box with "Title".
QGroupBox* makeGroup(QWidget* page, const QString& name, const QString& title, const QRect& rect,
                     int titleLines) {
    auto* box = new QGroupBox(page);
    box->setObjectName(name);
    box->setGeometry(rect);
    auto* caption = new QLabel(title, box);
    caption->setObjectName(name + u"Title"_s);
    caption->setWordWrap(true);
    QFont font = caption->font();
    font.setBold(true);
    caption->setFont(font);
    // Each title line is given 14 pixels: a three-line title is 42 high and ends at 48, above the
    // first label at 52 in the address group.
    caption->setGeometry(inner, 6, innerWidth, titleLines * 14);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents); // the box moves the window
    // The question names the group; its answers alone ("Так", "Ні") would not say what they
    // answer.
    AccessibleNames::name(box, title);
    return box;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& rect) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(rect);
    return label;
}

// Sets name, hint and geometry and returns the editor, so creating and placing an editor fits one
// expression; the hidden territory editor is placed with an empty rect.
template <typename Editor>
Editor* place(Editor* editor, const QString& name, const QString& hint, const QRect& rect) {
    editor->setObjectName(name);
    editor->setToolTip(hint);
    editor->setGeometry(rect);
    return editor;
}

// The button is described by the group's accessible name, so the group must already be named, as
// makeGroup does before any radio is made.
TagRadioButton* makeRadio(QWidget* parent, const QString& name, const QString& text, int tag,
                          const QRect& rect) {
    auto* button = new TagRadioButton(text, tag, parent);
    button->setObjectName(name);
    button->setGeometry(rect);
    AccessibleNames::describe(button, parent->accessibleName()); // the group's question
    return button;
}

} // namespace

// A post index must have exactly five characters: "0123" fails. With street type 0 (no street) the
// street name is not needed and a non-blank house number completes the address; with any other
// type the street name must not be blank. A null street type fails.
bool PlaceAddressComplete(const TMemTable& student) {
    const QVariant streetType = student.fieldValue(u"StreetType");
    if (student.fieldIsNull(u"TerPlace") || student.fieldIsNull(u"PostIndex") ||
        student.fieldText(u"PostIndex").size() != 5 || !streetType.isValid() ||
        student.fieldIsNull(u"HouseNum"))
        return false;
    return streetType.toInt() != 0 ? !isBlank(student, u"StreetName")
                                   : !isBlank(student, u"HouseNum");
}

// Both questions must be answered: an unanswered foreign-document question (Choice::None) or an
// Umovi that is neither 0 nor 9 keeps the step incomplete, whatever else is filled in.
bool Step210Complete(const TMemTable& student, const Step210Answers& answers) {
    if (!PlaceAddressComplete(student))
        return false;
    const QVariant umovi = student.fieldValue(u"Umovi");
    const bool conditionsDone =
        umovi.isValid() && (umovi.toInt() == umoviNo ||
                            (umovi.toInt() == umoviYes && !isBlank(student, u"ConclusionNum") &&
                             !student.fieldIsNull(u"ConclusionDate")));
    using Choice = Step210Answers::Choice;
    const bool translateDone = answers.translate == Choice::No ||
                               (answers.translate == Choice::Yes && answers.documentTicked);
    return conditionsDone && translateDone;
}

// For example, "Так" with both boxes ticked gives 1 + 2 = 3, and "Так" with only the school box
// gives 2. "Ні" or no answer gives 0 even with boxes ticked.
int TranslateValue(Step210Answers::Choice answer, bool identityTicked, bool schoolTicked) {
    if (answer != Step210Answers::Choice::Yes)
        return 0;
    return (identityTicked ? 1 : 0) + (schoolTicked ? 2 : 0);
}

// The step number is 210.
Step210Page::Step210Page(QStackedWidget* pcSteps) : StepPage(210, u"tsStep210"_s, pcSteps) {
    // Created in keyboard order: the focus chain follows it.
    buildAddressGroup();
    buildUmoviGroup();
    buildTranslateGroup();
    connectHandlers();
}

void Step210Page::buildAddressGroup() {
    QGroupBox* box = Step210gbxAddress = makeGroup(
        this, u"Step210gbxAddress"_s,
        u"Зазначте поштову адресу, за якою Вам буде надіслано Сертифікат ОРМІС, "
        u"запрошення-перепустку для участі в ОРМІС. Пам’ятайте, що розподіл  абітурієнтів між "
        u"пунктами тестування буде здійснюватися з урахуванням указаної Вами адреси."_s,
        QRect(groupLeft, 2, groupWidth, 214), 3);

    Step210lbTerAddress =
        makeLabel(box, u"Step210lbTerAddress"_s, u"Назва адміністративно-територіальної одиниці:"_s,
                  QRect(inner, 52, 400, labelHeight));
    Step210mTerAddress = place(new QPlainTextEdit(NoTerritoryText, box), u"Step210mTerAddress"_s,
                               QString(), QRect(inner, 70, innerWidth - 96, 40));
    Step210mTerAddress->setReadOnly(true);
    Step210mTerAddress->setFocusPolicy(Qt::NoFocus);
    AccessibleNames::nameFromLabel(Step210mTerAddress, Step210lbTerAddress);
    // The button's left edge, 8 + 555 - 86 = 477, aligns its right edge with the group's inner
    // edge at 563. The address text, 555 - 96 = 459 wide, ends at 467, which leaves a 10-pixel
    // gap.
    Step210btnGetAddress =
        place(new QPushButton(u"Вибрати"_s, box), u"Step210btnGetAddress"_s,
              u"Виберіть із довідника необхідні для зазначення Вашого місця проживання дані"_s,
              QRect(groupLeft + innerWidth - 86, 70, 86, 25));
    Step210btnGetAddress->setAutoDefault(false);

    Step210lbPostIndex = makeLabel(box, u"Step210lbPostIndex"_s, u"Поштовий індекс"_s,
                                   QRect(inner, 118, 100, labelHeight));
    Step210edPostIndex =
        place(new MaskEdit(box), u"Step210edPostIndex"_s,
              u"Уведіть п'ятизначний код поштового індексу"_s, QRect(inner, 136, 100, editHeight));
    // Only five digits are accepted, which matches the five-character test in
    // PlaceAddressComplete.
    Step210edPostIndex->setMask(PostIndexMask);
    Step210lbStreetType = makeLabel(box, u"Step210lbStreetType"_s, u"Тип вулиці"_s,
                                    QRect(120, 118, 150, labelHeight));
    Step210edStreetType =
        place(new LookupCombo(DM->mdStreetTypes, u"StTypeID"_s, u"StTypeName"_s, box),
              u"Step210edStreetType"_s, u"Виберіть із списку тип вулиці"_s,
              QRect(120, 136, 150, editHeight));
    Step210edStreetType->setDropDownRows(13);
    Step210lbStreetName = makeLabel(box, u"Step210lbStreetName"_s, u"Назва вулиці"_s,
                                    QRect(282, 118, 280, labelHeight));
    Step210edStreetName = place(new MaskEdit(box), u"Step210edStreetName"_s,
                                u"Уведіть назву вулиці, на якій Ви проживаєте"_s,
                                QRect(282, 136, groupLeft + innerWidth - 282, editHeight));
    Step210edStreetName->setMask(StreetNameMask);
    // The street name is marked by a red border. While it is disabled (street type 0 or none), its
    // background becomes the window colour.
    Step210edStreetName->setStyleSheet(u"QLineEdit { border: 1px solid red; padding: 1px; }"
                                       u" QLineEdit:disabled { background: palette(window); }"_s);

    Step210lbHouseNum = makeLabel(box, u"Step210lbHouseNum"_s, u"№ будинку, корпус (якщо є)"_s,
                                  QRect(inner, 164, 200, labelHeight));
    Step210edHouseNum = place(new MaskEdit(box), u"Step210edHouseNum"_s, u"Уведіть номер будинку"_s,
                              QRect(inner, 182, 160, editHeight));
    Step210lbFlatNum =
        makeLabel(box, u"Step210lbFlatNum"_s, u"№ квартири"_s, QRect(220, 164, 150, labelHeight));
    Step210edFlatNum = place(new MaskEdit(box), u"Step210edFlatNum"_s, u"Уведіть номер квартири"_s,
                             QRect(220, 182, 100, editHeight));
    // House and flat numbers are typed in upper case, so a building letter is stored as a capital.
    for (MaskEdit* edit : {Step210edHouseNum, Step210edFlatNum})
        edit->setUpperCase(true);
    const QList<QPair<QLabel*, QWidget*>> buddies = {{Step210lbPostIndex, Step210edPostIndex},
                                                     {Step210lbStreetType, Step210edStreetType},
                                                     {Step210lbStreetName, Step210edStreetName},
                                                     {Step210lbHouseNum, Step210edHouseNum},
                                                     {Step210lbFlatNum, Step210edFlatNum}};
    for (const auto& [label, editor] : buddies)
        AccessibleNames::nameFromLabel(editor, label);

    // Carries the chosen unit's code; its change event drives the address text.
    Step210edTerPlace = place(new MaskEdit(box), u"Step210edTerPlace"_s, QString(), QRect());
    Step210edTerPlace->hide();
    Step210edTerPlace->setEnabled(false);

    // Once bound, these editors write each change straight into the applicant record; the
    // conclusion editors are left unbound here.
    TMemTable* student = DM->mdStudent;
    Step210edPostIndex->bind(student, u"PostIndex"_s);
    Step210edStreetType->bind(student, u"StreetType"_s);
    Step210edStreetName->bind(student, u"StreetName"_s);
    Step210edHouseNum->bind(student, u"HouseNum"_s);
    Step210edFlatNum->bind(student, u"FlatNum"_s);
    Step210edTerPlace->bind(student, u"TerPlace"_s);
}

void Step210Page::buildUmoviGroup() {
    QGroupBox* box = Step210gbxUmovi = makeGroup(
        this, u"Step210gbxUmovi"_s,
        u"Чи потребуєте Ви відповідно до висновку закладу охорони здоров’я створення особливих "
        u"(специфічних) умов проходження ОРМІС?"_s,
        QRect(groupLeft, 220, groupWidth, 118), 2);
    // This tag, 9, is what the click handler writes into Umovi when "Так" is chosen.
    Step210rbtHaveConclusion =
        makeRadio(box, u"Step210rbtHaveConclusion"_s, u"Так"_s, umoviYes, QRect(inner, 42, 60, 20));
    Step210lbOtherNum =
        makeLabel(box, u"Step210lbOtherNum"_s, u"Номер висновку закладу охорони здоров’я"_s,
                  QRect(80, 42, 230, labelHeight));
    Step210edOtherNum =
        place(new MaskEdit(box), u"Step210edOtherNum"_s, QString(), QRect(80, 60, 220, editHeight));
    Step210lbOtherDate =
        makeLabel(box, u"Step210lbOtherDate"_s, u"Дата видачі висновку (у форматі дд.мм.рррр)"_s,
                  QRect(316, 42, groupLeft + innerWidth - 316, labelHeight));
    Step210edOtherDate = place(new TypedDateEdit(box), u"Step210edOtherDate"_s, QString(),
                               QRect(316, 60, 100, editHeight));
    AccessibleNames::nameFromLabel(Step210edOtherNum, Step210lbOtherNum);
    AccessibleNames::nameFromLabel(Step210edOtherDate, Step210lbOtherDate);
    // Bound to the record only while "Так" is chosen.
    Step210edOtherNum->setMaxLength(
        DM->mdStudent->field(DM->mdStudent->requireField(u"ConclusionNum")).width);
    // The conclusion's labels and editors start disabled and are enabled only while "Так" is
    // chosen.
    for (QWidget* control : conclusionControls())
        control->setEnabled(false);
    Step210rbtWithOutConclusion = makeRadio(box, u"Step210rbtWithOutConclusion"_s, u"Ні"_s, umoviNo,
                                            QRect(inner, 88, 60, 20));
}

void Step210Page::buildTranslateGroup() {
    QGroupBox* box = Step210gbxTranslate = makeGroup(
        this, u"Step210gbxTranslate"_s,
        u"Зазначте, чи використовували Ви для створення заяви-реєстраційної картки документ, "
        u"оформлений іноземною мовою. Якщо вибираєте відповідь «Так», то вкажіть який саме "
        u"документ"_s,
        QRect(groupLeft, 342, groupWidth, 130), 3);
    // Both foreign-document answers carry tag 0: answers() and the handler read which button is
    // checked, not the tag.
    Step210rbtHaveTranslate =
        makeRadio(box, u"Step210rbtHaveTranslate"_s, u"Так"_s, 0, QRect(inner, 54, 60, 20));
    // Tags 1 and 2 equal the weights TranslateValue gives the identity and school boxes.
    // showDocumentBoxes replaces this box's text with the applicant's document type name.
    Step210cbxDocs =
        new TagCheckBox(u"паспорт/свідоцтво про народження/паспортний документ"_s, 1, box);
    Step210cbxDocs->setObjectName(u"Step210cbxDocs"_s);
    Step210cbxDocs->setGeometry(80, 54, groupLeft + innerWidth - 80, 20);
    Step210cbxSchool =
        new TagCheckBox(u"документ про отримання повної загальної середньої освіти"_s, 2, box);
    Step210cbxSchool->setObjectName(u"Step210cbxSchool"_s);
    Step210cbxSchool->setGeometry(80, 76, groupLeft + innerWidth - 80, 20);
    // The document boxes stay disabled until "Так" is chosen for the foreign-document question.
    for (TagCheckBox* documentBox : {Step210cbxDocs, Step210cbxSchool})
        documentBox->setEnabled(false);
    Step210rbtNoTranslate =
        makeRadio(box, u"Step210rbtNoTranslate"_s, u"Ні"_s, 0, QRect(inner, 100, 60, 20));
}

void Step210Page::connectHandlers() {
    connect(Step210btnGetAddress, &QPushButton::clicked, this,
            guarded([this](bool) { Step210btnGetAddressClick(); }));
    connect(Step210edTerPlace, &MaskEdit::editValueChanged, this,
            guarded([this] { Step210edTerPlacePropertiesEditValueChanged(); }));
    connect(Step210edPostIndex, &MaskEdit::validate, this,
            guarded([this](EditValidation& v) { Step210edPostIndexPropertiesValidate(v); }));
    connect(Step210edOtherDate, &MaskEdit::validate, this,
            guarded([this](EditValidation& v) { Step210edOtherDatePropertiesValidate(v); }));
    connect(Step210edStreetType, &LookupCombo::valueChanged, this,
            guarded([this](const QVariant&) { Step210edStreetTypePropertiesEditValueChanged(); }));
    // Value changes of the post index and the date, and every change of the other texts.
    for (MaskEdit* edit : std::initializer_list<MaskEdit*>{Step210edPostIndex, Step210edOtherDate,
                                                           Step210edStreetName, Step210edHouseNum,
                                                           Step210edFlatNum, Step210edOtherNum})
        connect(edit, &MaskEdit::editValueChanged, this,
                guarded([this] { Step210CheckEditorsState(); }));
    // Both special-conditions answers share one handler, which is passed the clicked button and
    // reads its tag and state.
    for (TagRadioButton* button : {Step210rbtHaveConclusion, Step210rbtWithOutConclusion})
        connect(button, &TagRadioButton::Click, this,
                guarded([this, button] { Step210rbtHaveConclusionClick(button); }));
    for (TagRadioButton* button : {Step210rbtHaveTranslate, Step210rbtNoTranslate})
        connect(button, &TagRadioButton::Click, this,
                guarded([this] { Step210rbtHaveTranslateClick(); }));
    for (TagCheckBox* box : {Step210cbxDocs, Step210cbxSchool})
        connect(box, &TagCheckBox::Click, this, guarded([this] { Step210cbxDocsClick(); }));
}

QList<QWidget*> Step210Page::conclusionControls() const {
    return {Step210lbOtherNum, Step210edOtherNum, Step210lbOtherDate, Step210edOtherDate};
}

// If neither answer is checked, translate stays Choice::None. A ticked box counts toward
// documentTicked even while disabled, but Step210Complete ignores that flag unless "Так" is
// chosen.
Step210Answers Step210Page::answers() const {
    using Choice = Step210Answers::Choice;
    Step210Answers result;
    if (Step210rbtHaveTranslate->isChecked())
        result.translate = Choice::Yes;
    else if (Step210rbtNoTranslate->isChecked())
        result.translate = Choice::No;
    result.documentTicked = Step210cbxDocs->isChecked() || Step210cbxSchool->isChecked();
    return result;
}

void Step210Page::enterPage() {
    // The boxes first, so that unticking the school box cannot disable "Далі" after it has
    // taken the focus.
    showDocumentBoxes();
    Step210CheckEditorsState();
    focusFirst({btnForward, Step210edPostIndex, this});
}

// The document type name is looked up over all rows of the catalogue. When the lookup gives no
// value, the box keeps its previous text.
void Step210Page::showDocumentBoxes() {
    const TMemTable& student = *DM->mdStudent;
    const QVariant docTypeName = DM->mdDocTypes->lookup(
        u"DocTypeID", student.fieldValue(u"DocType"), u"DocTypeName", TMemTable::Scope::AllRows);
    if (docTypeName.isValid())
        Step210cbxDocs->setText(docTypeName.toString());
    // The applicant's registration type, not the catalogue's current row.
    const bool haveDoc = DM->mdRegTypes
                             ->lookup(u"RegTypeID", student.fieldValue(u"RegType"), u"HaveDoc",
                                      TMemTable::Scope::AllRows)
                             .toInt() != 0;
    Step210cbxSchool->setVisible(haveDoc);
    if (!haveDoc)
        Step210cbxSchool->setChecked(false); // a change runs Step210cbxDocsClick
    // Translate is posted even when no box changed, so on every entry the record matches the boxes
    // as they now stand.
    postTranslate();
}

void Step210Page::Step210CheckEditorsState() {
    // Our editors write their values into the record at once; a number of spaces is no number.
    if (Step210edOtherNum->text().trimmed().isEmpty() && Step210edOtherNum->value().isValid())
        Step210edOtherNum->setValue(QVariant());
    // The registration number is recomposed from the record after the empty conclusion number has
    // been cleared above.
    GetRegNum(*DM);

    const QVariant streetType = DM->mdStudent->fieldValue(u"StreetType");
    // With street type 0, the street name is disabled but house and flat stay enabled. With no
    // street type, all three are disabled.
    Step210edStreetName->setEnabled(streetType.isValid() && streetType.toInt() != 0);
    Step210edHouseNum->setEnabled(streetType.isValid());
    Step210edFlatNum->setEnabled(streetType.isValid());

    // ValidPlaceAddress also moves the regional-centre catalogue. If the address is incomplete,
    // the && stops before Step210Complete, which would fail on the same address test anyway.
    const bool complete = ValidPlaceAddress() && Step210Complete(*DM->mdStudent, answers());
    btnForward->setEnabled(complete);
}

bool Step210Page::ValidPlaceAddress() {
    if (!PlaceAddressComplete(*DM->mdStudent))
        return false;
    // The first two characters of the territory code are taken as the region code used to find the
    // regional centre.
    const QString regID = DM->mdStudent->fieldText(u"TerPlace").left(2);
    DM->mdRegCenters->locate(u"RCID", DM->mdRegions->lookup(u"RegID", regID, u"RCID"));
    return true;
}

void Step210Page::Step210btnGetAddressClick() {
    const QVariant chosen =
        TfrmAddress::GetAddress(DM->mdStudent->fieldValue(u"TerPlace"), DM->FilterRegID);
    Step210edTerPlace->setValue(chosen);
    Step210CheckEditorsState();
}

void Step210Page::Step210edTerPlacePropertiesEditValueChanged() {
    const QVariant code = Step210edTerPlace->value();
    // With no territory code, the text returns to NoTerritoryText and the focus goes back to
    // "Вибрати" so that a unit can be chosen.
    if (!code.isValid()) {
        Step210mTerAddress->setPlainText(NoTerritoryText);
        focusFirst({Step210btnGetAddress});
    } else {
        TMemTable& koatuu = *DM->mdKOATUU;
        // A unit the territory filter hides leaves the catalogue where it is; the text still
        // names the unit of the code, never another one.
        const QVariant address =
            koatuu.locate(u"TerID", code)
                ? koatuu.fieldValue(u"TerAddress")
                : koatuu.lookup(u"TerID", code, u"TerAddress", TMemTable::Scope::AllRows);
        Step210mTerAddress->setPlainText(address.toString());
        // Once a unit is known, the focus moves on to the post index, the next field to fill.
        focusFirst({Step210edPostIndex});
    }
    Step210CheckEditorsState();
}

void Step210Page::Step210edPostIndexPropertiesValidate(EditValidation& validation) {
    // The typed text, not the editor's value, is checked by the post-index rule and rejected with
    // that rule's message.
    RejectTypedValue(*Step210edPostIndex, validation,
                     PostIndexRuleMessage(validation.displayValue.toString()));
}

void Step210Page::Step210edStreetTypePropertiesEditValueChanged() {
    const QVariant streetType = Step210edStreetType->value();
    // Street type 0 means there is no street, so any street name already entered is cleared from
    // the record. A null type leaves the name as it is.
    if (streetType.isValid() && streetType.toInt() == 0)
        Step210edStreetName->setValue(QVariant());
    Step210CheckEditorsState();
}

void Step210Page::Step210edOtherDatePropertiesValidate(EditValidation& validation) {
    const QDate birthDay = DM->mdStudent->fieldValue(u"BirthDay").toDate();
    // The conclusion date is checked by the wizard's date rule, bounded by the applicant's birth
    // day and today.
    RejectTypedValue(*Step210edOtherDate, validation,
                     TypedDateRuleMessage(validation.displayValue.toString(), validation.error,
                                          birthDay, Clock::today()));
}

void Step210Page::Step210rbtHaveConclusionClick(TagRadioButton* button) {
    // Choosing the answer already chosen changes nothing: the conclusion typed stays.
    if (button->wasChosen())
        return;
    // "Так" holds only when the clicked button is checked and carries tag 9. Any other click is
    // treated as "Ні" and disables the conclusion controls.
    const bool yes = button->isChecked() && button->tag() == umoviYes;
    for (QWidget* control : conclusionControls())
        control->setEnabled(yes);
    // Whatever was entered goes; the editors write into the record only while "Так" holds.
    Step210edOtherNum->setValue(QVariant());
    Step210edOtherDate->setValue(QVariant());
    // The values are cleared while the editors are still bound, so the record's ConclusionNum and
    // ConclusionDate are emptied before the editors are detached.
    Step210edOtherNum->unbind();
    Step210edOtherDate->unbind();
    if (yes) {
        Step210edOtherNum->bind(DM->mdStudent, u"ConclusionNum"_s);
        Step210edOtherDate->bind(DM->mdStudent, u"ConclusionDate"_s);
        focusFirst({Step210edOtherNum});
    }
    // Umovi gets the clicked answer's tag, 9 or 0, and the conditions catalogue is moved to the
    // row with that UMID.
    DM->mdStudent->setFieldValue(u"Umovi", button->tag());
    DM->mdUmovi->locate(u"UMID", button->tag());
    Step210CheckEditorsState();
}

void Step210Page::postTranslate() {
    DM->mdStudent->setFieldValue(u"Translate",
                                 TranslateValue(answers().translate, Step210cbxDocs->isChecked(),
                                                Step210cbxSchool->isChecked()));
}

void Step210Page::Step210rbtHaveTranslateClick() {
    // While "Ні" is chosen, the boxes are disabled but keep their ticks; TranslateValue then gives
    // 0, and choosing "Так" again brings the ticks back into the sum.
    const bool yes = Step210rbtHaveTranslate->isChecked();
    Step210cbxDocs->setEnabled(yes);
    Step210cbxSchool->setEnabled(yes);
    postTranslate();
    Step210CheckEditorsState();
}

void Step210Page::Step210cbxDocsClick() {
    // A box change only recomputes Translate and the step state; the boxes are enabled or disabled
    // by the radio handler.
    postTranslate();
    Step210CheckEditorsState();
}
