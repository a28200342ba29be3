#include "app/command_line.h"
#include "app/program.h"
#include "app/program_identity.h"
#include "platform/clock.h"
#include "platform/display_platform.h"
#include "platform/printers.h"
#include "reports/ui/system_printers.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // Before the application object: help, version and wrong arguments need no display.
    const CommandLine commandLine(CommandLine::argumentsOf(argc, argv));
    if (commandLine.action() != CommandLine::Action::Run)
        return commandLine.report();
    // --date: the whole run (the campaign's end, the birth and conclusion dates) sees that day.
    const Clock::FixedToday today(commandLine.today());
    DisplayPlatform::applyPreferred();
    QApplication app(argc, argv);
    ProgramIdentity::install();
    SystemPrinters printers;
    const Printers::Scope printersInstalled(printers);
    return RunProgram();
}
