#include "data/tdm.h"
#include "wizard/step230_page.h"

#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

class Step230PageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        fDM = std::make_unique<TDM>();
        fDM->loadOtherCatalogues();
    }

    void forwardRuleNeedsOneTickedSubject();

private:
    void setChecked(int subjID, int checked);
    std::unique_ptr<TDM> fDM;
};

void Step230PageTest::setChecked(int subjID, int checked) {
    TMemTable& subjects = *fDM->mdSubjects;
    QVERIFY(subjects.locate(u"SubjID", subjID));
    subjects.edit();
    subjects.setFieldValue(u"Checked", checked);
    subjects.post();
}

void Step230PageTest::forwardRuleNeedsOneTickedSubject() {
    TMemTable& subjects = *fDM->mdSubjects;
    QVERIFY(!Step230Complete(subjects));
    setChecked(16, 1); // the last row
    QVERIFY(Step230Complete(subjects));
    setChecked(16, 0);
    QVERIFY(!Step230Complete(subjects));
}

QTEST_MAIN(Step230PageTest)
#include "step230_page_test.moc"
