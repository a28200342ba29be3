#pragma once

#include <QString>

// How the desktop knows the program: the desktop entry its windows belong to (a window's
// class names it, so that a menu or task bar shows the entry's name and icon for it) and the
// icon every window shows, the same picture as the installed icon.
namespace ProgramIdentity {

// The desktop entry's name without ".desktop"; also the program's AppStream id and icon name.
QString desktopFileName();
// Sets the application's name and desktop entry and the windows' icon. Needs the application
// object.
void install();

} // namespace ProgramIdentity
