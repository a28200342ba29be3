#pragma once

#include "program_process.h"
#include "random_input.h"
#include "x11_program_windows.h"

#include <QSet>
#include <QStringList>

// One seed's run of random input on the real program, on the test's own display. It stops at
// the first fault: a sanitizer report, an exit that is not normal, a window that does not
// answer a ping within a generous limit, a modal window that Escape, Enter and the window
// manager's close request (Alt+F4) all leave open. A normal exit starts the program again.
class RandomInputRun {
public:
    RandomInputRun(quint32 seed, const QString& executable, const QStringList& arguments);

    // Gives the events; the fault with the seed and the last events, or empty when none.
    QString run(int events);
    // The scenes the run reached, sorted.
    QStringList reached() const;
    int starts() const { return fProgram.starts(); }
    // The files and addresses handed to the file viewer.
    QStringList viewed() const { return fProgram.viewed(); }

private:
    QString startProgram();
    QString checkProgram();
    QString waitForScene(ProgramScene& scene);
    void send(const RandomInput::Event& event, const ProgramScene& scene);
    QString checkAnswers();
    QString checkModalsClose();
    QString closeModal(const ProgramScene& scene);
    bool goneWithin(std::uint32_t window, int ceilingMs);
    QString finish();
    QString failure(const QString& fault) const;
    ProgramScene scene() const { return ProgramScene::of(fWindows.mapped()); }
    void note(const QString& line);

    quint32 fSeed;
    ProgramProcess fProgram;
    X11ProgramWindows fWindows;
    RandomInput fInput;
    QStringList fLog; // the last events
    int fEvent = 0;
    QSet<QString> fReached;
};
