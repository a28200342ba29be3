#include "process_lock.h"

#include "system_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

struct Observer {
    std::mutex mutex;
    ProcessLock::WaitObserver observer;
};

Observer& waitObserver() {
    static Observer observer;
    return observer;
}

// Why dir is not a directory that only this user can use; empty when it is. lstat: the
// directory itself must not be a symbolic link either.
QString whyNotPrivate(const QString& dir) {
    struct stat info {};
    if (::lstat(QFile::encodeName(dir).constData(), &info) != 0)
        return QStringLiteral("каталог %1: %2").arg(dir, SystemError::text(errno));
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("каталог %1 є символьним посиланням").arg(dir);
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("%1 не є каталогом").arg(dir);
    if (info.st_uid != ::geteuid())
        return QStringLiteral("каталог %1 належить іншому користувачеві").arg(dir);
    if (info.st_mode & (S_IRWXG | S_IRWXO))
        return QStringLiteral("каталог %1 доступний іншим користувачам").arg(dir);
    return {};
}

QString fallbackDirectory() {
    return QDir::tempPath() + QStringLiteral("/ormis-") + QString::number(::geteuid());
}

// Makes the fallback directory when it is missing; then says why it cannot be used, if so.
QString preparePrivateDirectory(const QString& dir) {
    if (::mkdir(QFile::encodeName(dir).constData(), 0700) != 0 && errno != EEXIST)
        return QStringLiteral("не вдалося створити каталог %1: %2")
            .arg(dir, SystemError::text(errno));
    return whyNotPrivate(dir);
}

} // namespace

ProcessLock::ProcessLock(const QString& name) : fPath(lockFilePath(name)) {
}

ProcessLock::~ProcessLock() {
    release();
}

QString ProcessLock::lockDirectory() {
    // Read from the environment only: this runs in the wait window's thread too.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && whyNotPrivate(runtime).isEmpty())
        return runtime;
    return fallbackDirectory();
}

QString ProcessLock::lockFilePath(const QString& name) {
    return lockDirectory() + u'/' + name + QStringLiteral(".lock");
}

int ProcessLock::openLockFile() {
    const QString why = preparePrivateDirectory(QFileInfo(fPath).path());
    const auto fail = [&](const QString& reason) {
        fError = QStringLiteral("Не вдалося відкрити файл блокування %1: %2").arg(fPath, reason);
        return -1;
    };
    if (!why.isEmpty())
        return fail(why);
    const int fd = ::open(QFile::encodeName(fPath).constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return fail(SystemError::text(errno));
    struct stat info {};
    QString reason;
    if (::fstat(fd, &info) != 0)
        reason = SystemError::text(errno);
    else if (!S_ISREG(info.st_mode))
        reason = QStringLiteral("це не звичайний файл");
    else if (info.st_uid != ::geteuid())
        reason = QStringLiteral("файл належить іншому користувачеві");
    if (reason.isEmpty())
        return fd;
    ::close(fd);
    return fail(reason);
}

ProcessLock::Result ProcessLock::acquire(int timeoutMs) {
    if (fFd >= 0)
        return Result::Acquired;
    fError.clear();
    const int fd = openLockFile();
    if (fd < 0)
        return Result::CannotOpen;
    const int error = waitForLock(fd, timeoutMs);
    if (error == 0) {
        fFd = fd;
        return Result::Acquired;
    }
    ::close(fd);
    if (error == EWOULDBLOCK)
        return Result::TimedOut;
    fError =
        QStringLiteral("Не вдалося заблокувати файл %1: %2").arg(fPath, SystemError::text(error));
    return Result::CannotOpen;
}

int ProcessLock::waitForLock(int fd, int timeoutMs) {
    // flock has no time limit of its own: poll without blocking until the time runs out.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool told = false;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return 0;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return errno;
        if (!told) {
            told = true;
            std::lock_guard lock(waitObserver().mutex);
            if (waitObserver().observer)
                waitObserver().observer(fPath);
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return EWOULDBLOCK;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void ProcessLock::release() {
    if (fFd < 0)
        return;
    ::flock(fFd, LOCK_UN);
    ::close(fFd);
    fFd = -1;
}

ProcessLock::WaitObserverForTesting::WaitObserverForTesting(WaitObserver observer) {
    std::lock_guard lock(waitObserver().mutex);
    fPrevious = std::exchange(waitObserver().observer, std::move(observer));
}

ProcessLock::WaitObserverForTesting::~WaitObserverForTesting() {
    std::lock_guard lock(waitObserver().mutex);
    waitObserver().observer = std::move(fPrevious);
}
