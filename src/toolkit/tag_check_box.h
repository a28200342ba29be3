#pragma once

#include <QCheckBox>

// A check box that carries a number (its tag) and reports every change of its
// tick, made by the user or by the program (Click).
class TagCheckBox : public QCheckBox {
    Q_OBJECT
public:
    TagCheckBox(const QString& text, int tag, QWidget* parent = nullptr);

    int tag() const { return fTag; }

signals:
    void Click();

private:
    int fTag;
};
