#pragma once

#include <QString>

class QWidget;

// Types the keys into the widget one by one, as key presses; "\b" stands for Backspace.
void TypeKeys(QWidget* widget, const QString& keys);

// Types the text as a keyboard sends it: a capital letter comes after a press of Shift of its
// own (a key without text) and carries the Shift modifier. A name in braces is one key that
// types nothing, pressed and released: {Shift}, {Ctrl}, {Alt}, {AltGr}, {Meta}, {Super},
// {CapsLock}, {Group} (the keyboard-layout switch, which has no key code of Qt's), {DeadAcute},
// {F5}, {Home}.
void TypeAsAPerson(QWidget* widget, const QString& keys);
