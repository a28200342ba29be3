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

// Why dir is not a directory that only user uid can use; empty when it is. lstat: the
// directory itself must not be a symbolic link either.
QString whyNotPrivate(const QString& dir, uint uid) {
    struct stat info {};
    if (::lstat(QFile::encodeName(dir).constData(), &info) != 0)
        return QStringLiteral("каталог %1: %2").arg(dir, SystemError::text(errno));
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("каталог %1 є символьним посиланням").arg(dir);
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("%1 не є каталогом").arg(dir);
    if (info.st_uid != uid)
        return QStringLiteral("каталог %1 належить іншому користувачеві").arg(dir);
    if (info.st_mode & (S_IRWXG | S_IRWXO))
        return QStringLiteral("каталог %1 доступний іншим користувачам").arg(dir);
    return {};
}

// A directory of user uid, reached through symbolic links if need be (homes and caches are
// often moved elsewhere and linked back).
bool isOwnDirectory(const QString& dir, uint uid) {
    struct stat info {};
    return ::stat(QFile::encodeName(dir).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == uid;
}

bool isMissing(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) != 0 && errno == ENOENT;
}

// A cache directory the lock directory can go into: the user's own, or missing from a
// directory that is (then acquire() makes it).
bool canHoldLocks(const QString& cache, uint uid) {
    if (cache.isEmpty() || !QDir::isAbsolutePath(cache))
        return false;
    return isOwnDirectory(cache, uid) ||
           (isMissing(cache) && isOwnDirectory(QFileInfo(cache).path(), uid));
}

// The user's cache directory when there is a usable one; empty otherwise.
QString cacheDirectory(const ProcessLock::Places& places) {
    if (canHoldLocks(places.cacheHome, places.uid))
        return QDir::cleanPath(places.cacheHome);
    if (places.home.isEmpty() || !QDir::isAbsolutePath(places.home))
        return {};
    const QString cache = QDir::cleanPath(places.home + QStringLiteral("/.cache"));
    return canHoldLocks(cache, places.uid) ? cache : QString();
}

// Makes the lock directory (and the cache it lies in) when missing; then says why it cannot be
// used, if so.
QString preparePrivateDirectory(const QString& dir) {
    // A failure here shows in the making of the directory itself.
    ::mkdir(QFile::encodeName(QFileInfo(dir).path()).constData(), 0700);
    if (::mkdir(QFile::encodeName(dir).constData(), 0700) != 0 && errno != EEXIST)
        return QStringLiteral("не вдалося створити каталог %1: %2")
            .arg(dir, SystemError::text(errno));
    return whyNotPrivate(dir, ::geteuid());
}

} // namespace

ProcessLock::ProcessLock(const QString& name) : fPath(lockFilePath(name)) {
}

ProcessLock::~ProcessLock() {
    release();
}

ProcessLock::Places ProcessLock::Places::fromEnvironment() {
    Places places;
    places.runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    places.cacheHome = qEnvironmentVariable("XDG_CACHE_HOME");
    places.home = qEnvironmentVariable("HOME");
    places.tempDir = QDir::tempPath();
    places.uid = ::geteuid();
    return places;
}

QString ProcessLock::lockDirectoryFor(const Places& places) {
    const QString& runtime = places.runtimeDir;
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) &&
        whyNotPrivate(runtime, places.uid).isEmpty())
        return runtime;
    const QString cache = cacheDirectory(places);
    if (!cache.isEmpty())
        return cache + QStringLiteral("/ormis-locks");
    return places.tempDir + QStringLiteral("/ormis-") + QString::number(places.uid);
}

QString ProcessLock::lockDirectory() {
    return lockDirectoryFor(Places::fromEnvironment());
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

ProcessLock::WaitObserverForTesting::WaitObserverForTesting(WaitObserver observer)
    : ScopedOverride(waitObserver().observer, std::move(observer), &waitObserver().mutex) {
}
