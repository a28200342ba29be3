/*
 * Base page: the constructor names the page, keeps its step number in a dynamic property that
 * StepPageTag reads back, fills the background with pageColor, and adds itself to the stacked
 * widget.
 */
#include "step_page.h"

#include <QStackedWidget>

namespace {
const char* const stepProperty = "StepPageTag";
} // namespace

StepPage::StepPage(int step, const QString& name, QStackedWidget* pcSteps) : QWidget(pcSteps) {
    setObjectName(name);
    setProperty(stepProperty, step);
    // Without auto-fill the palette's Window colour would not be painted behind the page.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, pageColor());
    setPalette(palette);
    pcSteps->addWidget(this);
}

int StepPage::StepPageTag(const QWidget* page) {
    return page ? page->property(stepProperty).toInt() : 0;
}

void StepPage::createPage(QPushButton* forward) {
    btnForward = forward;
}

bool StepPage::canFocus(const QWidget* widget) {
    return widget && widget->isVisible() && widget->isEnabled();
}

void StepPage::focusFirst(std::initializer_list<QWidget*> candidates) {
    for (QWidget* widget : candidates) {
        if (canFocus(widget)) {
            widget->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}
