#pragma once

#include <QRadioButton>

// A radio button that carries a number (its tag) and reports every click, also
// a click on the button already chosen (Click); a change made by the program
// reports nothing.
class TagRadioButton : public QRadioButton {
    Q_OBJECT
public:
    TagRadioButton(const QString& text, int tag, QWidget* parent = nullptr);

    int tag() const { return fTag; }

signals:
    void Click();

private:
    int fTag;
};
