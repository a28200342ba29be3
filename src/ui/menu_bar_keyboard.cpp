#include "menu_bar_keyboard.h"

#include "keyboard_menu_bar.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QWindow>

MenuBarKeyboard::MenuBarKeyboard(QWidget* window, const QList<KeyboardMenuBar*>& bars)
    : QObject(window), fWindow(window) {
    for (KeyboardMenuBar* bar : bars)
        fBars << bar;
    // Keys are taken where they reach the window, before the control with the focus sees
    // them; the drop-downs are windows of their own.
    qApp->installEventFilter(this);
    for (const Item& item : items()) {
        if (QMenu* menu = item.action->menu())
            connect(menu, &QMenu::triggered, this, &MenuBarKeyboard::leave);
    }
}

MenuBarKeyboard::~MenuBarKeyboard() {
    qApp->removeEventFilter(this);
}

QList<MenuBarKeyboard::Item> MenuBarKeyboard::items() const {
    QList<Item> list;
    for (KeyboardMenuBar* bar : fBars) {
        if (!bar)
            continue;
        for (QAction* action : bar->actions()) {
            if (action->isVisible() && !action->isSeparator())
                list << Item{bar, action};
        }
    }
    return list;
}

QAction* MenuBarKeyboard::currentAction() const {
    const QList<Item> list = items();
    return fCurrent >= 0 && fCurrent < list.size() ? list.at(fCurrent).action : nullptr;
}

void MenuBarKeyboard::enter() {
    if (fCurrent >= 0 || items().isEmpty())
        return;
    fReturnFocus = fWindow->focusWidget();
    markItem(0);
}

void MenuBarKeyboard::leave() {
    if (fCurrent < 0)
        return;
    fCurrent = -1;
    QWidget* focus = fWindow->focusWidget();
    bool barFocused = false;
    for (KeyboardMenuBar* bar : fBars) {
        if (bar) {
            bar->setMarkedAction(nullptr);
            barFocused = barFocused || focus == bar;
        }
    }
    if (!barFocused)
        return;
    if (fReturnFocus && fReturnFocus->isVisible() && fReturnFocus->isEnabled())
        fReturnFocus->setFocus(Qt::MenuBarFocusReason);
    else
        focus->clearFocus();
}

void MenuBarKeyboard::markItem(int index) {
    const QList<Item> list = items();
    fCurrent = index;
    for (KeyboardMenuBar* bar : fBars) {
        if (bar)
            bar->setMarkedAction(bar == list.at(index).bar ? list.at(index).action : nullptr);
    }
    const Item& item = list.at(index);
    item.bar->setFocus(Qt::MenuBarFocusReason);
    // A screen reader speaks the marked item, as it speaks an item under the mouse.
    QAccessibleEvent focus(item.bar, QAccessible::Focus);
    focus.setChild(int(item.bar->actions().indexOf(item.action)));
    QAccessible::updateAccessibility(&focus);
}

void MenuBarKeyboard::step(int direction) {
    const qsizetype count = items().size();
    markItem(int((fCurrent + direction + count) % count));
}

void MenuBarKeyboard::openOrRun() {
    const Item item = items().at(fCurrent);
    if (!item.action->isEnabled())
        return;
    if (item.action->menu()) {
        openMenu(item);
        return;
    }
    // The command runs from the control the keyboard came from, as a dialog it opens
    // gives the focus back to the window's focused control.
    leave();
    item.action->trigger();
}

void MenuBarKeyboard::openMenu(const Item& item) {
    QMenu* menu = item.action->menu();
    const QRect place(item.bar->mapToGlobal(item.bar->actionGeometry(item.action).topLeft()),
                      item.bar->actionGeometry(item.action).size());
    // Below the item, or above it where the screen ends first (the bars sit at the
    // window's foot).
    QPoint at = place.bottomLeft() + QPoint(0, 1);
    const QSize size = menu->sizeHint();
    if (QScreen* screen = item.bar->screen();
        screen && at.y() + size.height() > screen->availableGeometry().bottom())
        at.setY(place.top() - size.height());
    menu->popup(at);
    const QList<QAction*> commands = menu->actions();
    if (!commands.isEmpty())
        menu->setActiveAction(commands.first());
}

bool MenuBarKeyboard::ownsMenu(const QObject* object) const {
    for (const Item& item : items()) {
        if (item.action->menu() && item.action->menu() == object)
            return true;
    }
    return false;
}

bool MenuBarKeyboard::windowKeyPress(const QKeyEvent& event) {
    // An open drop-down has the keys (they may pass the window on their way to it).
    if (QApplication::activePopupWidget())
        return false;
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (event.key() == Qt::Key_Alt) {
        // Alt alone: its press with no other modifier held, then its release with no key
        // between them (a held key repeats; Alt+Shift switches the layout).
        if (!event.isAutoRepeat())
            fAltAlone = (modifiers & ~Qt::AltModifier) == Qt::NoModifier;
        return false;
    }
    fAltAlone = false;
    if (event.key() == Qt::Key_F10 && modifiers == Qt::NoModifier) {
        if (fCurrent < 0)
            enter();
        else
            leave();
        return true;
    }
    if (fCurrent < 0)
        return false;
    switch (event.key()) {
    case Qt::Key_Left:
        step(-1);
        break;
    case Qt::Key_Right:
        step(+1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Down:
        openOrRun();
        break;
    case Qt::Key_Escape:
        leave();
        break;
    default:
        break;
    }
    return true;
}

void MenuBarKeyboard::windowKeyRelease(const QKeyEvent& event) {
    if (event.key() != Qt::Key_Alt || event.isAutoRepeat() || !fAltAlone ||
        QApplication::activePopupWidget())
        return;
    fAltAlone = false;
    if (fCurrent < 0)
        enter();
    else
        leave();
}

bool MenuBarKeyboard::menuKeyPress(QMenu& menu, const QKeyEvent& event) {
    if (event.key() != Qt::Key_Left && event.key() != Qt::Key_Right)
        return false;
    // A command with a drop-down of its own opens it by Right.
    if (QAction* active = menu.activeAction();
        active && active->menu() && event.key() == Qt::Key_Right)
        return false;
    menu.hide();
    if (fCurrent < 0) {
        // Opened by the mouse: the keyboard takes over at its item.
        fReturnFocus = fWindow->focusWidget();
        const QList<Item> list = items();
        for (int index = 0; index < list.size(); ++index) {
            if (list.at(index).action->menu() == &menu)
                fCurrent = index;
        }
    }
    step(event.key() == Qt::Key_Right ? +1 : -1);
    const Item item = items().at(fCurrent);
    if (item.action->menu() && item.action->isEnabled())
        openMenu(item);
    return true;
}

bool MenuBarKeyboard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched == fWindow->windowHandle())
            return windowKeyPress(*static_cast<QKeyEvent*>(event));
        if (ownsMenu(watched))
            return menuKeyPress(*static_cast<QMenu*>(watched), *static_cast<QKeyEvent*>(event));
        break;
    case QEvent::ShortcutOverride:
        // A menu bar's own Alt handling would put each of the bars into its keyboard mode at
        // once: Alt alone is handled here only, so it does not reach them.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == fWindow)
            return true;
        break;
    case QEvent::KeyRelease:
        if (watched == fWindow->windowHandle())
            windowKeyRelease(*static_cast<QKeyEvent*>(event));
        break;
    case QEvent::MouseButtonPress:
        fAltAlone = false;
        if (watched == fWindow->windowHandle())
            leave();
        break;
    case QEvent::WindowDeactivate:
        if (watched == fWindow && !QApplication::activePopupWidget())
            leave();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
