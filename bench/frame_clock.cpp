#include "frame_clock.h"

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
    if (event->isInputEvent()) {
        const bool handled = QApplication::notify(receiver, event);
        fInputHandled = now();
        return handled;
    }
    if (type != QEvent::UpdateRequest && type != QEvent::Expose)
        return QApplication::notify(receiver, event);
    const quint64 paintsBefore = fPaints;
    const bool handled = QApplication::notify(receiver, event);
    if (fPaints != paintsBefore)
        fFrames.insert(receiver, now());
    return handled;
}

Frame frameAfter(const QWidget* window, Stamp since) {
    constexpr double GraceMs = 200;
    const FrameClockApplication& clock = *FrameClockApplication::instance();
    const Stamp called = now();
    QTimer wake; // the loop waits for events; this one comes when nothing else does
    wake.start(20);
    for (;;) {
        const Stamp end = clock.lastFrameOf(window);
        if (end.wall > since.wall)
            return {end};
        const Stamp input = clock.lastInputHandled();
        const Stamp handled = input.wall > since.wall ? input : called;
        if (now().wall - handled.wall > GraceMs)
            return {handled, false};
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}
