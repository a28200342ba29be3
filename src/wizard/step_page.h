#pragma once

#include <QWidget>
#include <initializer_list>

class QPushButton;
class QStackedWidget;

// One page of the wizard: a page of the main window's page control that carries its step
// number. The information pages are plain step pages; each data-entry step has its own
// subclass, which builds its controls in its constructor and takes part in the window's
// life through two hooks.
class StepPage : public QWidget {
    Q_OBJECT
public:
    // Adds the page to the page control.
    StepPage(int step, const QString& name, QStackedWidget* pcSteps);

    // The step number a page carries (0 for a widget that is not a step page).
    static int StepPageTag(const QWidget* page);

    // Called once by the main window's FormCreate, when every control of the window exists.
    // `forward` is the "Далі" button; a data-entry page enables it exactly when its data
    // are complete.
    virtual void createPage(QPushButton* forward);
    // Called by the step engine each time the page becomes the current page.
    virtual void enterPage() {}

    // Background of every page and of the information pages' text.
    static QColor pageColor() { return QColor(244, 248, 253); }

    // A control can take the focus when it and its containers are visible and enabled.
    static bool canFocus(const QWidget* widget);
    // Focuses the first candidate that can take the focus; nothing when none can.
    static void focusFirst(std::initializer_list<QWidget*> candidates);

protected:
    QPushButton* btnForward = nullptr;
};
