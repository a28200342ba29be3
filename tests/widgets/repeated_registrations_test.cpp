#include "common/registration_round.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// Ten whole registrations in one process, each a run of the program from its start-up to its
// last page with both pickers and the print run. Memory a run leaves unreachable is what the
// leak detector of the sanitizer build reports when the process ends; such a report fails the
// test program.
class RepeatedRegistrationsTest : public QObject {
    Q_OBJECT
private slots:
    void tenRegistrationsInOneProcess() {
        for (int round = 1; round <= 10; ++round) {
            QTemporaryDir folder;
            QVERIFY(folder.isValid());
            RegistrationRound registration(folder.path());
            const QString problems = registration.run();
            QVERIFY2(problems.isEmpty(), qPrintable(u"round %1: %2"_s.arg(round).arg(problems)));
            QCOMPARE(registration.opened(), QStringList({folder.filePath(u"Картка.pdf"_s),
                                                         folder.filePath(u"Опис.pdf"_s)}));
            QVERIFY(!frmMain);
        }
    }
};

QTEST_MAIN(RepeatedRegistrationsTest)
#include "repeated_registrations_test.moc"
