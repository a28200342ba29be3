/*
 * Turns the program's arguments into one action (run, show help, show version or refuse), the text
 * to print and an optional day to treat as today. The constructor registers the options from one
 * shared table and parses them with Qt's parser. It stops at the first decision: a parse error or
 * a stray argument refuses, then help wins over version, then a bad date refuses. A refusal's
 * output holds the program name, a Ukrainian problem and the usage. report writes that output and
 * returns the exit code.
 */
#include "command_line.h"

#include "platform/version_info.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

struct OptionText {
    QStringList names;
    QString valueName; // empty: a switch
    QString description;
};

const QString helpName = u"help"_s;
const QString versionName = u"version"_s;
const QString dateName = u"date"_s;
const QString dateFormat = u"dd.MM.yyyy"_s;

// One table feeds both the parser's options and the usage text, so what is accepted and what is
// listed stay the same.
const QList<OptionText>& optionTexts() {
    static const QList<OptionText> texts = {
        {{u"h"_s, helpName}, {}, u"Показати цю довідку і завершити роботу."_s},
        {{u"v"_s, versionName}, {}, u"Показати версію програми і завершити роботу."_s},
        {{dateName},
         u"ДД.ММ.РРРР"_s,
         u"Запустити програму так, ніби сьогодні вказаний день (для демонстрацій і перевірок)."_s},
    };
    return texts;
}

// The parser is used before any application object exists, so nothing can translate its
// messages; they are given in Ukrainian here. An unknown message is shown as it is.
QString ukrainianParserError(const QString& error) {
    struct Message {
        QString english;
        QString ukrainian;
    };
    static const QList<Message> messages = {
        {u"Unknown option '%1'."_s, u"невідомий параметр «%1»"_s},
        {u"Unknown options: %1."_s, u"невідомі параметри: %1"_s},
        {u"Missing value after '%1'."_s, u"бракує значення після «%1»"_s},
        {u"Unexpected value after '%1'."_s, u"зайве значення після «%1»"_s},
    };
    // Each English template is escaped, its %1 becomes a capture, and the pattern must match the
    // whole error. For example, "Unknown option 'x'." becomes "невідомий параметр «x»". The first
    // match wins.
    for (const Message& message : messages) {
        const QString pattern = QRegularExpression::escape(message.english)
                                    .replace(QRegularExpression::escape(u"%1"_s), u"(.*)"_s);
        // An argument may hold a line break, which "." must match too.
        const QRegularExpressionMatch match =
            QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                               QRegularExpression::DotMatchesEverythingOption)
                .match(error);
        if (match.hasMatch())
            return message.ukrainian.arg(match.captured(1));
    }
    return error;
}

// Gives, for example, "-h, --help" or "--date <ДД.ММ.РРРР>": one-letter names take one dash,
// longer ones take two.
QString optionNames(const OptionText& option) {
    QStringList names;
    for (const QString& name : option.names)
        names << (name.size() == 1 ? u"-"_s : u"--"_s) + name;
    QString text = names.join(u", "_s);
    if (!option.valueName.isEmpty())
        text += u" <"_s + option.valueName + u'>';
    return text;
}

QString programNameOf(const QStringList& arguments) {
    // With no arguments, or a first argument with no file-name part, the fixed name is used
    // instead.
    const QString name = QFileInfo(arguments.value(0)).fileName();
    return name.isEmpty() ? u"ormis-registration"_s : name;
}

} // namespace

CommandLine::CommandLine(const QStringList& arguments) {
    const QString programName = programNameOf(arguments);
    QCommandLineParser parser;
    // "-platform" is one unknown word, not seven unknown letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OptionText& text : optionTexts()) {
        QCommandLineOption option(text.names, text.description);
        option.setValueName(text.valueName);
        parser.addOption(option);
    }
    // The parser treats the first entry as the program itself, so an empty list is given the
    // program name to fill that place.
    if (!parser.parse(arguments.isEmpty() ? QStringList{programName} : arguments)) {
        refuse(programName, ukrainianParserError(parser.errorText()));
        return;
    }
    if (!parser.positionalArguments().isEmpty()) {
        refuse(programName, u"зайвий аргумент «%1»"_s.arg(parser.positionalArguments().first()));
        return;
    }
    // These are checked in this order, so -h with -v shows help, and either one skips the --date
    // check.
    if (parser.isSet(helpName)) {
        fAction = Action::ShowHelp;
        fOutput = usage(programName);
        return;
    }
    if (parser.isSet(versionName)) {
        fAction = Action::ShowVersion;
        fOutput = programName + u' ' + VersionInfo::fileVersion() + u'\n';
        return;
    }
    if (parser.isSet(dateName)) {
        const QString value = parser.value(dateName);
        fToday = QDate::fromString(value, dateFormat);
        // A value such as 31.02.2020 gives an invalid day and is refused; refuse also clears
        // fToday.
        if (!fToday.isValid())
            refuse(programName,
                   u"неправильна дата «%1»: потрібен день у вигляді ДД.ММ.РРРР"_s.arg(value));
    }
}

QStringList CommandLine::argumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromUtf8(argv[i]);
    return arguments;
}

void CommandLine::refuse(const QString& programName, const QString& problem) {
    fAction = Action::Refuse;
    fToday = QDate();
    // A blank line separates the problem from the usage that follows it.
    fOutput = programName + u": "_s + problem + u"\n\n"_s + usage(programName);
}

int CommandLine::report() const {
    // Only refusals go to standard error.
    std::FILE* stream = fAction == Action::Refuse ? stderr : stdout;
    std::fputs(fOutput.toUtf8().constData(), stream);
    std::fflush(stream);
    return exitCode();
}

QString CommandLine::usage(const QString& programName) {
    qsizetype width = 0;
    // Descriptions start in one column: each option's names are padded to the longest names plus
    // two spaces.
    for (const OptionText& option : optionTexts())
        width = qMax(width, optionNames(option).size());
    QString text = u"Використання: %1 [параметри]\n"
                   u"Заповнення і друк заяви-реєстраційної картки ОРМІС 2012 та документів до "
                   u"неї.\n\nПараметри:\n"_s.arg(programName);
    for (const OptionText& option : optionTexts())
        text += u"  "_s + optionNames(option).leftJustified(width + 2) + option.description + u'\n';
    return text;
}
