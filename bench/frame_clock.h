#pragma once

#include <QApplication>
#include <QHash>

// A moment by the clock and by the processor time of the whole process, in milliseconds.
struct Stamp {
    double wall = 0;
    double cpu = 0;
};
Stamp now();

// The application with a frame clock: notes when each frame of a window that painted
// something has ended (its update request is over: widgets painted, backing store flushed).
// The benchmarks create it in place of QApplication.
class FrameClockApplication : public QApplication {
public:
    FrameClockApplication(int& argc, char** argv);
    ~FrameClockApplication() override;

    // The end of the window's last painted frame; a zero stamp before its first.
    Stamp lastFrameOf(const QWidget* window) const;
    // When the handling of the last key or mouse event ended.
    Stamp lastInputHandled() const { return fInputHandled; }
    bool notify(QObject* receiver, QEvent* event) override;

    static FrameClockApplication* instance() { return fInstance; }

private:
    static inline FrameClockApplication* fInstance = nullptr;
    quint64 fPaints = 0;
    QHash<const QObject*, Stamp> fFrames;
    Stamp fInputHandled;
};

// The frame that showed an input's effect, or, when the effect changed nothing on the screen,
// the moment the input was handled.
struct Frame {
    Stamp end;
    bool shown = true;
};

// Runs the event loop until a painted frame of the window has ended after `since`, and
// returns its end. When no frame comes within 200 ms of the input's handling (or of this
// call, for work done before it), the effect changed nothing on the screen.
Frame frameAfter(const QWidget* window, Stamp since);
