/*
 * Checks the splash dialog TfrmStart. The dialog takes a list of stages, each a label text and a
 * work callable, and advances one stage per call of its timerTimer slot. The tests either call
 * timerTimer by hand or let exec drive the dialog's own timer. They then check the fade-in
 * opacity, the progress bar, that each stage's text is on the label while its work runs, that
 * closing is refused until loading ends, and that a DataError thrown by a stage is shown through
 * TfrmDoalog and ends the run. Stages that read the label need the splash pointer assigned between
 * construction and the first tick.
 */
#include "app/frm_start.h"
#include "data/data_error.h"
#include "data/tdm.h"
#include "ui/frm_doalog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

class FrmStartTest : public QObject {
    Q_OBJECT
private slots:
    void stagesRunOnePerTickWhileFadingIn();
    void closeRequestBeforeLastStageIsRefused();
    void failingStageShowsTheErrorAndStops();
    void timerRunsTheProgramStagesUnderTheirTexts();

private:
    // Four stages that record the label text shown while each works.
    QList<TfrmStart::Stage> recordingStages(TfrmStart*& splash, QStringList& seen);
};

// The lambdas hold splash and seen by reference, so both must outlive the window. splash is still
// null here and must be assigned before the first tick, or a stage would dereference null.
QList<TfrmStart::Stage> FrmStartTest::recordingStages(TfrmStart*& splash, QStringList& seen) {
    QList<TfrmStart::Stage> stages;
    for (int i = 1; i <= 4; ++i)
        stages.append({u"Етап %1"_s.arg(i), [&splash, &seen] { seen << splash->lbInfo->text(); }});
    return stages;
}

void FrmStartTest::stagesRunOnePerTickWhileFadingIn() {
    TfrmStart* splash = nullptr;
    QStringList seen;
    TfrmStart window(recordingStages(splash, seen));
    splash = &window;
    QCOMPARE(window.size(), QSize(339, 163));
    QCOMPARE(window.lbInfo->text(), u"Перевірка пам'яті"_s);
    QCOMPARE(window.opacity(), 130);
    // Five progress steps for four stages: the fifth tick runs no stage and only finishes loading.
    QCOMPARE(window.prbStatus->maximum(), 5);
    QCOMPARE(window.timer->interval(), 1000);
    QVERIFY(window.timer->isActive());
    window.show();
    // 125 div (5 - 1) = 31 per tick, capped at 255.
    const QList<int> opacities = {161, 192, 223, 254, 255};
    for (int tick = 1; tick <= 5; ++tick) {
        window.timerTimer();
        QCOMPARE(window.opacity(), opacities[tick - 1]);
        QCOMPARE(window.prbStatus->value(), tick);
        // The window's own opacity is that byte scaled to 0..1, e.g. 161 / 255 ≈ 0.63.
        QCOMPARE(window.windowOpacity(), opacities[tick - 1] / 255.0);
        if (tick < 5) {
            QCOMPARE(seen.size(), tick);
            QCOMPARE(seen.last(), u"Етап %1"_s.arg(tick)); // label set before the work
            QVERIFY(window.timer->isActive());
            QVERIFY(!window.loaded());
        }
    }
    // After the fifth tick the dialog is accepted and hidden.
    QVERIFY(window.loaded());
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QVERIFY(!window.isVisible());
}

void FrmStartTest::closeRequestBeforeLastStageIsRefused() {
    TfrmStart* splash = nullptr;
    QStringList seen;
    TfrmStart window(recordingStages(splash, seen));
    splash = &window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Only stage 1 has run, so both close() and Escape must leave the window open.
    window.timerTimer();
    QVERIFY(!window.close());
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(window.isVisible());
    for (int tick = 2; tick <= 5; ++tick)
        window.timerTimer();
    // Four more ticks finish loading, and each stage still ran exactly once.
    QVERIFY(window.loaded());
    QCOMPARE(seen.size(), 4);
}

void FrmStartTest::failingStageShowsTheErrorAndStops() {
    QStringList errors;
    // Answers every message box at once with OK, so no modal dialog waits for a user, and keeps
    // the texts of error-type messages.
    const TfrmDoalog::TestResponder responder([&](const QString& text, int type) {
        if (type == TfrmDoalog::mtError)
            errors << text;
        return int(TfrmDoalog::mrOk);
    });
    int laterStages = 0;
    const QString message = u"mdKOATUU.tsv, рядок 17: зайве поле"_s;
    TfrmStart window({{u"Етап 1"_s, [] {}},
                      {u"Етап 2"_s, [&] { throw DataError(message); }},
                      {u"Етап 3"_s, [&] { ++laterStages; }},
                      {u"Етап 4"_s, [&] { ++laterStages; }}});
    window.show();
    // Tick 1 runs stage 1; tick 2 runs stage 2, which throws.
    window.timerTimer();
    window.timerTimer();
    QCOMPARE(errors, QStringList{message});
    QVERIFY(!window.loaded());
    QVERIFY(!window.isVisible());
    // With the timer stopped the dialog cannot tick again on its own.
    QVERIFY(!window.timer->isActive());
    window.timerTimer(); // a late tick does nothing more
    QCOMPARE(laterStages, 0);
}

void FrmStartTest::timerRunsTheProgramStagesUnderTheirTexts() {
    // The real stages, driven by the splash's own timer with ticks as soon as each stage is
    // over; each records the label shown while it runs.
    TDM dm;
    TfrmStart* splash = nullptr;
    QStringList shown;
    QList<TfrmStart::Stage> stages = TfrmStart::programStages();
    for (TfrmStart::Stage& stage : stages) {
        // The init-capture copies the original work before stage.work is replaced, so the wrapper
        // calls the real stage and not itself.
        stage.work = [&splash, &shown, work = stage.work] {
            shown << splash->lbInfo->text();
            work();
        };
    }
    TfrmStart window(stages, nullptr, 0);
    splash = &window;
    // exec returns Accepted only after all the real stages have run.
    QCOMPARE(window.exec(), int(QDialog::Accepted));
    QCOMPARE(shown, (QStringList{u"Завантаження довідника навчальних закладів"_s,
                                 u"Завантаження довідника територіального устрою України"_s,
                                 u"Завантаження інших довідників"_s, u"Запуск"_s}));
    QVERIFY(dm.mdSchools->storedRowCount() > 0);
    QVERIFY(dm.mdKOATUU->storedRowCount() > 0);
    // The student table holds a single row and is left in the Edit state.
    QCOMPARE(dm.mdStudent->storedRowCount(), 1);
    QCOMPARE(dm.mdStudent->state(), TMemTable::State::Edit);
    for (TMemTable* table : {dm.mdProcess, dm.mdDocTypes, dm.mdRegions, dm.mdStreetTypes,
                             dm.mdSubjects, dm.mdStudyLangs, dm.mdLangs, dm.mdRegCenters,
                             dm.mdUmovi, dm.mdSubjLangTrans, dm.mdRegTypes})
        QVERIFY2(table->isActive() && table->storedRowCount() > 0, qPrintable(table->tableName()));
    // The last stage installed the interface texts.
    QCOMPARE(QCoreApplication::translate("Toolkit", "Clear"), u"Очистити"_s);
}

QTEST_MAIN(FrmStartTest)
#include "frm_start_test.moc"
