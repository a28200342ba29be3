/*
 * Runs the program under test inside a temporary directory that serves as its home, XDG folders,
 * working folder and a bin folder placed first on PATH, then reads back what it left there. The
 * constructor builds the folders, the viewer script and the QProcess settings once, so each later
 * start() reuses them. Standard error and sanitizer logs accumulate across every start of one
 * object. running() must be polled to notice the end, and the exit queries mean something only
 * once it returns false.
 */
#include "program_process.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

ProgramProcess::ProgramProcess(const QString& executable, const QStringList& arguments)
    : fExecutable(executable), fArguments(arguments) {
    for (const QString& folder : {u"home"_s, u"work"_s, u"config"_s, u"data"_s, u"cache"_s,
                                  u"runtime"_s, u"bin"_s, u"sanitizers"_s})
        QDir().mkpath(path(folder));
    // The runtime folder is made accessible only to its owner, as the XDG base directory rules ask
    // of XDG_RUNTIME_DIR.
    QFile::setPermissions(path(u"runtime"_s),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeViewer();
    fProcess.setProgram(fExecutable);
    fProcess.setArguments(fArguments);
    fProcess.setWorkingDirectory(path(u"work"_s));
    fProcess.setProcessEnvironment(environment());
    // Standard output is discarded here; standard error is redirected in start().
    fProcess.setStandardOutputFile(QProcess::nullDevice());
}

ProgramProcess::~ProgramProcess() {
    kill();
}

// The desktop's file viewer is found as xdg-open on the PATH; this one notes its argument.
void ProgramProcess::writeViewer() const {
    QFile viewer(path(u"bin/xdg-open"_s));
    if (!viewer.open(QIODevice::WriteOnly))
        return;
    // The script appends its first argument as one line to viewed.txt in the temporary root, found
    // as the parent of the script's own bin folder.
    viewer.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/../viewed.txt\"\n");
    viewer.close();
    viewer.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QProcessEnvironment ProgramProcess::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_s, path(u"home"_s));
    env.insert(u"XDG_CONFIG_HOME"_s, path(u"config"_s));
    env.insert(u"XDG_DATA_HOME"_s, path(u"data"_s));
    env.insert(u"XDG_CACHE_HOME"_s, path(u"cache"_s));
    env.insert(u"XDG_RUNTIME_DIR"_s, path(u"runtime"_s));
    // bin goes first so the xdg-open written by writeViewer() is found before any system one.
    env.insert(u"PATH"_s, path(u"bin"_s) + u':' + env.value(u"PATH"_s));
    // No desktop session: nothing reaches a browser, a portal or the user's desktop.
    for (const QString& name : {u"DBUS_SESSION_BUS_ADDRESS"_s, u"XDG_CURRENT_DESKTOP"_s,
                                u"DESKTOP_SESSION"_s, u"BROWSER"_s, u"QT_QPA_PLATFORMTHEME"_s})
        env.remove(name);
    env.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    // Each sanitizer report goes to <name>.<pid> in the run's own folder.
    for (const QString& name : {u"ASAN_OPTIONS"_s, u"UBSAN_OPTIONS"_s}) {
        QString options = env.value(name);
        if (!options.isEmpty())
            options += u':';
        // Existing options get a colon separator. The log prefix is the variable name's first five
        // characters: "ASAN_" for ASAN_OPTIONS and "UBSAN" for UBSAN_OPTIONS. The sanitizer
        // appends the process id to it.
        env.insert(name, options + u"log_path="_s + path(u"sanitizers/"_s + name.left(5)));
    }
    return env;
}

void ProgramProcess::start() {
    ++fStarts;
    // Append keeps the error output of earlier starts in the same file.
    fProcess.setStandardErrorFile(path(u"stderr.txt"_s), QIODevice::Append);
    fProcess.start();
    fProcess.waitForStarted();
}

bool ProgramProcess::running() {
    // The process's end is noticed here, without an event loop.
    if (fProcess.state() != QProcess::NotRunning)
        fProcess.waitForFinished(0);
    return fProcess.state() != QProcess::NotRunning;
}

bool ProgramProcess::exitedNormally() const {
    return fProcess.exitStatus() == QProcess::NormalExit && fProcess.exitCode() == 0;
}

QString ProgramProcess::howItEnded() const {
    if (fProcess.exitStatus() == QProcess::CrashExit)
        return u"killed by a signal"_s;
    if (fProcess.exitCode() != 0)
        return u"exit code %1"_s.arg(fProcess.exitCode());
    return {};
}

QString ProgramProcess::sanitizerReports() const {
    QString reports;
    const QDir folder(path(u"sanitizers"_s));
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            reports += name + u":\n"_s + QString::fromUtf8(file.readAll());
    }
    return reports;
}

QStringList ProgramProcess::viewed() const {
    QFile file(path(u"viewed.txt"_s));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QString ProgramProcess::errorOutput() const {
    QFile file(path(u"stderr.txt"_s));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Only the last 4000 bytes of the file are kept.
    return QString::fromUtf8(file.readAll().right(4000));
}

void ProgramProcess::kill() {
    // Does nothing once the process has ended; otherwise it waits until the killed process is gone
    // before returning.
    if (!running())
        return;
    fProcess.kill();
    fProcess.waitForFinished();
}
