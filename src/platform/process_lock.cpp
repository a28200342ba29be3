#include "process_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

ProcessLock::ProcessLock(const QString& name) : fPath(lockFilePath(name)) {
}

ProcessLock::~ProcessLock() {
    release();
}

QString ProcessLock::lockFilePath(const QString& name) {
    // Read from the environment only: this runs in the wait window's thread too.
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        dir = QDir::tempPath();
    return dir + u'/' + name + QStringLiteral(".lock");
}

bool ProcessLock::acquire(int timeoutMs) {
    if (fFd >= 0)
        return true;
    const QByteArray path = QFile::encodeName(fPath);
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // flock has no time limit of its own: poll without blocking until the time runs out.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fFd = fd;
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::close(fd);
    return false;
}

void ProcessLock::release() {
    if (fFd < 0)
        return;
    ::flock(fFd, LOCK_UN);
    ::close(fFd);
    fFd = -1;
}
