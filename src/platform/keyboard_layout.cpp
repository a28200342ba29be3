/*
 * Switches the X keyboard through the Xkb extension to the first group whose name starts with the
 * prefix mapped from a layout id. activate remembers the group that was active before a switch
 * when none is remembered yet, and then connects restore to the application's quit. restore locks
 * the remembered group back and forgets it. Any failing step makes activate return false.
 */
#include "keyboard_layout.h"

#include "x11_display.h"

#include <QCoreApplication>
#include <X11/XKBlib.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Empty until a switch succeeds with a readable group; later switches keep the group remembered
// first.
std::optional<int> groupBeforeSwitch;

int currentGroup(Display* display) {
    XkbStateRec state{};
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success)
        return -1;
    return state.group;
}

// Index of the first group whose name starts with the prefix, -1 when none.
int findGroup(Display* display, const QString& prefix) {
    XkbDescPtr keyboard = XkbAllocKeyboard();
    if (!keyboard)
        return -1;
    int found = -1;
    if (XkbGetNames(display, XkbGroupNamesMask, keyboard) == Success && keyboard->names) {
        for (int group = 0; group < XkbNumKbdGroups && found < 0; ++group) {
            const Atom atom = keyboard->names->groups[group];
            if (atom == None)
                continue;
            char* name = XGetAtomName(display, atom);
            if (name && QString::fromUtf8(name).startsWith(prefix))
                found = group;
            if (name)
                XFree(name);
        }
    }
    // Frees the whole description, names included, on every path after the allocation.
    XkbFreeKeyboard(keyboard, 0, True);
    return found;
}

} // namespace

QString KeyboardLayout::groupNamePrefix(const QString& layoutId) {
    // Only this layout id has a group-name prefix; any other id makes activate return false.
    return layoutId == u"00000422"_s ? u"Ukrainian"_s : QString();
}

bool KeyboardLayout::activate(const QString& layoutId) {
    const QString prefix = groupNamePrefix(layoutId);
    Display* display = x11Display();
    if (prefix.isEmpty() || !display)
        return false;
    const int group = findGroup(display, prefix);
    if (group < 0)
        return false;
    const int before = currentGroup(display);
    if (!XkbLockGroup(display, XkbUseCoreKbd, unsigned(group)))
        return false;
    XSync(display, False);
    // A switch records the previous group only when none is recorded yet and it could be read;
    // only then is restore connected to the quit signal.
    if (!groupBeforeSwitch && before >= 0) {
        groupBeforeSwitch = before;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         &KeyboardLayout::restore);
    }
    // Lets Qt handle pending events before activate returns.
    QCoreApplication::processEvents();
    return true;
}

void KeyboardLayout::restore() {
    if (!groupBeforeSwitch)
        return;
    if (Display* display = x11Display()) {
        XkbLockGroup(display, XkbUseCoreKbd, unsigned(*groupBeforeSwitch));
        XSync(display, False);
    }
    groupBeforeSwitch.reset();
}
