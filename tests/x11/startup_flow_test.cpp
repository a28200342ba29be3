#include "app/startup.h"
#include "common/test_printers.h"
#include "data/tdm.h"
#include "platform/clock.h"
#include "platform/keyboard_layout.h"
#include "platform/x11_display.h"
#include "ui/frm_doalog.h"
#include "wizard/frm_main.h"
#include "wizard/step_page.h"

#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>
#include <X11/XKBlib.h>

using namespace Qt::StringLiterals;

// The whole start-up on a display of its own: checks, the splash loading every catalogue
// with its one-second ticks, then the main window from the first step to step 200 and back.
class StartupFlowTest : public QObject {
    Q_OBJECT
private slots:
    void fromLaunchToStep200AndBack();
};

void StartupFlowTest::fromLaunchToStep200AndBack() {
    QProcess setLayouts;
    setLayouts.start(u"setxkbmap"_s, {u"-layout"_s, u"us,ua"_s});
    QVERIFY(setLayouts.waitForFinished());
    QStringList questions;
    int answer = TfrmDoalog::mrNo;
    const TfrmDoalog::TestResponder responder([&](const QString& text, int) {
        questions << text;
        return answer;
    });
    const Clock::FixedToday today(QDate(2012, 2, 15));
    const TestPrinters printers({u"Office laser"_s});

    TDM dm;
    QVERIFY(RunStartUp());
    QVERIFY(questions.isEmpty());
    QVERIFY(dm.mdKOATUU->storedRowCount() > 30000);
    QVERIFY(dm.mdSchools->isActive());
    // Stage 4 switched the keyboard to the Ukrainian group.
    XkbStateRec state{};
    XkbGetState(x11Display(), XkbUseCoreKbd, &state);
    QCOMPARE(int(state.group), 1);
    KeyboardLayout::restore();

    TfrmMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.btnStart, Qt::LeftButton);
    QTest::mouseClick(window.btnForward, Qt::LeftButton);
    QTest::mouseClick(window.btnForward, Qt::LeftButton);
    QCOMPARE(StepPage::StepPageTag(window.pcSteps->currentWidget()), 200);
    QVERIFY(dm.CardPending);
    QVERIFY(!window.close()); // "Ні" to the closing question
    QCOMPARE(questions.size(), 1);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(window.btnRewind, Qt::LeftButton);
    QCOMPARE(StepPage::StepPageTag(window.pcSteps->currentWidget()), 100);
    QVERIFY(window.close());
    QCOMPARE(questions.size(), 1);
}

QTEST_MAIN(StartupFlowTest)
#include "startup_flow_test.moc"
