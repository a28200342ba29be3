#include "app/command_line.h"
#include "app/program_identity.h"
#include "app/startup.h"
#include "data/tdm.h"
#include "platform/clock.h"
#include "reports/ui/report_preview_service.h"
#include "reports/ui/system_printers.h"
#include "ui/hint_style.h"
#include "ui/interface_fonts.h"
#include "ui/menu_bar_metrics.h"
#include "waitwindow/wait_window_notice.h"
#include "wizard/frm_main.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // Before the application object: help, version and wrong arguments need no display.
    const CommandLine commandLine(CommandLine::argumentsOf(argc, argv));
    if (commandLine.action() != CommandLine::Action::Run)
        return commandLine.report();
    // --date: the whole run (the campaign's end, the birth and conclusion dates) sees that day.
    const Clock::FixedToday today(commandLine.today());
    QApplication app(argc, argv);
    ProgramIdentity::install();
    HintStyle::install();
    RegisterInterfaceFonts();
    SystemPrinters printers;
    const Printers::Scope printersInstalled(printers);
    InstallMenuBarMeasure();
    TDM dm;
    // Declared after the application object: its window thread ends before the application.
    WaitWindowNotice waitNotice;
    dm.setWaitNotice(&waitNotice);
    ReportPreviewService reports;
    dm.setReportService(&reports);
    if (!RunStartUp())
        return 0;
    TfrmMain frmMain;
    frmMain.show();
    return app.exec();
}
