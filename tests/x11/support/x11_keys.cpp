/*
 * Drives the display through the xdotool command. Each call runs it to completion with
 * QProcess::execute, and a zero exit code counts as success.
 */
#include "x11_keys.h"

#include "x11_screen_grab.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace {

bool xdotool(const QString& command, const QStringList& arguments) {
    // Every key or type command gets a 40 ms delay between keystrokes.
    return QProcess::execute(u"xdotool"_s,
                             QStringList{command, u"--delay"_s, u"40"_s} + arguments) == 0;
}

} // namespace

bool X11Keys::press(const QStringList& names) {
    return xdotool(u"key"_s, names);
}

bool X11Keys::type(const QString& text) {
    return xdotool(u"type"_s, {text});
}

bool X11Keys::click(const QPoint& at, int count) {
    // Moving and clicking happen in one xdotool run; button 1 is the left button, and --repeat
    // gives the count of clicks.
    return QProcess::execute(u"xdotool"_s,
                             {u"mousemove"_s, QString::number(at.x()), QString::number(at.y()),
                              u"click"_s, u"--repeat"_s, QString::number(count), u"1"_s}) == 0;
}

void X11Keys::snapshot(const QRect& area, const QString& name) {
    const QString folder = qEnvironmentVariable("ORMIS_SNAPSHOTS");
    if (folder.isEmpty())
        return;
    // Pending events of this process are handled before the grab, so its own queued work is done
    // first.
    QCoreApplication::processEvents();
    QDir().mkpath(folder);
    X11ScreenGrab::grab(area).save(QDir(folder).filePath(name + u".png"_s));
}
