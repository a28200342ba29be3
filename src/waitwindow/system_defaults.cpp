/*
 * Keeps one process-wide copy of the screen geometry, device-pixel ratio, display name and default
 * fonts, filled by Capture on the interface thread and read under a mutex from any thread. Until
 * Capture runs, the getters return a 1024×768 screen and work area, ratio 1 and an empty display
 * name.
 */
#include "system_defaults.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <mutex>

namespace {

struct Captured {
    std::mutex mutex;
    SystemDefaults::Display display;
    QRect screen{0, 0, 1024, 768};
    QRect workArea{0, 0, 1024, 768};
    QFont fonts[dTimeFont + 1];
};

Captured& captured() {
    // A function-local static, so it is built on first use with thread-safe initialisation.
    static Captured values;
    return values;
}

bool onInterfaceThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    // False without an application or with a core-only one, so such a process keeps the defaults.
    return qobject_cast<const QGuiApplication*>(app) && QThread::currentThread() == app->thread();
}

} // namespace

void SystemDefaults::Capture() {
    if (!onInterfaceThread())
        return;
    Captured& d = captured();
    std::lock_guard lock(d.mutex);
    d.display.x11 = QGuiApplication::platformName() == QStringLiteral("xcb");
    d.display.name = qgetenv("DISPLAY");
    // Without a primary screen, the geometry and ratio keep their earlier values.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        d.screen = screen->geometry();
        d.workArea = screen->availableGeometry();
        d.display.ratio = screen->devicePixelRatio();
    }
    const QFont general = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    QFont caption = general;
    caption.setBold(true);
    d.fonts[dCaptionFont] = caption;
    d.fonts[dSmCaptionFont] = general;
    d.fonts[dMenuFont] = general;
    d.fonts[dStatusFont] = general;
    d.fonts[dMessageFont] = general;
    // The fixed countdown font: 8 pixels, normal weight, a plain fixed-pitch face.
    QFont time(QStringLiteral("Small Fonts"));
    // The style hint lets a fixed-pitch face stand in when the named family is absent.
    time.setStyleHint(QFont::TypeWriter, QFont::PreferQuality);
    time.setPixelSize(8);
    time.setWeight(QFont::Normal);
    d.fonts[dTimeFont] = time;
}

QFont SystemDefaults::Font(TDefaultFont font) {
    Captured& d = captured();
    std::lock_guard lock(d.mutex);
    // The font value indexes the array directly, so it must lie between 0 and dTimeFont.
    return d.fonts[font];
}

QRect SystemDefaults::Screen() {
    Captured& d = captured();
    std::lock_guard lock(d.mutex);
    return d.screen;
}

QRect SystemDefaults::WorkArea() {
    Captured& d = captured();
    std::lock_guard lock(d.mutex);
    return d.workArea;
}

SystemDefaults::Display SystemDefaults::CurrentDisplay() {
    Captured& d = captured();
    std::lock_guard lock(d.mutex);
    return d.display;
}
