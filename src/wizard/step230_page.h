#pragma once

#include "step_page.h"

class LookupCombo;
class QLabel;
class TagCheckBox;
class TMemTable;

// "Далі" rule of step 230: at least one subject is ticked.
bool Step230Complete(const TMemTable& subjects);

// Step 230, the subjects and their test languages. The page works on the subject catalogue:
// a row's box ticks the subject (Checked) and its selector chooses the language into which
// the test is translated (LangID). Each row's box "Step230cbxNN" and selector "Step230lcbNN"
// carry the subject's SubjID NN as their tag; a subject whose test is not translated has its
// selector hidden. At most MaxSubjects subjects, of them at most MaxForeignLangs foreign
// languages, can be ticked: the boxes that may not be ticked are disabled.
class Step230Page : public StepPage {
    Q_OBJECT
public:
    // The subject catalogue must be loaded.
    explicit Step230Page(QStackedWidget* pcSteps);

    void enterPage() override;

    // A subject box was ticked or unticked.
    void Step230cbx01Click(TagCheckBox* box);
    // A language selector's value changed: the subject's LangID follows it.
    void Step230lcb01PropertiesEditValueChanged(LookupCombo* selector);
    // Ticked subjects, and ticked foreign languages; the catalogue's current row stays.
    int SubjCnt() const;
    int ForeignCnt() const;
    // Recomposes the registration number and enables "Далі" exactly when a subject is ticked.
    void Step230CheckEditorsState();

    // The row controls of a subject, by name; null where there is none.
    TagCheckBox* subjectBox(int subjID) const;
    LookupCombo* languageSelector(int subjID) const;

    QLabel* Step230lbTitle;
    QLabel* Step400lbSubjName;
    QLabel* Step400lbLangName;

private:
    void addRow(int subjID, const QString& caption, int y);
    void addRule(int y);
    int countSubjects(bool foreignOnly) const;
};
