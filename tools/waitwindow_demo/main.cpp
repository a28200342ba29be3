// waitwindow_demo TEXT SECONDS [GRAB_PREFIX]
//
// Starts like the program (data module, the wait window with its settings), shows the wait
// window with TEXT, blocks the interface thread for SECONDS without processing any event,
// hides the window and exits. With GRAB_PREFIX on X11 it saves what the screen shows around
// the window once a second, as GRAB_PREFIX-<n>.png, from a connection of its own.

#include "data/tdm.h"
#include "support/x11_screen_grab.h"
#include "waitwindow/wait_window_notice.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextStream>
#include <chrono>
#include <thread>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool ok = false;
    const double seconds = args.size() >= 3 ? args.at(2).toDouble(&ok) : 0;
    if (args.size() < 3 || !ok || seconds < 0) {
        QTextStream(stderr) << "usage: waitwindow_demo TEXT SECONDS [GRAB_PREFIX]" << Qt::endl;
        return 2;
    }
    const QString grabPrefix = args.size() >= 4 ? args.at(3) : QString();

    TDM dm;
    int status = 0;
    {
        WaitWindowNotice notice;
        dm.setWaitNotice(&notice);
        DM->InitWtWaitNotEnabled(args.at(1));
        using Clock = std::chrono::steady_clock;
        const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                         std::chrono::duration<double>(seconds));
        for (int n = 1; Clock::now() < end; ++n) {
            std::this_thread::sleep_until(std::min(end, Clock::now() + std::chrono::seconds(1)));
            if (grabPrefix.isEmpty() || QGuiApplication::platformName() != u"xcb")
                continue;
            const QRect screen = QGuiApplication::primaryScreen()->geometry();
            const QRect around(screen.width() / 2 - 200, screen.height() / 3 - 60, 400, 180);
            if (!X11ScreenGrab::grab(around).save(grabPrefix + QStringLiteral("-%1.png").arg(n)))
                status = 1;
        }
        DM->ResetWtWait();
        dm.setWaitNotice(nullptr);
        if (!notice.wtWait.LastThreadError().isEmpty())
            status = 1;
    }
    return status;
}
