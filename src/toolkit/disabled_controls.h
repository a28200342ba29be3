#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <initializer_list>

// Disables controls while a handler works and enables them again when it ends, on every way
// out. The control that had the keyboard focus gets it back (disabling it moved the focus
// away). Never throws.
class DisabledControls {
public:
    explicit DisabledControls(std::initializer_list<QWidget*> controls);
    ~DisabledControls();
    DisabledControls(const DisabledControls&) = delete;
    DisabledControls& operator=(const DisabledControls&) = delete;

private:
    QList<QPointer<QWidget>> fControls;
    QPointer<QWidget> fFocus;
};
