#pragma once

#include <QString>

class QWidget;

// Types the keys into the widget one by one, as key presses; "\b" stands for Backspace.
void TypeKeys(QWidget* widget, const QString& keys);
