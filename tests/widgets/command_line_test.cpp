/*
 * Checks CommandLine, which turns the argument list into one action (run, show help, show version
 * or refuse), an optional fixed day, the text to print and an exit code. commandLine() builds that
 * list from a program path and the space-separated words of each test row. Table rows cover the
 * spellings of each option, help taking precedence over a date, and the refusals. A refusal prints
 * the program name, a Ukrainian statement of the problem, an empty line and the usage, and exits
 * with 2. argumentsOf is checked to read raw argv bytes as UTF-8.
 */
#include "app/command_line.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// Registers the enum so it can be a QTest data column.
Q_DECLARE_METATYPE(CommandLine::Action)

// The command line as the program reads it before its application object exists: what it
// does, the day it fixes, what it prints and its exit code.
class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void arguments_data();
    void arguments();
    void refusalNamesTheProblemInUkrainian_data();
    void refusalNamesTheProblemInUkrainian();
    void argumentsAreReadAsUtf8();
};

namespace {
const QString program = u"/usr/bin/ormis-registration"_s;

// An empty string gives only the program path. Words are split on single spaces, so a test
// argument can hold a line break but never a space.
QStringList commandLine(const QString& arguments) {
    QStringList list{program};
    if (!arguments.isEmpty())
        list << arguments.split(u' ');
    return list;
}
} // namespace

void CommandLineTest::arguments_data() {
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<CommandLine::Action>("action");
    QTest::addColumn<QDate>("today");
    using A = CommandLine::Action;
    // A null QDate means no day is fixed and the real clock is used.
    QTest::newRow("none: the real clock") << QString() << A::Run << QDate();
    QTest::newRow("--date") << u"--date 15.02.2012"_s << A::Run << QDate(2012, 2, 15);
    QTest::newRow("--date=") << u"--date=31.05.2012"_s << A::Run << QDate(2012, 5, 31);
    // A single dash is accepted before the long option name.
    QTest::newRow("-date") << u"-date 01.01.2012"_s << A::Run << QDate(2012, 1, 1);
    QTest::newRow("--help") << u"--help"_s << A::ShowHelp << QDate();
    QTest::newRow("-h") << u"-h"_s << A::ShowHelp << QDate();
    // Help wins even over a valid date, and then no day is fixed.
    QTest::newRow("help wins over a date")
        << u"--date 15.02.2012 --help"_s << A::ShowHelp << QDate();
    QTest::newRow("--version") << u"--version"_s << A::ShowVersion << QDate();
    QTest::newRow("-v") << u"-v"_s << A::ShowVersion << QDate();
    QTest::newRow("unknown option") << u"--frobnicate"_s << A::Refuse << QDate();
    // Toolkit options are refused, because the line is read before any application object could
    // take them.
    QTest::newRow("a toolkit option") << u"-platform offscreen"_s << A::Refuse << QDate();
    // The 30th of February does not exist, so it is refused.
    QTest::newRow("a date that does not exist") << u"--date 30.02.2012"_s << A::Refuse << QDate();
    QTest::newRow("a date in another format") << u"--date 2012-02-15"_s << A::Refuse << QDate();
    QTest::newRow("a good date and a stray word")
        << u"--date 15.02.2012 now"_s << A::Refuse << QDate();
}

void CommandLineTest::arguments() {
    QFETCH(QString, arguments);
    QFETCH(CommandLine::Action, action);
    QFETCH(QDate, today);
    const CommandLine line(commandLine(arguments));
    QCOMPARE(line.action(), action);
    QCOMPARE(line.today(), today);
    // Help prints exactly this text, and every refusal ends with it.
    const QString usage = CommandLine::usage(u"ormis-registration"_s);
    switch (action) {
    case CommandLine::Action::Run:
        QVERIFY(line.output().isEmpty());
        QCOMPARE(line.exitCode(), 0);
        break;
    case CommandLine::Action::ShowHelp:
        QCOMPARE(line.output(), usage);
        QVERIFY(usage.startsWith(u"Використання: ormis-registration [параметри]\n"_s));
        for (const QString& option :
             {u"\n  -h, --help  "_s, u"\n  -v, --version  "_s, u"\n  --date <ДД.ММ.РРРР>  "_s})
            QVERIFY2(usage.contains(option), qPrintable(usage));
        QCOMPARE(line.exitCode(), 0);
        break;
    case CommandLine::Action::ShowVersion:
        QCOMPARE(line.output(), u"ormis-registration 2.0.0.1\n"_s);
        QCOMPARE(line.exitCode(), 0);
        break;
    case CommandLine::Action::Refuse:
        QVERIFY2(line.output().startsWith(u"ormis-registration: "_s), qPrintable(line.output()));
        // The problem and the usage are separated by exactly one empty line.
        QVERIFY(line.output().endsWith(u"\n\n"_s + usage));
        QCOMPARE(line.exitCode(), 2);
        break;
    }
}

void CommandLineTest::refusalNamesTheProblemInUkrainian_data() {
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QString>("problem");
    QTest::newRow("unknown option") << u"--frobnicate"_s << u"невідомий параметр «frobnicate»"_s;
    // Several unknown options share one message with the plural wording and the names joined by ",
    // ".
    QTest::newRow("two unknown options") << u"--one --two"_s << u"невідомі параметри: one, two"_s;
    QTest::newRow("no value") << u"--date"_s << u"бракує значення після «--date»"_s;
    QTest::newRow("value for a switch") << u"--help=yes"_s << u"зайве значення після «--help»"_s;
    QTest::newRow("stray word") << u"demo"_s << u"зайвий аргумент «demo»"_s;
    QTest::newRow("impossible date")
        << u"--date 31.02.2012"_s
        << u"неправильна дата «31.02.2012»: потрібен день у вигляді ДД.ММ.РРРР"_s;
    // Regression: an option with a line break was refused in the parser's English.
    QTest::newRow("unknown option with a line break")
        << u"--he\nlp"_s << u"невідомий параметр «he\nlp»"_s;
    // The line break stays inside the name in the joined list too.
    QTest::newRow("unknown options with a line break")
        << u"--he\nlp --x"_s << u"невідомі параметри: he\nlp, x"_s;
}

void CommandLineTest::refusalNamesTheProblemInUkrainian() {
    QFETCH(QString, arguments);
    QFETCH(QString, problem);
    const CommandLine line(commandLine(arguments));
    QCOMPARE(line.action(), CommandLine::Action::Refuse);
    // The problem is followed by an empty line and the usage.
    QCOMPARE(line.output().section(u"\n\n"_s, 0, 0), u"ormis-registration: "_s + problem);
}

void CommandLineTest::argumentsAreReadAsUtf8() {
    QByteArray name("ormis-registration");
    QByteArray option("--дата");
    // The byte arrays own the buffers argv points into, so they must outlive the argumentsOf call.
    char* argv[] = {name.data(), option.data()};
    const QStringList arguments = CommandLine::argumentsOf(2, argv);
    QCOMPARE(arguments, (QStringList{u"ormis-registration"_s, u"--дата"_s}));
    // Only the first line is checked; the line after the problem is empty.
    QCOMPARE(CommandLine(arguments).output().section(u'\n', 0, 0),
             u"ormis-registration: невідомий параметр «дата»"_s);
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
