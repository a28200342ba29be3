#include "program.h"

#include "app/startup.h"
#include "data/scope_exit.h"
#include "data/tdm.h"
#include "reports/ui/report_preview_service.h"
#include "toolkit/button_enter_key.h"
#include "ui/hint_style.h"
#include "ui/interface_fonts.h"
#include "ui/menu_bar_metrics.h"
#include "waitwindow/wait_window_notice.h"
#include "wizard/frm_main.h"

#include <QApplication>
#include <QPixmapCache>

int RunProgram() {
    // The pictures Qt cached for this run's windows and icons are keyed by objects that end
    // with the run: no later run can ask for them, so they go with it rather than filling the
    // cache of a process that runs the program again (tests, benchmarks).
    const ScopeExit clearPictures([] { QPixmapCache::clear(); });
    HintStyle::install();
    ButtonEnterKey::install();
    RegisterInterfaceFonts();
    InstallMenuBarMeasure();
    TDM dm;
    WaitWindowNotice waitNotice; // its window thread ends with the run, before the application
    dm.setWaitNotice(&waitNotice);
    ReportPreviewService reports;
    dm.setReportService(&reports);
    if (!RunStartUp())
        return 0;
    TfrmMain frmMain;
    frmMain.show();
    return QApplication::exec();
}
