/*
 * Null without a QGuiApplication or an X11 native interface; otherwise that interface's display.
 */
#include "x11_display.h"

#include <QGuiApplication>
#include <X11/Xlib.h>

_XDisplay* x11Display() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}
