#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

// What a person does at the test's own display, through the X server (xdotool): keys arrive as
// a keyboard sends them, a modifier's own press and the layout switch included.
namespace X11Keys {

// Presses and releases the keys, by their X names ("Tab", "shift+Tab", "Return"); false when
// xdotool failed.
bool press(const QStringList& names);
// Types the text as a person types it, capitals after their own Shift press.
bool type(const QString& text);
// Moves the pointer to the point of the screen and clicks the left button there, count times
// in a row (2: a double click).
bool click(const QPoint& at, int count = 1);

// With ORMIS_SNAPSHOTS naming a folder, what the screen shows in the area is saved there as
// <name>.png for a person to look at; nothing otherwise.
void snapshot(const QRect& area, const QString& name);

} // namespace X11Keys
