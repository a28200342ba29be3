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
    bool notify(QObject* receiver, QEvent* event) override;

    static FrameClockApplication* instance() { return fInstance; }

private:
    static inline FrameClockApplication* fInstance = nullptr;
    quint64 fPaints = 0;
    QHash<const QObject*, Stamp> fFrames;
};

// Runs the event loop until a painted frame of the window has ended after `since`, and
// returns its end; a zero stamp when none came within two seconds (nothing changed on the
// screen).
Stamp frameAfter(const QWidget* window, Stamp since);
