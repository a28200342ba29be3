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
#include <utility>
#include <vector>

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

// Where a test puts its lock directory: a temporary directory of its own stands for the cache,
// the home and the temporary directory, and there is no runtime directory.
enum class Place { CacheHome, HomeCache, Temp };

const char* placeName(Place place) {
    switch (place) {
    case Place::CacheHome:
        return "CacheHome";
    case Place::HomeCache:
        return "HomeCache";
    case Place::Temp:
        break;
    }
    return "Temp";
}

// CacheHome: XDG_CACHE_HOME names a cache not made yet; the locks go to <cache>/ormis-locks.
// HomeCache: no XDG_CACHE_HOME, a home without .cache; the locks go to <home>/.cache/ormis-locks.
// Temp: no usable home (HOME=/nonexistent); the locks go to <temp>/ormis-<uid>.
struct OwnLockDirectory {
    explicit OwnLockDirectory(Place place = Place::Temp)
        : cacheHome("XDG_CACHE_HOME", place == Place::CacheHome ? &cache : nullptr),
          home("HOME", place == Place::Temp ? &noHome : &homePath) {
        ::mkdir(homePath.constData(), 0700);
        if (place == Place::CacheHome)
            lockDir = QFile::decodeName(cache) + QStringLiteral("/ormis-locks");
        else if (place == Place::HomeCache)
            lockDir = QFile::decodeName(homePath) + QStringLiteral("/.cache/ormis-locks");
        else
            lockDir = temp.path() + QStringLiteral("/ormis-") + QString::number(::geteuid());
    }
    QTemporaryDir temp;
    QByteArray path = QFile::encodeName(temp.path());
    QByteArray cache = path + "/cache";
    QByteArray homePath = path + "/home";
    QByteArray noHome = "/nonexistent";
    EnvironmentVariable tmpdir{"TMPDIR", &path};
    EnvironmentVariable runtime{"XDG_RUNTIME_DIR", nullptr};
    EnvironmentVariable cacheHome;
    EnvironmentVariable home;
    QString lockDir;
};

bool makeDir(const QString& dir, mode_t mode) {
    return ::mkdir(QFile::encodeName(dir).constData(), mode) == 0 &&
           ::chmod(QFile::encodeName(dir).constData(), mode) == 0;
}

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

class LockDirectoryPlace : public testing::TestWithParam<Place> {};

TEST_P(LockDirectoryPlace, IsMadePrivate) {
    // With no runtime directory the lock files lay in the shared temporary directory under
    // names anyone could take first, even when the user had a cache of their own.
    OwnLockDirectory own(GetParam());
    ASSERT_EQ(ProcessLock::lockDirectory(), own.lockDir);
    ProcessLock lock(QStringLiteral("OrmisTestPrivate"));
    ASSERT_EQ(lock.acquire(0), Result::Acquired);
    EXPECT_EQ(lock.path(), own.lockDir + QStringLiteral("/OrmisTestPrivate.lock"));
    EXPECT_EQ(modeOf(own.lockDir), mode_t(0700));
    EXPECT_EQ(QFileInfo(own.lockDir).ownerId(), ::geteuid());
    EXPECT_EQ(modeOf(lock.path()), mode_t(0600));
    // A cache made for the lock directory is the user's alone as well.
    if (GetParam() != Place::Temp) {
        EXPECT_EQ(modeOf(QFileInfo(own.lockDir).path()), mode_t(0700));
    }
}

INSTANTIATE_TEST_SUITE_P(Places, LockDirectoryPlace,
                         testing::Values(Place::CacheHome, Place::HomeCache, Place::Temp),
                         [](const testing::TestParamInfo<Place>& info) {
                             return std::string(placeName(info.param));
                         });

// The choice of the lock directory from its inputs. Paths starting with '@' lie in the test's
// own directory; the temporary directory is always "@/tmp".
struct DirectoryChoice {
    const char* name;
    std::vector<std::pair<const char*, mode_t>> dirs;       // made first, in this order
    std::vector<std::pair<const char*, const char*>> links; // path, target
    const char* runtimeDir;
    const char* cacheHome;
    const char* home;
    const char* expected;   // "<uid>": the user's number
    bool otherUser = false; // the directory is chosen for a user who owns none of them
};

void PrintTo(const DirectoryChoice& c, std::ostream* out) {
    *out << c.name;
}

class LockDirectoryChoice : public testing::TestWithParam<DirectoryChoice> {};

TEST_P(LockDirectoryChoice, FollowsThePlacesInTurn) {
    const DirectoryChoice& c = GetParam();
    QTemporaryDir root;
    const auto at = [&](const char* path) {
        const QString text = QString::fromUtf8(path);
        return text.startsWith(u'@') ? root.path() + text.mid(1) : text;
    };
    for (const auto& [dir, mode] : c.dirs)
        ASSERT_TRUE(makeDir(at(dir), mode)) << dir;
    for (const auto& [link, target] : c.links)
        ASSERT_TRUE(QFile::link(at(target), at(link))) << link;
    QFile file(at("@/file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ProcessLock::Places places;
    places.runtimeDir = at(c.runtimeDir);
    places.cacheHome = at(c.cacheHome);
    places.home = at(c.home);
    places.tempDir = at("@/tmp");
    places.uid = ::geteuid() + (c.otherUser ? 1 : 0);
    const QString expected =
        at(c.expected).replace(QStringLiteral("<uid>"), QString::number(places.uid));
    EXPECT_EQ(ProcessLock::lockDirectoryFor(places), expected);
}

const DirectoryChoice directoryChoices[] = {
    {"PrivateRuntimeDirectory",
     {{"@/run", 0700}, {"@/home", 0700}},
     {},
     "@/run",
     "",
     "@/home",
     "@/run"},
    {"RuntimeDirectoryOpenToOthers",
     {{"@/run", 0755}, {"@/home", 0700}},
     {},
     "@/run",
     "",
     "@/home",
     "@/home/.cache/ormis-locks"},
    {"RuntimeDirectoryIsALink",
     {{"@/real", 0700}, {"@/home", 0700}},
     {{"@/run", "@/real"}},
     "@/run",
     "",
     "@/home",
     "@/home/.cache/ormis-locks"},
    {"RuntimeDirectoryMissing",
     {{"@/home", 0700}},
     {},
     "@/run",
     "",
     "@/home",
     "@/home/.cache/ormis-locks"},
    {"CacheHome",
     {{"@/xdg", 0700}, {"@/home", 0700}},
     {},
     "",
     "@/xdg",
     "@/home",
     "@/xdg/ormis-locks"},
    // The cache is made when the lock is taken.
    {"CacheHomeNotMadeYet",
     {{"@/home", 0700}},
     {},
     "",
     "@/home/xdg",
     "@/home",
     "@/home/xdg/ormis-locks"},
    {"CacheHomeWithoutHome",
     {{"@/xdg", 0700}},
     {},
     "",
     "@/xdg",
     "/nonexistent",
     "@/xdg/ormis-locks"},
    // Relative cache homes are ignored.
    {"CacheHomeRelative",
     {{"@/xdg", 0700}, {"@/home", 0700}},
     {},
     "",
     "xdg",
     "@/home",
     "@/home/.cache/ormis-locks"},
    {"CacheHomeInAMissingDirectory",
     {{"@/home", 0700}},
     {},
     "",
     "@/none/xdg",
     "@/home",
     "@/home/.cache/ormis-locks"},
    {"CacheHomeIsAFile",
     {{"@/home", 0700}},
     {},
     "",
     "@/file",
     "@/home",
     "@/home/.cache/ormis-locks"},
    {"HomeCache",
     {{"@/home", 0700}, {"@/home/.cache", 0755}},
     {},
     "",
     "",
     "@/home",
     "@/home/.cache/ormis-locks"},
    {"HomeCacheNotMadeYet", {{"@/home", 0700}}, {}, "", "", "@/home", "@/home/.cache/ormis-locks"},
    {"HomeReachedThroughALink",
     {{"@/real", 0700}},
     {{"@/home", "@/real"}},
     "",
     "",
     "@/home",
     "@/home/.cache/ormis-locks"},
    {"HomeCacheIsADanglingLink",
     {{"@/home", 0700}},
     {{"@/home/.cache", "@/nowhere"}},
     "",
     "",
     "@/home",
     "@/tmp/ormis-<uid>"},
    {"HomeCacheIsALinkToAFile",
     {{"@/home", 0700}},
     {{"@/home/.cache", "@/file"}},
     "",
     "",
     "@/home",
     "@/tmp/ormis-<uid>"},
    {"NoHome", {}, {}, "", "", "/nonexistent", "@/tmp/ormis-<uid>"},
    {"EmptyHome", {}, {}, "", "", "", "@/tmp/ormis-<uid>"},
    {"RelativeHome", {{"@/home", 0700}}, {}, "", "", "home", "@/tmp/ormis-<uid>"},
    {"HomeOfSomeoneElse",
     {{"@/home", 0700}, {"@/home/.cache", 0700}},
     {},
     "",
     "",
     "@/home",
     "@/tmp/ormis-<uid>",
     true},
    {"EverythingOfSomeoneElse",
     {{"@/run", 0700}, {"@/xdg", 0700}, {"@/home", 0700}},
     {},
     "@/run",
     "@/xdg",
     "@/home",
     "@/tmp/ormis-<uid>",
     true},
};

INSTANTIATE_TEST_SUITE_P(Cases, LockDirectoryChoice, testing::ValuesIn(directoryChoices),
                         [](const testing::TestParamInfo<DirectoryChoice>& info) {
                             return std::string(info.param.name);
                         });

TEST(ProcessLock, ARuntimeDirectoryIsUsedOnlyWhenPrivate) {
    OwnLockDirectory temp;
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

// Each trap in each place the lock directory can be.
class UnusableLock : public testing::TestWithParam<std::tuple<Unusable, Place>> {};

TEST_P(UnusableLock, IsReportedAsCannotOpen) {
    const Unusable& c = std::get<0>(GetParam());
    OwnLockDirectory temp(std::get<1>(GetParam()));
    const QString file = temp.lockDir + QStringLiteral("/OrmisTestTrap.lock");
    const QString other = temp.temp.path() + QStringLiteral("/other");
    QDir().mkpath(QFileInfo(temp.lockDir).path()); // the cache the trap lies in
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

INSTANTIATE_TEST_SUITE_P(Traps, UnusableLock,
                         testing::Combine(testing::ValuesIn(unusableCases),
                                          testing::Values(Place::CacheHome, Place::HomeCache,
                                                          Place::Temp)),
                         [](const testing::TestParamInfo<std::tuple<Unusable, Place>>& info) {
                             return std::string(std::get<0>(info.param).name) + "In" +
                                    placeName(std::get<1>(info.param));
                         });
