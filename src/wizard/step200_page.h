#pragma once

#include "step_page.h"

#include <QDate>
#include <QVariant>

struct EditValidation;
class GridLookupCombo;
class LookupCombo;
class MaskEdit;
class QGroupBox;
class QLabel;
class TMemTable;
class TypedDateEdit;

// An applicant born on or before this day may not register with a birth certificate.
inline const QDate BirthCertLimit{1995, 9, 1};
// The earliest birth date accepted.
inline const QDate EarliestBirthDay{1900, 1, 1};
// Identity document type "свідоцтво про народження".
inline constexpr int BirthCertificateDocType = 2;
// The registration type whose applicant chooses an institution (its group is shown).
inline constexpr int SchoolLeaverRegType = 101;

// "Далі" rule of step 200: a region is chosen, a document type is chosen, the birth date is
// entered and earlier than today, a registration type is chosen, and an institution is
// chosen when that type's SelectObject asks for one. The telephone is not required.
bool Step200Complete(const TMemTable& student, const TMemTable& regTypes, bool regionChosen,
                     QDate today);

// Birth-certificate rule: a birth certificate is refused for an applicant born on or before
// BirthCertLimit, and while no birth date is entered (an invalid date).
bool BirthCertificateRefused(QDate birthDay, const QVariant& docType);

// The message for birth-date text typed into the date editor; empty when the date is accepted:
// the wizard's date rule (TypedDateRuleMessage) between 01.01.1900 and today.
QString BirthDayError(const QString& text, bool flaggedByEditor, QDate today);

// The territory hint the school picker opens on: the region part of the applicant's territory
// when step 210 has set one (the picker positions only on a region code), otherwise the region
// chosen on this page ("00" while none was ever chosen).
QString SchoolPickerRegion(const QVariant& terPlace, const QString& filterRegID);

// Step 200, the main registration data: region, birth date, identity document type,
// telephone, registration type and, for a school leaver, the institution.
class Step200Page : public StepPage {
    Q_OBJECT
public:
    // The catalogues and the applicant record must be loaded.
    explicit Step200Page(QStackedWidget* pcSteps);

    // Mask of the telephone editor: 5 to 26 characters, each a digit or a semicolon.
    static inline const QString PhonesMask = QStringLiteral("[0-9;]{5,26}");

    void createPage(QPushButton* forward) override;
    void enterPage() override;

    // Brings the applicant record up to date with the page, recomposes the registration
    // number and enables "Далі" exactly when the step is complete.
    void Step200CheckEditorsState();

    void Step200RegionPropertiesEditValueChanged();
    void Step200edBirthDayPropertiesValidate(EditValidation& validation);
    // A birth date accepted and a document type chosen run the birth-certificate rule; a birth
    // date refused by its validation (the editor emptied) does not, so that a typo in the date
    // never empties the document type.
    void Step200edBirthDayPropertiesEditValueChanged();
    void Step200edDocTypePropertiesEditValueChanged();
    void Step200edPhonesPropertiesValidate(EditValidation& validation);
    void Step200lcbRegTypePropertiesInitPopup();
    // The registration-type editor received the focus by the keyboard.
    void Step200edRegTypeEnter();
    void Step200lcbRegTypePropertiesEditValueChanged();
    // Lets the applicant choose the institution in the school picker.
    void Step200btnGetSchoolClick();
    void Step200edSCIDPropertiesEditValueChanged();

    QLabel* Step200lbTitle;
    QLabel* Step200lbRegName;
    LookupCombo* Step200edRegion; // not bound: its value goes to FilterRegID
    QLabel* Step200lbBirthDay;
    TypedDateEdit* Step200edBirthDay;
    QLabel* Step200lbDocType;
    LookupCombo* Step200edDocType;
    QLabel* Step200lbPhones;
    MaskEdit* Step200edPhones;
    QLabel* Step200lbPhonesNote;
    QLabel* Step200lbPhonesWarning;
    QLabel* Step200lbRegType;
    GridLookupCombo* Step200edRegType;
    QGroupBox* gbxEOInfo;
    QLabel* Step200mSchool;
    QPushButton* Step200btnGetSchool;
    MaskEdit* Step200edSCID; // hidden: SCID, whose change shows the institution

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void applyBirthCertificateRule();
    void buildSchoolGroup(int top);
    QString schoolText() const;
};
