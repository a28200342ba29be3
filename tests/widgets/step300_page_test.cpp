#include "common/dialog_responder.h"
#include "compose/registration_number.h"
#include "data/data_error.h"
#include "data/report_service.h"
#include "data/tdm.h"
#include "ui/frm_doalog.h"
#include "wizard/step300_page.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

// The print run of step 300: documents, questions and the state of "Далі".
namespace {

const QString Card = u"Заява-реєстраційна картка роздрукована?"_s;
const QString Instruction =
    u"Інструкція щодо заповнення заяви-реєстраційної картки роздрукована?"_s;
const QString Sheet = u"Контрольно-інформаційний лист роздруковано?"_s;
const QString ChosenSchool = u"{C09372A6-03E6-5839-AD40-6A4A7A8AF13C}"_s; // гімназія № 8

// A report service that shows nothing: it records each report with its tag and what the
// data module holds for it at that moment, and fails on one report when told to.
class RecordingReports : public ReportService {
public:
    bool showReport(const QString& reportName, int tag) override {
        shown << u"%1:%2"_s.arg(reportName).arg(tag);
        if (reportName == u"rptRegCard") {
            school = DM->mdStudent->fieldText(u"FullSchoolInfo");
            barcode15 = DM->reportVariables.value(u"BarCode15"_s);
        }
        if (reportName == u"rptOther")
            firstLine = DM->mdOther->fieldText(u"name1");
        return reportName != failOn;
    }
    QStringList shown;
    QString failOn;
    QString school, barcode15, firstLine;
};

// Answers the questions from a script ("Так" or anything else) and every message with OK.
class ScriptedAnswers : public ScopedDialogResponder {
public:
    explicit ScriptedAnswers(QStringList answers)
        : ScopedDialogResponder([this](const QString&, int type) { return answer(type); }),
          fAnswers(std::move(answers)) {}
    QStringList asked() const { return texts(); }

private:
    int answer(int type) {
        if (type != TfrmDoalog::mtConfirmation)
            return TfrmDoalog::mrOk;
        return fAnswers.isEmpty() || fAnswers.takeFirst() != u"Так" ? TfrmDoalog::mrNo
                                                                    : TfrmDoalog::mrYes;
    }
    QStringList fAnswers;
};

} // namespace

class Step300PageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void questionsAndForward_data();
    void questionsAndForward();
    void aDocumentThatCouldNotBeShownEndsTheRunQuietly_data();
    void aDocumentThatCouldNotBeShownEndsTheRunQuietly();
    void printsTheChosenSchoolAfterACancelledPickerVisit();
    void anErrorIsShownAndLeavesForwardAsItWas();
    void enteringThePageDisablesForward();

private:
    void press();
    std::unique_ptr<TDM> fDM;
    std::unique_ptr<QStackedWidget> fSteps;
    Step300Page* fPage = nullptr;
    QPushButton* fForward = nullptr;
    RecordingReports fReports;
};

void Step300PageTest::initTestCase() {
    fDM = std::make_unique<TDM>();
    fDM->loadSchools();
    fDM->loadTerritories();
    fDM->loadOtherCatalogues();
    fDM->setReportService(&fReports);
}

void Step300PageTest::init() {
    // A school leaver with a passport, three documents in the set.
    fDM->createApplicantRecord();
    TMemTable& s = *fDM->mdStudent;
    const QVariantMap record = {{u"BirthDay"_s, QDate(1994, 5, 15)},
                                {u"DocType"_s, 1},
                                {u"RegType"_s, 101},
                                {u"SCID"_s, ChosenSchool},
                                {u"Phones"_s, u"0501234567"_s},
                                {u"PostIndex"_s, u"95000"_s},
                                {u"TerPlace"_s, u"0110136300"_s},
                                {u"StreetType"_s, 1},
                                {u"StreetName"_s, u"Садова"_s},
                                {u"HouseNum"_s, u"12"_s},
                                {u"Umovi"_s, 0},
                                {u"Translate"_s, 0}};
    for (auto it = record.begin(); it != record.end(); ++it)
        s.setFieldValue(it.key(), it.value());
    GetRegNum(*fDM);
    fDM->mdRegCenters->locate(u"RCID", 1);
    fDM->mdUmovi->locate(u"UMID", 0);
    fDM->mdSubjects->locate(u"SubjID", 1, TMemTable::Scope::AllRows);
    fDM->mdSubjects->edit();
    fDM->mdSubjects->setFieldValue(u"Checked", 1);
    fDM->mdSubjects->post();
    fDM->mdSchools->setFiltered(false);

    fReports = RecordingReports();
    fSteps = std::make_unique<QStackedWidget>();
    fPage = new Step300Page(fSteps.get());
    fForward = new QPushButton(fSteps.get());
    fPage->createPage(fForward);
}

void Step300PageTest::cleanup() {
    fSteps.reset();
}

void Step300PageTest::press() {
    fPage->Step300btnPrintCard->click();
}

void Step300PageTest::questionsAndForward_data() {
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("forward");
    const QStringList all = {u"rptRegCard:0"_s, u"rptInstruction:2"_s, u"rptOther:1"_s};
    QTest::newRow("Ні") << QStringList{u"Ні"_s} << all.mid(0, 1) << QStringList{Card} << false;
    QTest::newRow("Так, Ні") << QStringList{u"Так"_s, u"Ні"_s} << all.mid(0, 2)
                             << QStringList{Card, Instruction} << false;
    QTest::newRow("Так, Так, Ні") << QStringList{u"Так"_s, u"Так"_s, u"Ні"_s} << all
                                  << QStringList{Card, Instruction, Sheet} << false;
    QTest::newRow("Так, Так, Так") << QStringList{u"Так"_s, u"Так"_s, u"Так"_s} << all
                                   << QStringList{Card, Instruction, Sheet} << true;
}

// Every press runs the whole set again, card first; the answers alone set "Далі".
void Step300PageTest::questionsAndForward() {
    QFETCH(QStringList, answers);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, asked);
    QFETCH(bool, forward);
    for (const bool before : {true, false}) {
        fForward->setEnabled(before);
        fReports.shown.clear();
        ScriptedAnswers script(answers);
        press();
        QCOMPARE(fReports.shown, shown);
        QCOMPARE(script.asked(), asked);
        QCOMPARE(fForward->isEnabled(), forward);
    }
    if (shown.size() == 3) // the inventory was composed before the sheet was shown
        QCOMPARE(fReports.firstLine, u"Заява-реєстраційна картка"_s);
}

void Step300PageTest::aDocumentThatCouldNotBeShownEndsTheRunQuietly_data() {
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("asked");
    QTest::newRow("card") << u"rptRegCard"_s << QStringList{} << QStringList{};
    QTest::newRow("instruction") << u"rptInstruction"_s << QStringList{u"Так"_s}
                                 << QStringList{Card};
    QTest::newRow("sheet") << u"rptOther"_s << QStringList{u"Так"_s, u"Так"_s}
                           << QStringList{Card, Instruction};
}

// Regression: a document that was never shown was followed by its question, so three "Так"
// could enable "Далі" for a set that was never printed.
void Step300PageTest::aDocumentThatCouldNotBeShownEndsTheRunQuietly() {
    QFETCH(QString, failing);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, asked);
    for (const bool before : {true, false}) {
        fForward->setEnabled(before);
        fReports.failOn = failing;
        ScriptedAnswers script(answers);
        press();
        QCOMPARE(script.asked(), asked); // no further question, no message of its own
        QCOMPARE(fForward->isEnabled(), before);
    }
}

// Regression: a school-picker visit that showed another territory and was cancelled left the
// catalogue on another institution, which the card printed and encoded.
void Step300PageTest::printsTheChosenSchoolAfterACancelledPickerVisit() {
    TMemTable& schools = *fDM->mdSchools;
    QVERIFY(schools.locate(u"EOID", ChosenSchool, TMemTable::Scope::AllRows));
    const QString chosenInfo = schools.fieldText(u"FullInfo");
    const QString chosenNumber = schools.fieldText(u"EONID");
    fDM->SchoolTerMask = u"46%"_s; // the picker showed another region's institutions
    schools.setFiltered(true);
    schools.first();
    QVERIFY(schools.fieldText(u"EOID") != ChosenSchool);
    ScriptedAnswers script({u"Ні"_s});
    press();
    QCOMPARE(fReports.school, chosenInfo);
    QVERIFY2(fReports.barcode15.startsWith(u"15"_s + chosenNumber.left(5)),
             qPrintable(fReports.barcode15));
    fDM->SchoolTerMask = u"0000000000"_s;
}

void Step300PageTest::anErrorIsShownAndLeavesForwardAsItWas() {
    fDM->mdStudent->setFieldValue(u"SCID", u"{00000000-0000-0000-0000-00000000000F}"_s);
    for (const bool before : {true, false}) {
        fForward->setEnabled(before);
        ScriptedAnswers script({u"Так"_s, u"Так"_s, u"Так"_s});
        press(); // the click's guard shows the error; nothing escapes the slot
        QCOMPARE(script.asked().size(), 1);
        QVERIFY2(script.asked()[0].contains(u"{00000000-0000-0000-0000-00000000000F}"_s),
                 qPrintable(script.asked()[0]));
        QVERIFY(fReports.shown.isEmpty());
        QCOMPARE(fForward->isEnabled(), before);
    }
}

void Step300PageTest::enteringThePageDisablesForward() {
    fForward->setEnabled(true);
    fPage->enterPage();
    QVERIFY(!fForward->isEnabled());
}

QTEST_MAIN(Step300PageTest)
#include "step300_page_test.moc"
