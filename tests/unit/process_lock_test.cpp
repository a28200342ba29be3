// The process-wide locks that running copies of the program share.

#include "platform/process_lock.h"

#include <QFile>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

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

// Waits in the child until the parent's pipe says go; lets the test order the two copies.
struct Signal {
    int fds[2];
    Signal() { EXPECT_EQ(::pipe(fds), 0); }
    ~Signal() {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    void send() { ASSERT_EQ(::write(fds[1], "x", 1), 1); }
    void wait() {
        char c;
        (void)!::read(fds[0], &c, 1);
    }
};

} // namespace

TEST(ProcessLock, SecondCopyWaitsUntilTheFirstReleases) {
    const LockFile file("release");
    const QString& name = file.name;
    Signal taken;
    const pid_t child = inChild([&] {
        ProcessLock lock(name);
        if (!lock.acquire(1000))
            ::_exit(1);
        taken.send();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        lock.release();
    });
    taken.wait();
    ProcessLock lock(name);
    const auto start = Clock::now();
    EXPECT_TRUE(lock.acquire(5000));
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(150));
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(ProcessLock, CopyThatDiesHoldingTheLockReleasesIt) {
    const LockFile file("crash");
    const QString& name = file.name;
    Signal taken;
    const pid_t child = inChild([&] {
        static ProcessLock lock(name); // never released: the copy is killed
        if (lock.acquire(1000))
            taken.send();
        ::pause();
    });
    taken.wait();
    ProcessLock lock(name);
    EXPECT_FALSE(lock.acquire(100)); // still held by the running copy
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(lock.acquire(1000));
}

TEST(ProcessLock, TwoHoldersInOneProcessExcludeEachOther) {
    const LockFile file("threads");
    const QString& name = file.name;
    ProcessLock first(name);
    ASSERT_TRUE(first.acquire(1000));
    bool secondGot = true;
    std::thread other([&] {
        ProcessLock second(name);
        secondGot = second.acquire(100);
    });
    other.join();
    EXPECT_FALSE(secondGot);
    first.release();
    ProcessLockGuard guard(name, 100);
    EXPECT_TRUE(guard.acquired());
}
