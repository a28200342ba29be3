#include "frame_clock.h"

#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <ctime>

Stamp now() {
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    const auto wall = std::chrono::steady_clock::now().time_since_epoch();
    return {std::chrono::duration<double, std::milli>(wall).count(),
            double(cpu.tv_sec) * 1e3 + double(cpu.tv_nsec) / 1e6};
}

FrameClockApplication::FrameClockApplication(int& argc, char** argv) : QApplication(argc, argv) {
    fInstance = this;
}

FrameClockApplication::~FrameClockApplication() {
    fInstance = nullptr;
}

Stamp FrameClockApplication::lastFrameOf(const QWidget* window) const {
    const Stamp widget = fFrames.value(window);
    const Stamp platform = fFrames.value(window->windowHandle());
    return widget.wall > platform.wall ? widget : platform;
}

// A top-level widget's frame is one update request, sent to the widget or to its platform
// window, or the exposure of the platform window (a window's first frame is painted there);
// the paint events of its widgets come inside it.
bool FrameClockApplication::notify(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Paint)
        ++fPaints;
    if (type != QEvent::UpdateRequest && type != QEvent::Expose)
        return QApplication::notify(receiver, event);
    const quint64 paintsBefore = fPaints;
    const bool handled = QApplication::notify(receiver, event);
    if (fPaints != paintsBefore)
        fFrames.insert(receiver, now());
    return handled;
}

Stamp frameAfter(const QWidget* window, Stamp since) {
    QTimer wake; // the loop waits for events; this one comes when nothing else does
    wake.start(20);
    const QDeadlineTimer deadline(2000);
    for (;;) {
        const Stamp end = FrameClockApplication::instance()->lastFrameOf(window);
        if (end.wall > since.wall)
            return end;
        if (deadline.hasExpired())
            return {};
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}
