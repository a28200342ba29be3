/*
 * Draws the keyboard's mark over a normal menu bar. setMarkedAction stores the action and repaints
 * only when it changes. paintEvent paints the bar first, then paints the marked item again over it
 * with its focus frame.
 */
#include "keyboard_menu_bar.h"

#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStyleOptionMenuItem>

KeyboardMenuBar::KeyboardMenuBar(QWidget* parent) : QMenuBar(parent) {
}

void KeyboardMenuBar::setMarkedAction(QAction* action) {
    if (fMarked == action)
        return;
    fMarked = action;
    update();
}

void KeyboardMenuBar::paintEvent(QPaintEvent* event) {
    QMenuBar::paintEvent(event);
    // The guarded pointer is null once the action is deleted, and an action no longer on this bar
    // is not drawn.
    if (!fMarked || !actions().contains(fMarked.data()))
        return;
    QPainter painter(this);
    QStyleOptionMenuItem item;
    initStyleOption(&item, fMarked);
    item.rect = actionGeometry(fMarked);
    // Highlighted as an item whose drop-down is open, so that it stands out from a hover.
    item.state |= QStyle::State_Selected | QStyle::State_Sunken | QStyle::State_HasFocus;
    style()->drawControl(QStyle::CE_MenuBarItem, &item, &painter, this);
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    // One pixel in from each edge, so the frame lies inside the item's highlight.
    frame.rect = item.rect.adjusted(1, 1, -1, -1);
    frame.state |= QStyle::State_KeyboardFocusChange | QStyle::State_HasFocus;
    frame.backgroundColor = item.palette.color(QPalette::Highlight);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
}
