#pragma once

#include <QString>

// A lock shared by every running copy of the program, named like an event of the old program
// ("EventAllocateTThreadWindow"). It is an advisory file lock (flock) on a file named after the
// lock in the user's runtime directory, so the kernel releases it when a copy dies holding it.
// Each holder opens the file anew: two threads of one process exclude each other as well.
class ProcessLock {
public:
    explicit ProcessLock(const QString& name);
    ~ProcessLock();
    ProcessLock(const ProcessLock&) = delete;
    ProcessLock& operator=(const ProcessLock&) = delete;

    // Takes the lock, waiting at most timeoutMs. False when the time ran out or the lock file
    // cannot be opened.
    bool acquire(int timeoutMs);
    void release();
    bool isHeld() const { return fFd >= 0; }

    // The file that stands for the lock.
    static QString lockFilePath(const QString& name);

private:
    QString fPath;
    int fFd = -1;
};

// Holds a ProcessLock for the lifetime of a scope once acquired.
class ProcessLockGuard {
public:
    ProcessLockGuard(const QString& name, int timeoutMs) : fLock(name) {
        fAcquired = fLock.acquire(timeoutMs);
    }
    bool acquired() const { return fAcquired; }

private:
    ProcessLock fLock;
    bool fAcquired = false;
};
