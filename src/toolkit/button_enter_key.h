#pragma once

#include <QObject>

class QKeyEvent;

// Enter presses the focused button: Enter and the keypad's Enter click a focused push button
// or tool button once, whatever its default-button settings (a tool button has none), as the
// space bar does. A held key presses once; the key goes no further. Check boxes and radio
// buttons are left to their windows, and editors keep their own Enter (moving on like Tab).
//
// Install once for the application, before its first window; the application owns the filter.
class ButtonEnterKey : public QObject {
    Q_OBJECT
public:
    static void install();

    // Enter or the keypad's Enter, without a modifier.
    static bool isEnter(const QKeyEvent& event);
    // A button that Enter presses.
    static bool pressesOnEnter(const QObject* object);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
