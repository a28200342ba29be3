#include "random_input_run.h"

#include "x11_keys.h"

#include <QDeadlineTimer>

using namespace Qt::StringLiterals;

namespace {

// How long the program may take to answer, to show its first window or to close one, on a
// loaded machine with the sanitizers.
constexpr int AnswerCeilingMs = 20000;
constexpr int StartCeilingMs = 180000;
// How long a key is given to close a modal window before the next way is tried.
constexpr int CloseTryMs = 3000;
constexpr int LoggedEvents = 30;
// Every so many events the modal window in front, if any, must close.
constexpr int ModalCheckEvery = 40;

} // namespace

RandomInputRun::RandomInputRun(quint32 seed, const QString& executable,
                               const QStringList& arguments)
    : fSeed(seed), fProgram(executable, arguments), fInput(seed) {
}

void RandomInputRun::note(const QString& line) {
    fLog << line;
    if (fLog.size() > LoggedEvents)
        fLog.removeFirst();
}

QString RandomInputRun::failure(const QString& fault) const {
    X11Keys::snapshot(QRect(0, 0, 1280, 1024), u"random-input-seed-%1"_s.arg(fSeed));
    return u"%1\nseed %2, event %3 of the run, program start %4; the last events:\n  %5\n"
           u"sanitizer reports:\n%6\nthe program's error output (end):\n%7"_s.arg(fault)
               .arg(fSeed)
               .arg(fEvent)
               .arg(fProgram.starts())
               .arg(fLog.join(u"\n  "_s), fProgram.sanitizerReports(), fProgram.errorOutput());
}

QStringList RandomInputRun::reached() const {
    QStringList names(fReached.begin(), fReached.end());
    names.sort();
    return names;
}

QString RandomInputRun::startProgram() {
    fProgram.start();
    note(u"-- program started"_s);
    const QDeadlineTimer deadline(StartCeilingMs);
    while (scene().name.isEmpty()) {
        if (!fProgram.running())
            return checkProgram();
        if (deadline.hasExpired())
            return failure(u"the program showed no window"_s);
        fWindows.waitForChange(200);
    }
    return {};
}

// A normal exit starts the program again; any other end is the run's fault.
QString RandomInputRun::checkProgram() {
    if (!fProgram.sanitizerReports().isEmpty())
        return failure(u"the sanitizers reported"_s);
    if (fProgram.running())
        return {};
    if (!fProgram.exitedNormally())
        return failure(u"the program ended abnormally: "_s + fProgram.howItEnded());
    note(u"-- normal exit"_s);
    return startProgram();
}

// Between two windows (a dialog closed, the next not shown yet) the run waits for one.
QString RandomInputRun::waitForScene(ProgramScene& current) {
    const QDeadlineTimer deadline(AnswerCeilingMs);
    while ((current = scene()).name.isEmpty()) {
        if (const QString fault = checkProgram(); !fault.isEmpty())
            return fault;
        if (deadline.hasExpired())
            return failure(u"none of the program's windows is shown"_s);
        fWindows.waitForChange(200);
    }
    return {};
}

void RandomInputRun::send(const RandomInput::Event& event, const ProgramScene& current) {
    using Kind = RandomInput::Event::Kind;
    note(u"#%1 [%2] %3"_s.arg(fEvent).arg(current.name, event.description));
    switch (event.kind) {
    case Kind::Keys:
        X11Keys::press(event.keys);
        break;
    case Kind::Type:
        X11Keys::type(event.keys.value(0));
        break;
    case Kind::Click:
    case Kind::DoubleClick:
        X11Keys::click(event.at, event.kind == Kind::Click ? 1 : 2);
        if (!event.keys.isEmpty())
            X11Keys::press(event.keys);
        if (!event.text.isEmpty())
            X11Keys::type(event.text);
        break;
    case Kind::Close:
        // The display has no window manager: the keys reach the program, and the request a
        // window manager sends for them is sent here.
        X11Keys::press({u"alt+F4"_s});
        fWindows.askToClose(current.id);
        break;
    }
}

// The window in front answers a ping; one that went away meanwhile is not asked again.
QString RandomInputRun::checkAnswers() {
    const ProgramScene current = scene();
    if (!current.id || fWindows.answersPing(current.id, AnswerCeilingMs))
        return {};
    if (scene().id != current.id)
        return {};
    return failure(u"the %1 window did not answer _NET_WM_PING within %2 s"_s.arg(current.name)
                       .arg(AnswerCeilingMs / 1000));
}

bool RandomInputRun::goneWithin(std::uint32_t window, int ceilingMs) {
    const QDeadlineTimer deadline(ceilingMs);
    const auto shown = [&] {
        const auto windows = fWindows.mapped();
        return std::any_of(windows.begin(), windows.end(),
                           [&](const auto& each) { return each.id == window; });
    };
    while (shown()) {
        if (deadline.hasExpired() || !fProgram.running())
            return !fProgram.running();
        fWindows.waitForChange(int(std::min<qint64>(200, deadline.remainingTime())));
    }
    return true;
}

// Escape, then Enter, then the close request: one of them closes the modal window.
QString RandomInputRun::closeModal(const ProgramScene& modal) {
    note(u"-- closing the modal %1"_s.arg(modal.name));
    for (const QString& way : {u"Escape"_s, u"Return"_s}) {
        X11Keys::press({way});
        if (goneWithin(modal.id, CloseTryMs))
            return {};
        note(u"   %1 left it open"_s.arg(way));
    }
    X11Keys::press({u"alt+F4"_s});
    fWindows.askToClose(modal.id);
    if (goneWithin(modal.id, AnswerCeilingMs))
        return {};
    return failure(u"Escape, Enter and Alt+F4 all left the modal %1 open"_s.arg(modal.name));
}

QString RandomInputRun::checkModalsClose() {
    // Closing one window may show another (a question after the preview); a few in a row.
    for (int i = 0; i < 6; ++i) {
        const ProgramScene current = scene();
        if (!current.modal || current.mainWindow())
            return {};
        if (const QString fault = closeModal(current); !fault.isEmpty())
            return fault;
        if (const QString fault = checkProgram(); !fault.isEmpty())
            return fault;
    }
    return {};
}

QString RandomInputRun::run(int events) {
    if (!fProgram.valid() || !fWindows.connected())
        return u"no throwaway home or no display"_s;
    if (const QString fault = startProgram(); !fault.isEmpty())
        return fault;
    for (fEvent = 1; fEvent <= events; ++fEvent) {
        ProgramScene current;
        if (const QString fault = waitForScene(current); !fault.isEmpty())
            return fault;
        fReached << current.name;
        send(fInput.next(current), current);
        QString fault = checkProgram();
        if (fault.isEmpty())
            fault = checkAnswers();
        if (fault.isEmpty() && fEvent % ModalCheckEvery == 0)
            fault = checkModalsClose();
        if (!fault.isEmpty())
            return fault;
    }
    return finish();
}

// The modal windows close, then the main window; the program must end normally with nothing
// reported (the leak check runs at the exit).
QString RandomInputRun::finish() {
    if (const QString fault = checkModalsClose(); !fault.isEmpty())
        return fault;
    const ProgramScene main = scene();
    note(u"-- closing the main window"_s);
    fWindows.askToClose(main.id);
    // The closing question is answered "Так" (left of "Ні", which has the focus).
    const QDeadlineTimer deadline(AnswerCeilingMs);
    while (fProgram.running() && !deadline.hasExpired()) {
        const ProgramScene current = scene();
        if (current.modal && current.name == u"message"_s)
            X11Keys::press({u"shift+Tab"_s, u"Return"_s});
        fWindows.waitForChange(500);
    }
    if (fProgram.running())
        return failure(u"the program did not end when its window was closed"_s);
    if (!fProgram.sanitizerReports().isEmpty())
        return failure(u"the sanitizers reported"_s);
    if (!fProgram.exitedNormally())
        return failure(u"the program ended abnormally: "_s + fProgram.howItEnded());
    return {};
}
