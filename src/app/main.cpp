#include "app/waitwindow/wait_window_notice.h"
#include "data/data_error.h"
#include "data/tdm.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    TDM dm;
    // Declared after the application object: its window thread ends before the application.
    WaitWindowNotice waitNotice;
    dm.setWaitNotice(&waitNotice);
    try {
        dm.loadSchools();
        dm.loadTerritories();
        dm.loadOtherCatalogues();
    } catch (const DataError& error) {
        QTextStream(stderr) << error.message() << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << QStringLiteral("Каталоги завантажено: %1 територіальних одиниць, %2 "
                                          "навчальних закладів, %3 регіонів.")
                               .arg(dm.mdKOATUU->storedRowCount())
                               .arg(dm.mdSchools->storedRowCount())
                               .arg(dm.mdRegions->storedRowCount())
                        << Qt::endl;
    return 0;
}
