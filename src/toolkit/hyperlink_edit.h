#pragma once

#include <QLineEdit>

// A read-only field that shows a web address as a link and opens it in the system's browser
// with a single click. Flat and borderless on the button-face colour; no text cursor is
// shown. It takes the focus like any editor and says when the focus enters and leaves.
class HyperlinkEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit HyperlinkEdit(QWidget* parent = nullptr);

signals:
    void focusEntered();
    void focusLeft();
    // After a click asked the browser to open the address; `opened` is false when it could
    // not be started.
    void linkClicked(bool opened);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool fPressed = false;
};
