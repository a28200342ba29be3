/*
 * Builds the subject-choice page: a bold title, two bold column headings, then one row per subject
 * in three groups separated by sunken rules, each row a tagged check box and a language lookup
 * combo named after the subject's two-digit ID. A click writes Checked into the subject catalogue,
 * sets or clears the row's language, then recounts the ticked subjects and foreign languages to
 * disable the boxes that would pass MaxSubjects or MaxForeignLangs. A language change writes
 * LangID to the subject's row. After each change the registration number is recomposed and "Далі"
 * follows Step230Complete.
 */
#include "step230_page.h"

#include "compose/registration_number.h"
#include "data/tdm.h"
#include "toolkit/lookup_combo.h"
#include "toolkit/tag_check_box.h"
#include "ui/accessible_names.h"
#include "ui/error_guard.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

// Dynamic property on each selector holding its SubjID; the value-changed handler reads it back to
// locate the subject's row.
const char* const tagProperty = "tag";
constexpr int rowHeight = 26;
constexpr int boxLeft = 24;
constexpr int boxWidth = 290;
// The rule under a group spans from the box column to the selector's right edge: 330 + 230 − 24 =
// 536 pixels.
constexpr int selectorLeft = 330;
constexpr int selectorWidth = 230;

// The rows in their three groups, top to bottom.
struct SubjectRow {
    int subjID;
    const char16_t* caption;
};
// The constructor draws a rule between consecutive groups, so three groups give two rules; SubjIDs
// 9 to 11 have no row, and loops over 1..16 skip them because no control with their name exists.
const QList<QList<SubjectRow>> subjectGroups = {
    {{1, u"Українська мова і література"}},
    {{2, u"Історія України"},
     {3, u"Математика"},
     {4, u"Всесвітня історія"},
     {5, u"Фізика"},
     {6, u"Хімія"},
     {7, u"Біологія"},
     {8, u"Географія"},
     {16, u"Російська мова"}},
    {{12, u"Англійська мова"},
     {13, u"Французька мова"},
     {14, u"Німецька мова"},
     {15, u"Іспанська мова"}},
};

// IDs 12 to 15 inclusive are the four rows of the third group; ForeignCnt and the per-row limit
// both use this range.
bool isForeignLanguage(int subjID) {
    return subjID >= 12 && subjID <= 15;
}

// SubjID 3 gives "03" and 16 gives "16", so names read Step230cbx03 or Step230lcb16; subjectBox
// and languageSelector rebuild the same names to find the controls.
QString twoDigits(int subjID) {
    return u"%1"_s.arg(subjID, 2, 10, QChar(u'0'));
}

} // namespace

// Reads the stored rows by index, so the catalogue's cursor does not move; an empty catalogue
// gives false.
bool Step230Complete(const TMemTable& subjects) {
    const int checked = subjects.requireField(u"Checked");
    for (int row = 0; row < subjects.storedRowCount(); ++row)
        if (subjects.integerAt(row, checked) != 0)
            return true;
    return false;
}

Step230Page::Step230Page(QStackedWidget* pcSteps) : StepPage(230, u"tsStep230"_s, pcSteps) {
    Step230lbTitle =
        new QLabel(u"Здійсніть вибір предметів, із яких Ви бажаєте пройти ОРМІС"_s, this);
    Step230lbTitle->setObjectName(u"Step230lbTitle"_s);
    Step230lbTitle->setGeometry(boxLeft, 16, 540, 32);
    Step230lbTitle->setWordWrap(true);
    QFont titleFont = Step230lbTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 2);
    Step230lbTitle->setFont(titleFont);

    Step400lbSubjName = new QLabel(u"Назва предмета"_s, this);
    Step400lbSubjName->setObjectName(u"Step400lbSubjName"_s);
    Step400lbSubjName->setGeometry(boxLeft, 60, boxWidth, 18);
    Step400lbLangName = new QLabel(u"Мова перекладу тесту"_s, this);
    Step400lbLangName->setObjectName(u"Step400lbLangName"_s);
    Step400lbLangName->setGeometry(selectorLeft, 60, selectorWidth, 18);
    for (QLabel* heading : {Step400lbSubjName, Step400lbLangName}) {
        QFont font = heading->font();
        font.setBold(true);
        heading->setFont(font);
    }

    // Rows are 26 pixels apart and each rule adds 10: the first row sits at 84, the rule after it
    // at 112, and the second group starts at 120.
    int y = 84;
    for (qsizetype group = 0; group < subjectGroups.size(); ++group) {
        if (group > 0) {
            addRule(y + 2);
            y += 10;
        }
        for (const SubjectRow& row : subjectGroups[group]) {
            addRow(row.subjID, QString::fromUtf16(row.caption), y);
            y += rowHeight;
        }
    }
}

void Step230Page::addRow(int subjID, const QString& caption, int y) {
    auto* box = new TagCheckBox(caption, subjID, this);
    box->setObjectName(u"Step230cbx"_s + twoDigits(subjID));
    box->setGeometry(boxLeft, y, boxWidth, 21);
    connect(box, &TagCheckBox::Click, this, guarded([this, box] { Step230cbx01Click(box); }));

    // Every row has its selector, so that the limits reach every box; it is shown only for a
    // subject whose test can be translated.
    auto* selector = new LookupCombo(DM->mdLangs, u"LangID"_s, u"LangName"_s, this);
    selector->setObjectName(u"Step230lcb"_s + twoDigits(subjID));
    selector->setProperty(tagProperty, subjID);
    selector->setGeometry(selectorLeft, y, selectorWidth, 21);
    // The column's heading and the row's subject, as a sighted applicant reads them together.
    AccessibleNames::name(selector, Step400lbLangName->text() + u": "_s + caption);
    selector->setDropDownRows(DM->mdLangs->recordCount());
    // Starts disabled; only a tick on the row's box enables it.
    selector->setEnabled(false);
    const QVariant canSelect =
        DM->mdSubjects->lookup(u"SubjID", subjID, u"CanSelectLang", TMemTable::Scope::AllRows);
    // Kept on every row but hidden unless the subject's CanSelectLang is 1.
    selector->setVisible(canSelect.toInt() == 1);
    connect(selector, &LookupCombo::valueChanged, this,
            guarded([this, selector] { Step230lcb01PropertiesEditValueChanged(selector); }));
}

void Step230Page::addRule(int y) {
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(boxLeft, y, selectorLeft + selectorWidth - boxLeft, 4);
}

TagCheckBox* Step230Page::subjectBox(int subjID) const {
    return findChild<TagCheckBox*>(u"Step230cbx"_s + twoDigits(subjID), Qt::FindDirectChildrenOnly);
}

LookupCombo* Step230Page::languageSelector(int subjID) const {
    return findChild<LookupCombo*>(u"Step230lcb"_s + twoDigits(subjID), Qt::FindDirectChildrenOnly);
}

void Step230Page::Step230cbx01Click(TagCheckBox* box) {
    TMemTable& subjects = *DM->mdSubjects;
    // With a null box nothing is written and no limit changes, but the page state is still
    // refreshed below.
    LookupCombo* selector = box ? languageSelector(box->tag()) : nullptr;
    if (selector && subjects.locate(u"SubjID", box->tag())) {
        const bool ticked = box->isChecked();
        // A tick sets DefaultLangID only when the subject allows a language; an untick resets the
        // value to 0, and a ticked subject without a language choice keeps its value.
        selector->setEnabled(subjects.fieldValue(u"CanSelectLang").toInt() != 0 && ticked);
        if (ticked && selector->isEnabled())
            selector->setValue(DefaultLangID);
        else if (!ticked)
            selector->setValue(0);
        subjects.edit();
        subjects.setFieldValue(u"Checked", ticked ? 1 : 0);
        subjects.post();

        // Counted after the post, so this click is included; when n reaches MaxSubjects every
        // unticked box is disabled, ticked ones stay enabled so they can be unticked, and f at
        // MaxForeignLangs disables the unticked foreign boxes even when n is below the limit.
        const int n = SubjCnt();
        const int f = ForeignCnt();
        for (int tag = 1; tag <= 16; ++tag) {
            TagCheckBox* rowBox = subjectBox(tag);
            LookupCombo* rowSelector = languageSelector(tag);
            if (!rowBox || !rowSelector)
                continue;
            const bool rowTicked = rowBox->isChecked();
            bool enabled = rowTicked || n < MaxSubjects;
            if (isForeignLanguage(tag))
                enabled = enabled && (rowTicked || f < MaxForeignLangs);
            rowBox->setEnabled(enabled);
            rowSelector->setEnabled(rowTicked);
        }
    }
    Step230CheckEditorsState();
}

void Step230Page::Step230lcb01PropertiesEditValueChanged(LookupCombo* selector) {
    TMemTable& subjects = *DM->mdSubjects;
    // When no row matches the selector's tag nothing is written, yet the registration number is
    // still recomposed.
    if (subjects.locate(u"SubjID", selector->property(tagProperty))) {
        subjects.edit();
        subjects.setFieldValue(u"LangID", selector->value());
        subjects.post();
    }
    GetRegNum(*DM);
}

int Step230Page::countSubjects(bool foreignOnly) const {
    TMemTable& subjects = *DM->mdSubjects;
    // The scope guard relocates this SubjID and re-enables controls on every exit, an exception
    // from the loop included, so callers keep their current row.
    const QVariant remembered = subjects.fieldValue(u"SubjID");
    subjects.disableControls();
    const auto restore = qScopeGuard([&] {
        subjects.locate(u"SubjID", remembered);
        subjects.enableControls();
    });
    int count = 0;
    // Walks the cursor from the first row to eof, counting checked rows, limited to IDs 12–15 when
    // foreignOnly is set.
    for (subjects.first(); !subjects.eof(); subjects.next()) {
        if (subjects.fieldValue(u"Checked").toInt() == 0)
            continue;
        if (!foreignOnly || isForeignLanguage(subjects.fieldValue(u"SubjID").toInt()))
            ++count;
    }
    return count;
}

int Step230Page::SubjCnt() const {
    return countSubjects(false);
}

int Step230Page::ForeignCnt() const {
    return countSubjects(true);
}

void Step230Page::Step230CheckEditorsState() {
    btnForward->setEnabled(Step230Complete(*DM->mdSubjects));
    GetRegNum(*DM);
}

void Step230Page::enterPage() {
    Step230CheckEditorsState();
    // "Далі" gets the focus when it is enabled, otherwise the first subject's box.
    focusFirst({btnForward, subjectBox(1)});
    // Runs after the state refresh; only selectors that are visible, enabled and show no text
    // receive value 1.
    for (int tag = 1; tag <= 16; ++tag) {
        LookupCombo* selector = languageSelector(tag);
        if (selector && selector->isVisibleTo(this) && selector->isEnabled() &&
            selector->currentText().isEmpty())
            selector->setValue(1); // "<перекладу не потребую>"
    }
}
