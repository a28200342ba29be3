#pragma once

#include <QRadioButton>

// A radio button that carries a number (its tag) and reports every click, also
// a click on the button already chosen (Click; wasChosen() tells which it was); a
// change made by the program reports nothing.
class TagRadioButton : public QRadioButton {
    Q_OBJECT
public:
    TagRadioButton(const QString& text, int tag, QWidget* parent = nullptr);

    int tag() const { return fTag; }
    // Whether the button was already chosen when it was last clicked.
    bool wasChosen() const { return fWasChosen; }

signals:
    void Click();

private:
    int fTag;
    bool fWasChosen = false;
};
