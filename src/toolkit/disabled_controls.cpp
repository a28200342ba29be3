/*
 * Disables the given controls for this object's lifetime. The destructor re-enables those still
 * alive and returns the focus recorded at construction, which is read before disabling moves it.
 */
#include "disabled_controls.h"

#include <QApplication>

DisabledControls::DisabledControls(std::initializer_list<QWidget*> controls)
    : fFocus(QApplication::focusWidget()) {
    for (QWidget* control : controls) {
        fControls.append(control);
        control->setEnabled(false);
    }
}

DisabledControls::~DisabledControls() {
    for (const QPointer<QWidget>& control : fControls)
        if (control)
            control->setEnabled(true);
    if (fFocus && fFocus->isEnabled() && fFocus->isVisible() && !fFocus->hasFocus())
        fFocus->setFocus(Qt::OtherFocusReason);
}
