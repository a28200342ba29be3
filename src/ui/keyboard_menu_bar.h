#pragma once

#include <QMenuBar>
#include <QPointer>

// A menu bar whose item the keyboard is on can show so: the marked item looks as under the
// mouse, with the style's focus frame around it. The mark is only drawn; what the keys do is
// up to whoever sets it (MenuBarKeyboard).
class KeyboardMenuBar : public QMenuBar {
    Q_OBJECT
public:
    explicit KeyboardMenuBar(QWidget* parent = nullptr);

    // The item the keyboard is on; null: none.
    QAction* markedAction() const { return fMarked; }
    void setMarkedAction(QAction* action);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QAction> fMarked;
};
