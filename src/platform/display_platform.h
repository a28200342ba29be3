#pragma once

#include <QProcessEnvironment>
#include <QString>

// Which of Qt's platforms the program asks for. The wait window draws through X11 from a
// thread of its own, and only an X11 window can be placed where it must stand; a Wayland
// client cannot place a window of its own. So where an X server is there (an X11 session, or a
// Wayland desktop's X server for older programs: DISPLAY is set) and the user has not chosen a
// platform (QT_QPA_PLATFORM), the program asks for X11 ("xcb"). Otherwise (the user's choice,
// or a Wayland desktop without an X server) it asks for nothing and Qt chooses.
namespace DisplayPlatform {

// "xcb" or the empty text (no preference), from the environment given.
QString preferred(const QProcessEnvironment& environment);

// Sets QT_QPA_PLATFORM to the preferred platform, if any, for the application object to read;
// call before it is created.
void applyPreferred();

} // namespace DisplayPlatform
