#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class KeyboardMenuBar;
class QAction;
class QKeyEvent;
class QMenu;
class QWidget;

// The keyboard's way into a window's menu bars, which read as one menu row from the first
// bar's items to the last one's. F10, or Alt pressed and released alone, puts the keyboard
// on the first item (the focus moves to its bar, the item is marked); Left and Right go from
// item to item across the bars, round at the ends; Enter, Return, Space or Down opens the
// item's drop-down (its first command highlighted) or runs its command; Escape, F10 or Alt
// alone again leaves and gives the focus back to the control that had it. In an open
// drop-down, Left and Right close it and go on to the item beside. A mouse press, or the
// window losing the keyboard to another window, leaves too.
//
// While it is on the bars every other key stops here, so nothing is typed into the page.
class MenuBarKeyboard : public QObject {
    Q_OBJECT
public:
    // Watches the window's keys; the window owns it. The bars are children of the window.
    MenuBarKeyboard(QWidget* window, const QList<KeyboardMenuBar*>& bars);
    ~MenuBarKeyboard() override;

    // The item the keyboard is on; null while it is not on the bars.
    QAction* currentAction() const;
    void enter();
    void leave();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Item {
        KeyboardMenuBar* bar;
        QAction* action;
    };
    QList<Item> items() const;
    bool windowKeyPress(const QKeyEvent& event);
    void windowKeyRelease(const QKeyEvent& event);
    bool menuKeyPress(QMenu& menu, const QKeyEvent& event);
    void markItem(int index);
    // The item beside the current one: step +1 to the right, -1 to the left.
    void step(int direction);
    void openOrRun();
    void openMenu(const Item& item);
    bool ownsMenu(const QObject* object) const;

    QWidget* fWindow;
    // Guarded: the bars may go before this filter while the window is destroyed.
    QList<QPointer<KeyboardMenuBar>> fBars;
    int fCurrent = -1;
    QPointer<QWidget> fReturnFocus;
    bool fAltAlone = false;
};
