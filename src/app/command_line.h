#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The program's command line. It is read before the application object exists, so that
// --help, --version and a wrong argument are answered without a display:
//   -h, --help              prints the usage, exit code 0;
//   -v, --version           prints the program's version, exit code 0;
//   --date ДД.ММ.РРРР       runs the program as if today were that date (demonstrations, checks);
//   anything else           prints what is wrong and the usage, exit code 2.
// Every text it prints is Ukrainian.
class CommandLine {
public:
    enum class Action { Run, ShowHelp, ShowVersion, Refuse };
    static constexpr int UsageErrorCode = 2;

    // `arguments` as the program received them, its own path first.
    explicit CommandLine(const QStringList& arguments);
    // The C arguments as text (UTF-8, like every file name and argument on our platform).
    static QStringList argumentsOf(int argc, char* argv[]);

    Action action() const { return fAction; }
    // The day given with --date; invalid without it (the real clock is used then).
    QDate today() const { return fToday; }
    // What the program prints before it ends without starting: the usage, the version line,
    // or what is wrong followed by the usage. Empty when it runs.
    QString output() const { return fOutput; }
    // The program's exit code when it does not run: 0 for help and version, 2 otherwise.
    int exitCode() const { return fAction == Action::Refuse ? UsageErrorCode : 0; }
    // Writes output() to the standard output (help, version) or the standard error (a wrong
    // argument) and returns exitCode().
    int report() const;

    // The usage text of a program started as `programName`.
    static QString usage(const QString& programName);

private:
    void refuse(const QString& programName, const QString& problem);

    Action fAction = Action::Run;
    QDate fToday;
    QString fOutput;
};
