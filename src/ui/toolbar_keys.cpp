#include "toolbar_keys.h"

#include <QToolBar>
#include <QToolButton>

void ReachToolBarByTab(QToolBar* toolbar) {
    // A toolbar makes its buttons without focus, as if a menu bar held them.
    for (QToolButton* button : toolbar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        if (button->defaultAction())
            button->setFocusPolicy(Qt::TabFocus);
    }
}
