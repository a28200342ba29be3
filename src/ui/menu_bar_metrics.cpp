/*
 * Gets a one-row menu bar's height from a throwaway one-item bar and registers that measure with
 * the window metrics.
 */
#include "menu_bar_metrics.h"

#include "platform/window_metrics.h"

#include <QMenuBar>

using namespace Qt::StringLiterals;

int StyleMenuBarHeight() {
    QMenuBar bar;
    bar.addAction(u"Вихід"_s);
    return bar.sizeHint().height();
}

void InstallMenuBarMeasure() {
    WindowMetrics::setMenuBarMeasure(&StyleMenuBarHeight);
}
