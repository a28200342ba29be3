#include "accessible_names.h"

#include <QAbstractItemView>
#include <QComboBox>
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
    // A list that opens as the focus comes (or by Alt+Down) takes the focus from its box:
    // it is heard by the box's name, not as a bare list.
    if (auto* box = qobject_cast<QComboBox*>(control))
        box->view()->setAccessibleName(spoken(shownText));
}

void describe(QWidget* control, const QString& shownText) {
    control->setAccessibleDescription(spoken(shownText));
}

} // namespace AccessibleNames
