#pragma once

#include "step_page.h"

class LookupCombo;
class MaskEdit;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class TagCheckBox;
class TagRadioButton;
class TMemTable;
class TypedDateEdit;
struct EditValidation;

// The answers of step 210 that the applicant record does not hold.
struct Step210Answers {
    enum class Choice { None, Yes, No };
    Choice translate = Choice::None; // a document made out in a foreign language was used
    bool documentTicked = false;     // either foreign-language document box is ticked
};

// The applicant's postal address is complete: a territorial unit, a five-character post
// index, a street type and a house number; with a street, a street name that is not blank,
// without one (type 0), a house number that is not blank.
bool PlaceAddressComplete(const TMemTable& student);

// "Далі" rule of step 210: the address is complete; the special-conditions question is
// answered "Ні", or "Так" with the conclusion's number (not blank) and date; the foreign
// document question is answered "Ні", or "Так" with a document ticked.
bool Step210Complete(const TMemTable& student, const Step210Answers& answers);

// Documents made out in a foreign language (Translate): while "Так" is chosen the sum of the
// ticked boxes, 1 for the identity document and 2 for the school-leaving document; otherwise
// 0, whatever the boxes keep ticked.
int TranslateValue(Step210Answers::Choice answer, bool identityTicked, bool schoolTicked);

// Step 210, the address and other information: postal address, special testing conditions
// and documents made out in a foreign language.
class Step210Page : public StepPage {
    Q_OBJECT
public:
    // The data module's catalogues must be loaded.
    explicit Step210Page(QStackedWidget* pcSteps);

    // Mask of the post-index editor: exactly five digits.
    static inline const QString PostIndexMask = QStringLiteral("\\d\\d\\d\\d\\d");
    // Mask of the street-name editor: 1 to 50 characters, each a Cyrillic letter а-я or А-Я,
    // і ї є І Ї Є, a digit, ( ) / \ , . - a space, the Latin capitals I V X or an apostrophe:
    // the typewriter one, the one the Ukrainian layout gives with Shift (ʼ, U+02BC) and the
    // typographic ones (’ U+2019 on its third level, ‘ U+2018) that pasted names bring.
    static inline const QString StreetNameMask =
        QStringLiteral("[а-яіїєА-ЯІЇЄ0-9()\\/\\\\\\,.\\-\\x20IVX'ʼ’‘]{1,50}");
    // What the address text shows while no territorial unit is chosen.
    static inline const QString NoTerritoryText = QStringLiteral("<Не визначено>");

    void enterPage() override;

    // Brings the applicant record up to date with the page, recomposes the registration
    // number, enables the street editors and enables "Далі" exactly when the step is complete.
    void Step210CheckEditorsState();
    // Whether the address is complete; when it is, the regional-centre catalogue is moved to
    // the centre that serves the address's region.
    bool ValidPlaceAddress();
    // The answers the radio buttons and boxes give now.
    Step210Answers answers() const;

    // ---- handlers ---------------------------------------------------------------------------
    // "Вибрати": the territory picker, its choice written into the territory editor.
    void Step210btnGetAddressClick();
    void Step210edTerPlacePropertiesEditValueChanged();
    void Step210edPostIndexPropertiesValidate(EditValidation& validation);
    void Step210edStreetTypePropertiesEditValueChanged();
    void Step210edOtherDatePropertiesValidate(EditValidation& validation);
    // Either special-conditions radio button clicked; a click on the answer already chosen
    // changes nothing.
    void Step210rbtHaveConclusionClick(TagRadioButton* button);
    // Either foreign-document radio button clicked.
    void Step210rbtHaveTranslateClick();
    // Either document box ticked or unticked, by the user or by the program.
    void Step210cbxDocsClick();

    // ---- controls, in keyboard order ----------------------------------------------------------
    QGroupBox* Step210gbxAddress;
    QLabel* Step210lbTerAddress;
    QPlainTextEdit* Step210mTerAddress;
    QPushButton* Step210btnGetAddress;
    QLabel* Step210lbPostIndex;
    MaskEdit* Step210edPostIndex;
    QLabel* Step210lbStreetType;
    LookupCombo* Step210edStreetType;
    QLabel* Step210lbStreetName;
    MaskEdit* Step210edStreetName;
    QLabel* Step210lbHouseNum;
    MaskEdit* Step210edHouseNum;
    QLabel* Step210lbFlatNum;
    MaskEdit* Step210edFlatNum;
    MaskEdit* Step210edTerPlace; // hidden

    QGroupBox* Step210gbxUmovi;
    TagRadioButton* Step210rbtHaveConclusion;
    QLabel* Step210lbOtherNum;
    MaskEdit* Step210edOtherNum;
    QLabel* Step210lbOtherDate;
    TypedDateEdit* Step210edOtherDate;
    TagRadioButton* Step210rbtWithOutConclusion;

    QGroupBox* Step210gbxTranslate;
    TagRadioButton* Step210rbtHaveTranslate;
    TagCheckBox* Step210cbxDocs;
    TagCheckBox* Step210cbxSchool;
    TagRadioButton* Step210rbtNoTranslate;

private:
    void buildAddressGroup();
    void buildUmoviGroup();
    void buildTranslateGroup();
    void connectHandlers();
    // The conclusion's labels and editors, enabled exactly while "Так" is chosen.
    QList<QWidget*> conclusionControls() const;
    void postTranslate();
    void showDocumentBoxes();
};
