#include "app/command_line.h"
#include "app/program_identity.h"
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
#include <X11/Xutil.h>

using namespace Qt::StringLiterals;

namespace {
// The window's class (WM_CLASS) as a window manager reads it.
QString windowClass(const QWidget& window) {
    XClassHint hint{};
    if (!XGetClassHint(x11Display(), window.winId(), &hint))
        return {};
    const QString name = QString::fromUtf8(hint.res_class);
    XFree(hint.res_name);
    XFree(hint.res_class);
    return name;
}
} // namespace

// The whole start-up on a display of its own, from the command line the desktop entry's
// demonstration action gives: checks, the splash loading every catalogue with its one-second
// ticks, then the main window from the first step to step 200 and back.
class StartupFlowTest : public QObject {
    Q_OBJECT
private slots:
    void fromLaunchToStep200AndBack();
    void refusedOnTheDayTheCampaignClosed();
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
    const CommandLine commandLine({u"ormis-registration"_s, u"--date"_s, u"15.02.2012"_s});
    QCOMPARE(commandLine.action(), CommandLine::Action::Run);
    const Clock::FixedToday today(commandLine.today());
    const TestPrinters printers({u"Office laser"_s});
    ProgramIdentity::install();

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
    // The desktop finds the menu entry, its name and icon, through the window's class.
    QCOMPARE(windowClass(window), ProgramIdentity::desktopFileName());
    QCOMPARE(window.windowIcon().availableSizes(), (QList<QSize>{{48, 48}, {256, 256}}));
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

void StartupFlowTest::refusedOnTheDayTheCampaignClosed() {
    QStringList messages;
    const TfrmDoalog::TestResponder responder([&](const QString& text, int) {
        messages << text;
        return int(TfrmDoalog::mrOk);
    });
    const CommandLine commandLine({u"ormis-registration"_s, u"--date"_s, u"31.05.2012"_s});
    const Clock::FixedToday today(commandLine.today());
    const TestPrinters printers({u"Office laser"_s});

    TDM dm;
    QVERIFY(!RunStartUp());
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages[0].startsWith(u"Помилка при завантаженні програми!\r"_s));
    QVERIFY(!dm.mdSchools->isActive()); // the splash never ran
}

QTEST_MAIN(StartupFlowTest)
#include "startup_flow_test.moc"
