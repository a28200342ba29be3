/*
 * Turns an unmodified Enter or keypad Enter on a focused push or tool button into one click. A
 * filter on the whole application sees each key press first, clicks on a first press, and consumes
 * the key, repeats included.
 */
#include "button_enter_key.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

void ButtonEnterKey::install() {
    const QString name = u"ButtonEnterKey"_s;
    // A second call finds the filter by its name and adds none.
    if (qApp->findChild<ButtonEnterKey*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* filter = new ButtonEnterKey(qApp);
    filter->setObjectName(name);
    qApp->installEventFilter(filter);
}

bool ButtonEnterKey::isEnter(const QKeyEvent& event) {
    // Masking out the keypad flag lets keypad Enter count, while Shift or Ctrl with Enter passes
    // on untouched.
    return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
           (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool ButtonEnterKey::pressesOnEnter(const QObject* object) {
    return qobject_cast<const QPushButton*>(object) || qobject_cast<const QToolButton*>(object);
}

bool ButtonEnterKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !pressesOnEnter(watched))
        return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (!isEnter(key))
        return false;
    if (!key.isAutoRepeat())
        static_cast<QAbstractButton*>(watched)->click();
    return true;
}
