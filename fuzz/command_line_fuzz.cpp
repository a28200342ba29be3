// Any arguments on the command line (the input's bytes split at zero bytes, the program's path
// first): the program runs, shows its help or version, or refuses with one of its Ukrainian
// messages followed by the usage, never a crash and never the parser's English.
#include "app/command_line.h"

#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void broken(const char* rule, const QStringList& arguments, const QString& output) {
    std::fprintf(stderr, "command line rule broken: %s\n  arguments: \"%s\"\n  output: %s\n", rule,
                 arguments.join(u"\" \"").toUtf8().constData(), output.toUtf8().constData());
    std::abort();
}

QStringList argumentsOf(const uint8_t* data, size_t size) {
    QStringList arguments;
    for (const QByteArray& part :
         QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\0'))
        arguments << QString::fromUtf8(part);
    return arguments;
}

// A refusal says what is wrong in one of the program's own sentences.
bool ukrainianProblem(const QString& problem) {
    static const QStringList starts = {
        QStringLiteral("невідомий параметр «"),    QStringLiteral("невідомі параметри: "),
        QStringLiteral("бракує значення після «"), QStringLiteral("зайве значення після «"),
        QStringLiteral("зайвий аргумент «"),       QStringLiteral("неправильна дата «")};
    for (const QString& start : starts)
        if (problem.startsWith(start))
            return true;
    return false;
}

void checkRefusal(const CommandLine& line, const QStringList& arguments) {
    const QString name = QFileInfo(arguments.value(0)).fileName();
    const QString program = name.isEmpty() ? QStringLiteral("ormis-registration") : name;
    const QString prefix = program + QStringLiteral(": ");
    if (!line.output().startsWith(prefix) || !line.output().endsWith(CommandLine::usage(program)))
        broken("a refusal names the program and ends with the usage", arguments, line.output());
    if (!ukrainianProblem(line.output().mid(prefix.size())))
        broken("a refusal says what is wrong in Ukrainian", arguments, line.output());
    if (line.exitCode() != CommandLine::UsageErrorCode || line.today().isValid())
        broken("a refusal ends with the usage error and no day", arguments, line.output());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList arguments = argumentsOf(data, size);
    const CommandLine line(arguments);
    switch (line.action()) {
    case CommandLine::Action::Refuse:
        checkRefusal(line, arguments);
        break;
    case CommandLine::Action::Run:
        if (!line.output().isEmpty() || line.exitCode() != 0)
            broken("a run prints nothing", arguments, line.output());
        break;
    case CommandLine::Action::ShowHelp:
    case CommandLine::Action::ShowVersion:
        if (line.output().isEmpty() || line.exitCode() != 0)
            broken("help and version print their text and end well", arguments, line.output());
        break;
    }
    return 0;
}
