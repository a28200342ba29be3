// The process-wide locks that running copies of the program share.

#include "platform/process_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Failures show the texts and results, not their bytes.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
void PrintTo(ProcessLock::Result result, std::ostream* out) {
    static const char* const names[] = {"Acquired", "TimedOut", "CannotOpen"};
    *out << names[int(result)];
}

namespace {

using Result = ProcessLock::Result;
constexpr int Ceiling = 60000; // how long a test waits for the other copy before it gives up

QString testLockName(const char* what) {
    return QStringLiteral("OrmisTestLock-%1-%2")
        .arg(QString::number(::getpid()), QLatin1String(what));
}

// Removes the file that stands for a test's lock once the test is done with it.
struct LockFile {
    QString name;
    explicit LockFile(const char* what) : name(testLockName(what)) {}
    ~LockFile() { QFile::remove(ProcessLock::lockFilePath(name)); }
};

// Runs body in a child process (another running copy); returns its pid.
template <typename Body> pid_t inChild(Body body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(0);
    }
    return pid;
}

// One word from one copy to the other through a pipe.
struct Signal {
    int fds[2];
    Signal() { EXPECT_EQ(::pipe(fds), 0); }
    ~Signal() {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    void send() { (void)!::write(fds[1], "x", 1); }
    // False when no word came within the ceiling.
    bool wait() {
        pollfd in{fds[0], POLLIN, 0};
        char c;
        return ::poll(&in, 1, Ceiling) == 1 && ::read(fds[0], &c, 1) == 1;
    }
};

bool exitedCleanly(pid_t child) {
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Sets or unsets an environment variable for the lifetime of the guard.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const QByteArray* value)
        : fName(name), fHad(qEnvironmentVariableIsSet(name)), fOld(qgetenv(name)) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~EnvironmentVariable() {
        if (fHad)
            qputenv(fName, fOld);
        else
            qunsetenv(fName);
    }

private:
    const char* fName;
    bool fHad;
    QByteArray fOld;
};

// A temporary directory of its own and no runtime directory: the locks go to
// <temp>/ormis-<uid>.
struct OwnTempDirectory {
    QTemporaryDir temp;
    QByteArray path = QFile::encodeName(temp.path());
    EnvironmentVariable tmpdir{"TMPDIR", &path};
    EnvironmentVariable runtime{"XDG_RUNTIME_DIR", nullptr};
    QString lockDir = temp.path() + QStringLiteral("/ormis-") + QString::number(::geteuid());
};

mode_t modeOf(const QString& path) {
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

} // namespace

TEST(ProcessLock, SecondCopyWaitsUntilTheFirstReleases) {
    const LockFile file("release");
    Signal taken, waiting;
    const pid_t child = inChild([&] {
        ProcessLock lock(file.name);
        if (lock.acquire(Ceiling) != Result::Acquired)
            ::_exit(1);
        taken.send();
        if (!waiting.wait()) // hold it until the other copy waits for it
            ::_exit(2);
    });
    ASSERT_TRUE(taken.wait());
    bool waited = false;
    ProcessLock::WaitObserverForTesting observer([&](const QString& path) {
        waited = path == ProcessLock::lockFilePath(file.name);
        waiting.send();
    });
    ProcessLock lock(file.name);
    EXPECT_EQ(lock.acquire(Ceiling), Result::Acquired);
    EXPECT_TRUE(waited);
    EXPECT_TRUE(exitedCleanly(child));
}

TEST(ProcessLock, CopyThatDiesHoldingTheLockReleasesIt) {
    const LockFile file("crash");
    Signal taken;
    const pid_t child = inChild([&] {
        static ProcessLock lock(file.name); // never released: the copy is killed
        if (lock.acquire(Ceiling) == Result::Acquired)
            taken.send();
        ::pause();
    });
    ASSERT_TRUE(taken.wait());
    ProcessLock lock(file.name);
    EXPECT_EQ(lock.acquire(0), Result::TimedOut); // still held by the running copy
    EXPECT_TRUE(lock.errorText().isEmpty());
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(lock.acquire(Ceiling), Result::Acquired);
}

TEST(ProcessLock, TwoHoldersInOneProcessExcludeEachOther) {
    const LockFile file("threads");
    ProcessLock first(file.name);
    ASSERT_EQ(first.acquire(0), Result::Acquired);
    Result second = Result::Acquired;
    std::thread other([&] { second = ProcessLock(file.name).acquire(0); });
    other.join();
    EXPECT_EQ(second, Result::TimedOut);
    first.release();
    ProcessLockGuard guard(file.name, 0);
    EXPECT_TRUE(guard.acquired());
}

TEST(ProcessLock, WithoutARuntimeDirectoryTheLocksGoToAPrivateOne) {
    // With no runtime directory the lock files lay in the shared temporary directory under
    // names anyone could take first.
    OwnTempDirectory temp;
    ASSERT_EQ(ProcessLock::lockDirectory(), temp.lockDir);
    ProcessLock lock(QStringLiteral("OrmisTestPrivate"));
    ASSERT_EQ(lock.acquire(0), Result::Acquired);
    EXPECT_EQ(lock.path(), temp.lockDir + QStringLiteral("/OrmisTestPrivate.lock"));
    EXPECT_EQ(modeOf(temp.lockDir), mode_t(0700));
    EXPECT_EQ(QFileInfo(temp.lockDir).ownerId(), ::geteuid());
    EXPECT_EQ(modeOf(lock.path()), mode_t(0600));
}

TEST(ProcessLock, ARuntimeDirectoryIsUsedOnlyWhenPrivate) {
    OwnTempDirectory temp;
    const QString runtime = temp.temp.path() + QStringLiteral("/run");
    ASSERT_EQ(::mkdir(QFile::encodeName(runtime).constData(), 0700), 0);
    const QByteArray value = QFile::encodeName(runtime);
    EnvironmentVariable set("XDG_RUNTIME_DIR", &value);
    EXPECT_EQ(ProcessLock::lockDirectory(), runtime);
    ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0755), 0);
    EXPECT_EQ(ProcessLock::lockDirectory(), temp.lockDir);
}

// A lock file or directory that someone else could have prepared: acquire() says that it
// cannot be opened, and why, instead of waiting and then saying the time ran out.
struct Unusable {
    const char* name;
    // Puts the trap in place; dir is the lock directory, file the lock file, other a file of
    // someone else. False when this run cannot set it up (it needs root).
    std::function<bool(const QString& dir, const QString& file, const QString& other)> plant;
    const char* reason; // %1: the lock directory
};

void PrintTo(const Unusable& c, std::ostream* out) {
    *out << c.name;
}

class UnusableLock : public testing::TestWithParam<Unusable> {};

TEST_P(UnusableLock, IsReportedAsCannotOpen) {
    const Unusable& c = GetParam();
    OwnTempDirectory temp;
    const QString file = temp.lockDir + QStringLiteral("/OrmisTestTrap.lock");
    const QString other = temp.temp.path() + QStringLiteral("/other");
    {
        QFile out(other);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("чуже");
    }
    if (!c.plant(temp.lockDir, file, other))
        GTEST_SKIP() << "needs root";
    ProcessLock lock(QStringLiteral("OrmisTestTrap"));
    EXPECT_EQ(lock.acquire(0), Result::CannotOpen);
    QString reason = QString::fromUtf8(c.reason);
    if (reason.contains(u"%1"))
        reason = reason.arg(temp.lockDir);
    EXPECT_EQ(lock.errorText(),
              QStringLiteral("Не вдалося відкрити файл блокування %1: ").arg(file) + reason);
    EXPECT_FALSE(lock.isHeld());
    QFile back(other);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), QByteArray("чуже"));
}

namespace {

bool makeDir(const QString& dir, mode_t mode) {
    return ::mkdir(QFile::encodeName(dir).constData(), mode) == 0 &&
           ::chmod(QFile::encodeName(dir).constData(), mode) == 0;
}

bool chownToNobody(const QString& path) {
    return ::geteuid() == 0 && ::lchown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
}

const Unusable unusableCases[] = {
    {"LockFileIsALink",
     [](const QString& dir, const QString& file, const QString& other) {
         return makeDir(dir, 0700) && QFile::link(other, file);
     },
     "це символьне посилання"},
    {"DirectoryOpenToOthers",
     [](const QString& dir, const QString&, const QString&) { return makeDir(dir, 0755); },
     "каталог %1 доступний іншим користувачам"},
    {"DirectoryIsALink",
     [](const QString& dir, const QString&, const QString& other) {
         const QString elsewhere = QFileInfo(other).path() + QStringLiteral("/elsewhere");
         return makeDir(elsewhere, 0700) && QFile::link(elsewhere, dir);
     },
     "каталог %1 є символьним посиланням"},
    {"DirectoryIsAFile",
     [](const QString& dir, const QString&, const QString& other) {
         return QFile::copy(other, dir);
     },
     "%1 не є каталогом"},
    {"DirectoryOfSomeoneElse",
     [](const QString& dir, const QString&, const QString&) {
         return makeDir(dir, 0700) && chownToNobody(dir);
     },
     "каталог %1 належить іншому користувачеві"},
    {"LockFileOfSomeoneElse",
     [](const QString& dir, const QString& file, const QString&) {
         QFile made(file);
         return makeDir(dir, 0700) && made.open(QIODevice::WriteOnly) && chownToNobody(file);
     },
     "файл належить іншому користувачеві"},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Traps, UnusableLock, testing::ValuesIn(unusableCases),
                         [](const testing::TestParamInfo<Unusable>& info) {
                             return std::string(info.param.name);
                         });
