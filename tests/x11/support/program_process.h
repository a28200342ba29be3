#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// The real program started as a user starts it, in a throwaway home: its own HOME, XDG
// folders and working folder, a file viewer that only notes what it was given (saving a
// document opens it), and the sanitizers writing their reports to files of their own.
class ProgramProcess {
public:
    ProgramProcess(const QString& executable, const QStringList& arguments);
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    bool valid() const { return fRoot.isValid(); }
    void start();
    bool running();
    // Once it is not running: true for a return of 0 from main.
    bool exitedNormally() const;
    // "exit code 3", "signal 6"; empty for a normal exit.
    QString howItEnded() const;
    // What the sanitizers reported so far, every run of this home together.
    QString sanitizerReports() const;
    // The files and addresses the file viewer was asked to open.
    QStringList viewed() const;
    // What the program wrote to its standard error, for a failure's message.
    QString errorOutput() const;
    int starts() const { return fStarts; }
    // Ends a run that is still going, at the end of a test.
    void kill();

private:
    QString path(const QString& name) const { return fRoot.filePath(name); }
    QProcessEnvironment environment() const;
    void writeViewer() const;

    QTemporaryDir fRoot;
    QString fExecutable;
    QStringList fArguments;
    QProcess fProcess;
    int fStarts = 0;
};
