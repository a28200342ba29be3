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
#include <cerrno>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// A date fixed for a while comes off again, a nested one too, so one test's date never
// reaches the next.
TEST(Clock, EachScopeBringsBackTheDateBeforeIt) {
    {
        const Clock::FixedToday outer(QDate(2012, 5, 30));
        {
            const Clock::FixedToday inner(QDate(2012, 2, 15));
            EXPECT_EQ(Clock::today(), QDate(2012, 2, 15));
        }
        EXPECT_EQ(Clock::today(), QDate(2012, 5, 30));
    }
    EXPECT_EQ(Clock::today(), QDate::currentDate());
}

// Printers installed for a while come off again, nested ones too, so one test's printers
// never reach the next; with none installed the computer has no printer.
TEST(Printers, EachScopeBringsBackThePrintersBeforeIt) {
    EXPECT_TRUE(Printers::current().installed().isEmpty());
    {
        const TestPrinters outer({u"A"_s, u"B"_s});
        {
            const TestPrinters inner({u"C"_s});
            EXPECT_EQ(Printers::current().installed(), QStringList{u"C"_s});
        }
        EXPECT_EQ(Printers::current().defaultPrinter(), u"A"_s);
    }
    EXPECT_TRUE(Printers::current().defaultPrinter().isEmpty());
    EXPECT_EQ(Printers::current().open(u"A"_s, u"doc"_s, QPageLayout()), nullptr);
}

struct ErrnoCase {
    int code;
    const char16_t* text;
};

class SystemErrorText : public testing::TestWithParam<ErrnoCase> {};

TEST_P(SystemErrorText, SaysTheReasonInUkrainian) {
    EXPECT_EQ(SystemError::text(GetParam().code), QString::fromUtf16(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Cases, SystemErrorText,
                         testing::Values(ErrnoCase{ENOSPC,
                                                   u"на диску не залишилося вільного місця"},
                                         ErrnoCase{ENOENT, u"такої папки не існує"},
                                         ErrnoCase{EACCES, u"немає дозволу на запис"},
                                         ErrnoCase{EROFS, u"диск доступний лише для читання"}));

// A failure without words of our own keeps the system's text and its number.
TEST(SystemError, OtherFailuresKeepTheSystemsText) {
    const QString text = SystemError::text(EMLINK);
    EXPECT_TRUE(text.endsWith(u"(помилка системи %1)"_s.arg(EMLINK))) << text.toStdString();
    EXPECT_GT(text.size(), u" (помилка системи 31)"_s.size());
}

struct DateCase {
    const char16_t* text;
    QDate date; // invalid: not a date of the format
};

class DateFormatParse : public testing::TestWithParam<DateCase> {};

TEST_P(DateFormatParse, ReadsOnlyTheProgramsFormat) {
    EXPECT_EQ(DateFormat::parse(QString::fromUtf16(GetParam().text)), GetParam().date);
}

INSTANTIATE_TEST_SUITE_P(Cases, DateFormatParse,
                         testing::Values(DateCase{u"30.05.2012", QDate(2012, 5, 30)},
                                         DateCase{u"01.01.1990", QDate(1990, 1, 1)},
                                         DateCase{u"31.02.2012", QDate()},
                                         DateCase{u"2012-05-30", QDate()},
                                         DateCase{u"30/05/2012", QDate()}, DateCase{u"", QDate()}));

TEST(DateFormat, WritesDayMonthYearWithDotsThatReadBack) {
    EXPECT_EQ(DateFormat::format(QDate(2012, 2, 3)), u"03.02.2012"_s);
    EXPECT_EQ(DateFormat::format(QDate()), QString());
    for (const QDate date : {QDate(1900, 1, 1), QDate(1995, 9, 1), QDate(2012, 12, 31)})
        EXPECT_EQ(DateFormat::parse(DateFormat::format(date)), date);
}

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
        const FileViewer::TestOpener outer([&](const QString& target) {
            outerSaw << target;
            return true;
        });
        {
            const FileViewer::TestOpener inner([&](const QString& target) {
                innerSaw << target;
                return false; // no viewer could be started
            });
            EXPECT_FALSE(FileViewer::open(u"/tmp/Картка.pdf"_s));
        }
        EXPECT_TRUE(FileViewer::openUrl(u"http://ormis.example.org"_s));
    }
    EXPECT_EQ(innerSaw, QStringList{u"/tmp/Картка.pdf"_s});
    EXPECT_EQ(outerSaw, QStringList{u"http://ormis.example.org"_s});
    EXPECT_FALSE(FileViewer::openUrl(u"file:///tmp"_s));
}

TEST(WindowMetrics, MenuHeightIsMinusFifteenTimesTheMeasuredPixels) {
    EXPECT_EQ(WindowMetrics::menuHeight(), QString()); // nothing measures: a missing value
    WindowMetrics::setMenuBarMeasure([] { return 19; });
    EXPECT_EQ(WindowMetrics::menuHeight(), u"-285"_s);
    {
        WindowMetrics::TestMenuHeight missing(std::nullopt);
        EXPECT_EQ(WindowMetrics::menuHeight(), QString());
        WindowMetrics::TestMenuHeight text(u"abc"_s);
        EXPECT_EQ(WindowMetrics::menuHeight(), u"abc"_s);
    }
    EXPECT_EQ(WindowMetrics::menuHeight(), u"-285"_s);
    WindowMetrics::setMenuBarMeasure({});
}

TEST(VersionInfo, TheProgramCarriesTheBuildsVersion) {
    EXPECT_EQ(VersionInfo::fileVersion(), u"2.0.0.1"_s);
    EXPECT_EQ(VersionInfo::read().fixed, (std::array<int, 4>{2, 0, 0, 1}));
    {
        VersionInfo::TestResource unreadable(std::nullopt);
        EXPECT_THROW(VersionInfo::fileVersion(), std::runtime_error);
    }
    EXPECT_EQ(VersionInfo::fileVersion(), u"2.0.0.1"_s);
}

TEST(KeyboardLayout, FailsWithoutAnX11Display) {
    int argc = 1;
    char name[] = "platform_test";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv); // offscreen
    EXPECT_FALSE(KeyboardLayout::activate(u"00000422"_s));
}
