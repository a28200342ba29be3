/*
 * menuHeight answers the test value while a TestMenuHeight lives, otherwise the installed
 * measure's pixel height times -15 as text, or empty without a measure.
 */
#include "window_metrics.h"

namespace {

std::function<int()> menuBarMeasure;
bool testActive = false;
std::optional<QString> testValue;

} // namespace

QString WindowMetrics::menuHeight() {
    if (testActive)
        return testValue.value_or(QString());
    if (!menuBarMeasure)
        return {};
    // Example: a 20-pixel bar gives "-300".
    return QString::number(-15 * menuBarMeasure());
}

void WindowMetrics::setMenuBarMeasure(std::function<int()> measure) {
    menuBarMeasure = std::move(measure);
}

WindowMetrics::TestMenuHeight::TestMenuHeight(std::optional<QString> value) {
    testActive = true;
    testValue = std::move(value);
}

WindowMetrics::TestMenuHeight::~TestMenuHeight() {
    testActive = false;
    testValue.reset();
}
