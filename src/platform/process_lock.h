#pragma once

#include "scoped_override.h"

#include <QString>
#include <functional>

// A lock shared by every running copy of the program, named like an event of the old program
// ("EventAllocateTThreadWindow"). It is an advisory file lock (flock) on a file named after the
// lock, so the kernel releases it when a copy dies holding it. The files live in a directory
// that only this user can use: the session's runtime directory (XDG_RUNTIME_DIR) when it is
// private, else "ormis-locks" in the user's cache ($XDG_CACHE_HOME, else ~/.cache), and only
// when there is no usable home "ormis-<uid>" in the temporary directory, whose name anyone
// could take first. The directory is made with mode 0700 and checked to be this user's own and
// nobody else's, and never a symbolic link; nor is a lock file followed through one.
// Each holder opens the file anew: two threads of one process exclude each other as well.
class ProcessLock {
public:
    enum class Result { Acquired, TimedOut, CannotOpen };

    explicit ProcessLock(const QString& name);
    ~ProcessLock();
    ProcessLock(const ProcessLock&) = delete;
    ProcessLock& operator=(const ProcessLock&) = delete;

    // Takes the lock, waiting at most timeoutMs for another holder. CannotOpen when the lock
    // file or its directory cannot be used (errorText() says why); TimedOut when another holder
    // kept it all that time.
    Result acquire(int timeoutMs);
    void release();
    bool isHeld() const { return fFd >= 0; }
    // The file that stands for the lock.
    const QString& path() const { return fPath; }
    // After CannotOpen: a Ukrainian sentence naming the lock file and the reason.
    const QString& errorText() const { return fError; }

    // What the choice of the lock directory depends on.
    struct Places {
        QString runtimeDir; // XDG_RUNTIME_DIR
        QString cacheHome;  // XDG_CACHE_HOME
        QString home;       // HOME
        QString tempDir;    // the temporary directory
        uint uid = 0;       // the user the directory is for
        // Read from the environment only: this runs in the wait window's thread too.
        static Places fromEnvironment();
    };
    // The directory of the lock files for these places: the runtime directory when it is the
    // user's own with mode 0700; else <cache>/ormis-locks, the cache being XDG_CACHE_HOME when
    // absolute, else <home>/.cache, each only when it is the user's own directory or missing
    // from one that is; else <temp>/ormis-<uid>. Looks at the file system, changes nothing.
    static QString lockDirectoryFor(const Places& places);
    // The directory of the lock files (which acquire() makes when it is missing).
    static QString lockDirectory();
    static QString lockFilePath(const QString& name);

    // Called, in the acquiring thread, when acquire() finds the lock held and begins to wait.
    using WaitObserver = std::function<void(const QString& path)>;
    // Installs a wait observer for the lifetime of the guard (tests).
    class WaitObserverForTesting : public ScopedOverride<WaitObserver> {
    public:
        explicit WaitObserverForTesting(WaitObserver observer);
    };

private:
    int openLockFile();
    // 0 once locked, EWOULDBLOCK when the time ran out, else the error of flock.
    int waitForLock(int fd, int timeoutMs);

    QString fPath;
    QString fError;
    int fFd = -1;
};

// Holds a ProcessLock for the lifetime of a scope once acquired.
class ProcessLockGuard {
public:
    ProcessLockGuard(const QString& name, int timeoutMs) : fLock(name) {
        fResult = fLock.acquire(timeoutMs);
    }
    bool acquired() const { return fResult == ProcessLock::Result::Acquired; }
    ProcessLock::Result result() const { return fResult; }
    const ProcessLock& lock() const { return fLock; }

private:
    ProcessLock fLock;
    ProcessLock::Result fResult;
};
