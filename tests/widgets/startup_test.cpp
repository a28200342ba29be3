/*
 * Tests the two startup gates: a campaign date check that refuses to start after a cut-off day,
 * and a printer check that asks for confirmation when no usable printer is installed. In init,
 * every test installs a dialog responder that records each message's text and type into fShown and
 * answers with fAnswer; cleanup destroys it. Clock::FixedToday and TestPrinters pin the date and
 * the printer list for as long as they live. The two RunStartUp tests check that a refusal at
 * either gate stops startup before any later step runs.
 */
#include "app/startup.h"
#include "common/test_printers.h"
#include "data/tdm.h"
#include "platform/clock.h"
#include "ui/frm_doalog.h"

#include <QApplication>
#include <QtTest>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// One message the responder received, with its dialog type kept as an int so it can be compared
// with TfrmDoalog's mt values.
struct Shown {
    QString text;
    int type;
};

// Records every window shown, so that a test can tell that the splash never appeared.
class ShowRecorder : public QObject {
public:
    QStringList shown;
    // Returns false so every event still reaches its target; only Show events on top-level windows
    // are recorded, by object name.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            shown << watched->objectName();
        return false;
    }
};

// Compared verbatim, so the \r line breaks must match the dialog text exactly.
const QString refusal = u"Помилка при завантаженні програми!\rРеєстрація на ОРМІС-2012 має "
                        u"тривати\rз 01 січня 2012 року до 28 лютого 2012 року."_s;
const QString printerQuestion = u"На вашому робочому місці не встановлено жодного "
                                u"принтера!\rПродовжувати, незважаючи на це?"_s;
// As the data rows show, this name counts as no printer only when it is the sole entry and its
// case matches exactly.
const QString imageWriter = u"Microsoft Office Document Image Writer"_s;

} // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dateWindow_data();
    void dateWindow();
    void printerCheck_data();
    void printerCheck();
    void declinedPrinterQuestionEndsWithoutSplash();
    void refusedDateEndsWithoutPrinterQuestion();

private:
    QList<Shown> fShown;
    int fAnswer = 0;
    // Optional so that init can construct a fresh responder for each test and cleanup can destroy
    // it before the next one.
    std::optional<TfrmDoalog::TestResponder> fResponder;
};

void StartupTest::init() {
    fShown.clear();
    // The lambda captures this, so it reads fAnswer at the moment the dialog would appear, not
    // when it is installed.
    fResponder.emplace([this](const QString& text, int type) {
        fShown.append({text, type});
        return fAnswer;
    });
}

void StartupTest::cleanup() {
    fResponder.reset();
}

void StartupTest::dateWindow_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("starts");
    // The first two rows pin the boundary: the last accepted day starts, the cut-off day itself
    // does not; the 2011 row shows there is no earliest day.
    QTest::newRow("30 May 2012, the last day") << QDate(2012, 5, 30) << true;
    QTest::newRow("31 May 2012, the cut-off") << QDate(2012, 5, 31) << false;
    QTest::newRow("1 June 2012") << QDate(2012, 6, 1) << false;
    QTest::newRow("a year later") << QDate(2013, 2, 15) << false;
    QTest::newRow("inside the campaign") << QDate(2012, 2, 15) << true;
    QTest::newRow("2011, no lower bound") << QDate(2011, 3, 1) << true;
}

void StartupTest::dateWindow() {
    QFETCH(QDate, today);
    QFETCH(bool, starts);
    QCOMPARE(CampaignIsOpen(today), starts);
    // Must be constructed before CheckCampaignDate, which reads the clock instead of taking the
    // date as an argument.
    const Clock::FixedToday fixed(today);
    QCOMPARE(CheckCampaignDate(), starts);
    if (starts) {
        QVERIFY(fShown.isEmpty());
    } else {
        QCOMPARE(fShown.size(), 1);
        QCOMPARE(fShown[0].text, refusal);
        QCOMPARE(fShown[0].type, int(TfrmDoalog::mtError));
    }
}

void StartupTest::printerCheck_data() {
    QTest::addColumn<QStringList>("printers");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("goesOn");
    // When asked, only answer 6 lets startup go on; 7 and 2 both stop it.
    QTest::newRow("no printer, Так") << QStringList{} << 6 << true << true;
    QTest::newRow("no printer, Ні") << QStringList{} << 7 << true << false;
    QTest::newRow("no printer, closed") << QStringList{} << 2 << true << false;
    // Together these rows show that the match is case-sensitive and applies only when it is the
    // sole printer.
    QTest::newRow("only the image writer") << QStringList{imageWriter} << 7 << true << false;
    QTest::newRow("image writer in other case")
        << QStringList{imageWriter.toLower()} << 7 << false << true;
    QTest::newRow("image writer and another")
        << QStringList{imageWriter, u"HP LaserJet"_s} << 7 << false << true;
    QTest::newRow("one real printer") << QStringList{u"HP LaserJet"_s} << 7 << false << true;
    QTest::newRow("two real printers") << QStringList{u"A"_s, u"B"_s} << 7 << false << true;
}

void StartupTest::printerCheck() {
    QFETCH(QStringList, printers);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, goesOn);
    // Set before CheckPrinters, because the responder returns whatever fAnswer holds when the
    // question is shown.
    fAnswer = answer;
    const TestPrinters installed(printers);
    // PrinterQuestionNeeded takes the list directly, while CheckPrinters reads the installed list
    // that TestPrinters provides.
    QCOMPARE(PrinterQuestionNeeded(printers), asked);
    QCOMPARE(CheckPrinters(), goesOn);
    QCOMPARE(fShown.size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(fShown[0].text, printerQuestion);
        QCOMPARE(fShown[0].type, int(TfrmDoalog::mtConfirmation));
    }
}

void StartupTest::declinedPrinterQuestionEndsWithoutSplash() {
    TDM dm;
    const Clock::FixedToday today(QDate(2012, 2, 15));
    const TestPrinters noPrinter({});
    fAnswer = TfrmDoalog::mrNo;
    ShowRecorder recorder;
    // Installed on the application so it sees Show events of every window; removed right after,
    // because the recorder is a local.
    qApp->installEventFilter(&recorder);
    QVERIFY(!RunStartUp());
    qApp->removeEventFilter(&recorder);
    QCOMPARE(fShown.size(), 1);
    QVERIFY(!recorder.shown.contains(u"frmStart"_s));
    // The local TDM's school table is still inactive, so startup stopped before any data was
    // loaded.
    QVERIFY(!dm.mdSchools->isActive()); // nothing was loaded
}

void StartupTest::refusedDateEndsWithoutPrinterQuestion() {
    TDM dm;
    // The cut-off day with no printer: the only message is the date refusal, so the date is
    // checked before the printers and the yes answer is never used.
    const Clock::FixedToday today(QDate(2012, 5, 31));
    const TestPrinters noPrinter({});
    fAnswer = TfrmDoalog::mrYes;
    QVERIFY(!RunStartUp());
    QCOMPARE(fShown.size(), 1);
    QCOMPARE(fShown[0].text, refusal);
}

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
