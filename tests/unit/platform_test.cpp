/*
 * Checks the platform wrappers: the test overrides for the date, the printers, the file opener,
 * the menu height and the version resource, the Ukrainian texts for system and file errors, the
 * program's date format, which addresses may reach a browser, and keyboard layout switching
 * without a display. Each override is an object that replaces the real source while it lives and
 * puts back the one before it when it is destroyed, so overrides nest and are undone in reverse
 * order. Tests that call setMenuBarMeasure must clear it at their end, because that setting has no
 * scope.
 */
#include "common/test_printers.h"
#include "platform/clock.h"
#include "platform/date_format.h"
#include "platform/file_viewer.h"
#include "platform/keyboard_layout.h"
#include "platform/printers.h"
#include "platform/system_error.h"
#include "platform/version_info.h"
#include "platform/window_metrics.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <cerrno>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// A date fixed for a while comes off again, a nested one too, so one test's date never
// reaches the next.
TEST(Clock, EachScopeBringsBackTheDateBeforeIt) {
    {
        const Clock::FixedToday outer(QDate(2012, 5, 30));
        {
            // The inner date hides the outer one only while the inner object lives.
            const Clock::FixedToday inner(QDate(2012, 2, 15));
            EXPECT_EQ(Clock::today(), QDate(2012, 2, 15));
        }
        EXPECT_EQ(Clock::today(), QDate(2012, 5, 30));
    }
    // Once every FixedToday is gone, today() follows the system clock again.
    EXPECT_EQ(Clock::today(), QDate::currentDate());
}

// Printers installed for a while come off again, nested ones too, so one test's printers
// never reach the next; with none installed the computer has no printer.
TEST(Printers, EachScopeBringsBackThePrintersBeforeIt) {
    // This holds only while no other test has left printers installed.
    EXPECT_TRUE(Printers::current().installed().isEmpty());
    {
        const TestPrinters outer({u"A"_s, u"B"_s});
        {
            const TestPrinters inner({u"C"_s});
            EXPECT_EQ(Printers::current().installed(), QStringList{u"C"_s});
        }
        // The outer list {A, B} is back, and its first name is what defaultPrinter() reports here.
        EXPECT_EQ(Printers::current().defaultPrinter(), u"A"_s);
    }
    EXPECT_TRUE(Printers::current().defaultPrinter().isEmpty());
    // "A" was installed only by the outer scope, so opening it now yields no device.
    EXPECT_EQ(Printers::current().open(u"A"_s, u"doc"_s, QPageLayout()), nullptr);
}

// One errno value with the exact Ukrainian text SystemError::text must give for it.
struct ErrnoCase {
    int code;
    const char16_t* text;
};

class SystemErrorText : public testing::TestWithParam<ErrnoCase> {};

TEST_P(SystemErrorText, SaysTheReasonInUkrainian) {
    // The expected text is stored as UTF-16 and converted, so the comparison is between QStrings.
    EXPECT_EQ(SystemError::text(GetParam().code), QString::fromUtf16(GetParam().text));
}

// Every failure that writing a file, making its folder or taking a lock can meet has words
// of its own; "Is a directory (помилка системи 21)" mixed two languages.
INSTANTIATE_TEST_SUITE_P(
    Cases, SystemErrorText,
    testing::Values(ErrnoCase{ENOSPC, u"на диску не залишилося вільного місця"},
                    ErrnoCase{EDQUOT, u"вичерпано дисковий простір, відведений користувачеві"},
                    ErrnoCase{ENOENT, u"такої папки не існує"},
                    ErrnoCase{ENOTDIR, u"шлях проходить через файл, а не через папку"},
                    ErrnoCase{EISDIR, u"за цим шляхом розташована папка, а не файл"},
                    ErrnoCase{EEXIST, u"файл або папка з такою назвою вже існує"},
                    ErrnoCase{EACCES, u"немає дозволу на запис"},
                    ErrnoCase{EPERM, u"немає дозволу на запис"},
                    ErrnoCase{EROFS, u"диск доступний лише для читання"},
                    ErrnoCase{ETXTBSY, u"файл зайнятий іншою програмою"},
                    ErrnoCase{EBUSY, u"файл або пристрій зайнятий"},
                    ErrnoCase{EIO, u"помилка введення-виведення на диску"},
                    ErrnoCase{ENAMETOOLONG, u"задовга назва файлу"},
                    ErrnoCase{EINVAL, u"недопустима назва файлу або операція"},
                    ErrnoCase{EFBIG, u"файл завеликий для цього диска"},
                    ErrnoCase{EOVERFLOW, u"файл завеликий для цієї операції"},
                    ErrnoCase{ELOOP, u"це символьне посилання"},
                    ErrnoCase{EMLINK, u"забагато посилань на файл або папку"},
                    ErrnoCase{EXDEV, u"файл не можна перенести на інший диск"},
                    ErrnoCase{EMFILE, u"відкрито забагато файлів"},
                    ErrnoCase{ENFILE, u"відкрито забагато файлів"},
                    ErrnoCase{ENOMEM, u"бракує пам’яті"}, ErrnoCase{EINTR, u"операцію перервано"},
                    ErrnoCase{EWOULDBLOCK, u"ресурс тимчасово недоступний, спробуйте ще раз"},
                    ErrnoCase{ENOLCK, u"система не може встановити ще одне блокування файлу"},
                    ErrnoCase{EDEADLK, u"блокування файлу призвело б до взаємного очікування"},
                    ErrnoCase{ENOTSUP, u"файлова система не підтримує цієї операції"},
                    ErrnoCase{EBADF, u"файл закрито до завершення операції"},
                    ErrnoCase{ENXIO, u"пристрій недоступний"},
                    ErrnoCase{ESTALE, u"мережевий файл став недоступним"},
                    ErrnoCase{ETIMEDOUT, u"час очікування вичерпано"},
                    // Numbers without words of their own: the number alone, in Ukrainian.
                    ErrnoCase{ECHILD, u"помилка системи 10"},
                    ErrnoCase{EDOM, u"помилка системи 33"}, ErrnoCase{0, u"помилка системи 0"},
                    ErrnoCase{-1, u"помилка системи -1"},
                    ErrnoCase{4000, u"помилка системи 4000"}));

// No number, known or not, shows the system's own English text.
TEST(SystemError, NoNumberShowsALatinLetter) {
    // Built once and reused for every code in the loop.
    static const QRegularExpression latin(u"[A-Za-z]"_s);
    // Runs from 0 to 200, covering numbers with their own words and numbers without them.
    for (int code = 0; code <= 200; ++code) {
        const QString text = SystemError::text(code);
        EXPECT_FALSE(text.contains(latin)) << code << ": " << text.toStdString();
    }
}

// A file operation that left no errno behind is told by its kind, in Ukrainian too.
TEST(SystemError, FileErrorsWithoutErrnoAreUkrainian) {
    EXPECT_EQ(SystemError::fileText(QFileDevice::PermissionsError), u"немає дозволу на запис");
    EXPECT_EQ(SystemError::fileText(QFileDevice::ResourceError), u"бракує ресурсів системи");
    EXPECT_EQ(SystemError::fileText(QFileDevice::OpenError),
              u"файл не вдалося відкрити для запису");
    EXPECT_EQ(SystemError::fileText(QFileDevice::WriteError), u"файл не вдалося записати");
    // An unspecified failure falls back to the same words as a failed write.
    EXPECT_EQ(SystemError::fileText(QFileDevice::UnspecifiedError), u"файл не вдалося записати");
}

// One input text and the date DateFormat::parse must return for it.
struct DateCase {
    const char16_t* text;
    QDate date; // invalid: not a date of the format
};

class DateFormatParse : public testing::TestWithParam<DateCase> {};

TEST_P(DateFormatParse, ReadsOnlyTheProgramsFormat) {
    // Only dd.MM.yyyy is accepted; a day the month lacks, such as 31.02, other separators and an
    // empty text all give an invalid QDate.
    EXPECT_EQ(DateFormat::parse(QString::fromUtf16(GetParam().text)), GetParam().date);
}

INSTANTIATE_TEST_SUITE_P(Cases, DateFormatParse,
                         testing::Values(DateCase{u"30.05.2012", QDate(2012, 5, 30)},
                                         DateCase{u"01.01.1990", QDate(1990, 1, 1)},
                                         DateCase{u"31.02.2012", QDate()},
                                         DateCase{u"2012-05-30", QDate()},
                                         DateCase{u"30/05/2012", QDate()}, DateCase{u"", QDate()}));

TEST(DateFormat, WritesDayMonthYearWithDotsThatReadBack) {
    // Day and month are padded to two digits, and an invalid date formats to a null string.
    EXPECT_EQ(DateFormat::format(QDate(2012, 2, 3)), u"03.02.2012"_s);
    EXPECT_EQ(DateFormat::format(QDate()), QString());
    // Any valid date must survive format followed by parse unchanged.
    for (const QDate date : {QDate(1900, 1, 1), QDate(1995, 9, 1), QDate(2012, 12, 31)})
        EXPECT_EQ(DateFormat::parse(DateFormat::format(date)), date);
}

// A local file URL, a bare path, a script URL, an http address with no host and a null string are
// all refused.
TEST(FileViewer, OnlyWebAddressesGoToTheBrowser) {
    // No viewer is started for these: each is refused before the desktop is asked.
    for (const QString& address : {u"file:///etc/passwd"_s, u"/tmp/Картка.pdf"_s,
                                   u"javascript:alert(1)"_s, u"http://"_s, QString()})
        EXPECT_FALSE(FileViewer::openUrl(address)) << address.toStdString();
}

// Files and addresses go to the innermost opener while it lives; the one before it comes
// back when it ends.
TEST(FileViewer, EachScopeBringsBackTheOpenerBeforeIt) {
    QStringList outerSaw;
    QStringList innerSaw;
    {
        // This opener records each target and reports that a viewer started.
        const FileViewer::TestOpener outer([&](const QString& target) {
            outerSaw << target;
            return true;
        });
        {
            const FileViewer::TestOpener inner([&](const QString& target) {
                innerSaw << target;
                return false; // no viewer could be started
            });
            // open() goes to the innermost opener, and its false becomes open()'s result.
            EXPECT_FALSE(FileViewer::open(u"/tmp/Картка.pdf"_s));
        }
        // With the inner opener gone, the outer one receives the address and reports success.
        EXPECT_TRUE(FileViewer::openUrl(u"http://ormis.example.org"_s));
    }
    EXPECT_EQ(innerSaw, QStringList{u"/tmp/Картка.pdf"_s});
    EXPECT_EQ(outerSaw, QStringList{u"http://ormis.example.org"_s});
    // With no opener left, a file URL is still refused before anything is started.
    EXPECT_FALSE(FileViewer::openUrl(u"file:///tmp"_s));
}

TEST(WindowMetrics, MenuHeightIsMinusFifteenTimesTheMeasuredPixels) {
    // Without a measure set, menuHeight() returns a null string.
    EXPECT_EQ(WindowMetrics::menuHeight(), QString()); // nothing measures: a missing value
    WindowMetrics::setMenuBarMeasure([] { return 19; });
    // 19 measured pixels times -15 gives -285.
    EXPECT_EQ(WindowMetrics::menuHeight(), u"-285"_s);
    {
        // TestMenuHeight overrides the measured value: nullopt means no value at all.
        WindowMetrics::TestMenuHeight missing(std::nullopt);
        EXPECT_EQ(WindowMetrics::menuHeight(), QString());
        // Any text set this way is passed through unchanged; it nests inside the nullopt override,
        // and both end together at the brace.
        WindowMetrics::TestMenuHeight text(u"abc"_s);
        EXPECT_EQ(WindowMetrics::menuHeight(), u"abc"_s);
    }
    // Both overrides are gone, so the measure set above applies again.
    EXPECT_EQ(WindowMetrics::menuHeight(), u"-285"_s);
    // Clears the measure so later tests see a missing value again.
    WindowMetrics::setMenuBarMeasure({});
}

TEST(VersionInfo, TheProgramCarriesTheBuildsVersion) {
    // The text form and the four fixed numbers must both carry 2.0.0.1.
    EXPECT_EQ(VersionInfo::fileVersion(), u"2.0.0.1"_s);
    EXPECT_EQ(VersionInfo::read().fixed, (std::array<int, 4>{2, 0, 0, 1}));
    {
        // A resource that cannot be read makes fileVersion() throw instead of returning a text.
        VersionInfo::TestResource unreadable(std::nullopt);
        EXPECT_THROW(VersionInfo::fileVersion(), std::runtime_error);
    }
    // With the override gone, the build's own resource is read again.
    EXPECT_EQ(VersionInfo::fileVersion(), u"2.0.0.1"_s);
}

TEST(KeyboardLayout, FailsWithoutAnX11Display) {
    // QGuiApplication takes argc by reference, so argc must outlive app; argv ends with a null
    // pointer.
    int argc = 1;
    char name[] = "platform_test";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv); // offscreen
    // Without an X11 display, activate() returns false rather than switching anything.
    EXPECT_FALSE(KeyboardLayout::activate(u"00000422"_s));
}
