#include "support/random_input_run.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

using namespace Qt::StringLiterals;

// Seeded random keys and clicks on the real program, built with the sanitizers, through the
// test's own X server: nothing the input does may crash it, make a sanitizer report, leave a
// window without an answer or leave a modal window that cannot be closed. A failure names its
// seed and the last events; "seededRun:seed N" runs that seed again, and with ORMIS_SNAPSHOTS
// naming a folder the screen at the failure is kept there.
class RandomInputTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void seededRun_data();
    void seededRun();
};

void RandomInputTest::initTestCase() {
    QVERIFY2(QFile::exists(qEnvironmentVariable("ORMIS_PROGRAM")), "ORMIS_PROGRAM is not set");
    // The Ukrainian group the program switches to, as on an applicant's desktop.
    QCOMPARE(QProcess::execute(u"setxkbmap"_s, {u"-layout"_s, u"us,ua"_s}), 0);
}

void RandomInputTest::seededRun_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("events");
    for (const quint32 seed : {1u, 2u, 3u})
        QTest::addRow("seed %u", seed) << seed << 300;
}

void RandomInputTest::seededRun() {
    QFETCH(quint32, seed);
    QFETCH(int, events);
    RandomInputRun run(seed, qEnvironmentVariable("ORMIS_PROGRAM"), {u"--date"_s, u"15.02.2012"_s});
    QElapsedTimer took;
    took.start();
    const QString fault = run.run(events);
    qInfo().noquote() << u"seed %1: %2 events in %3 s, %4 program start(s), %5 file(s) viewed; "
                         u"reached: %6"_s.arg(seed)
                             .arg(events)
                             .arg(took.elapsed() / 1000)
                             .arg(run.starts())
                             .arg(run.viewed().size())
                             .arg(run.reached().join(u", "_s));
    // The whole account goes to the log: a failure message is cut short.
    if (!fault.isEmpty())
        qWarning().noquote() << fault;
    QVERIFY2(fault.isEmpty(), qPrintable(fault.section(u'\n', 0, 1)));
}

QTEST_GUILESS_MAIN(RandomInputTest)
#include "random_input_test.moc"
