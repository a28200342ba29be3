#include "accessible_names.h"

#include <QLabel>

namespace AccessibleNames {

QString spoken(const QString& shownText) {
    return shownText.trimmed();
}

void nameFromLabel(QWidget* control, QLabel* label) {
    label->setBuddy(control);
    name(control, label->text());
}

void name(QWidget* control, const QString& shownText) {
    control->setAccessibleName(spoken(shownText));
}

void describe(QWidget* control, const QString& shownText) {
    control->setAccessibleDescription(spoken(shownText));
}

} // namespace AccessibleNames
