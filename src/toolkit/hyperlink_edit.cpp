#include "hyperlink_edit.h"

#include "platform/file_viewer.h"
#include "ui/accessible_names.h"

#include <QMouseEvent>

HyperlinkEdit::HyperlinkEdit(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setFrame(false);
    setCursor(Qt::PointingHandCursor);
    setContextMenuPolicy(Qt::NoContextMenu);
    QFont linkFont = font();
    linkFont.setUnderline(true);
    setFont(linkFont);
    QPalette look = palette();
    look.setColor(QPalette::Base, look.color(QPalette::Button));
    look.setColor(QPalette::Text, QColor(0, 0, 255));
    setPalette(look);
    // The address is what the applicant reads: a screen reader speaks it as the link's name.
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString& text) { AccessibleNames::name(this, text); });
}

void HyperlinkEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    emit focusEntered();
}

void HyperlinkEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    emit focusLeft();
}

void HyperlinkEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    fPressed = event->button() == Qt::LeftButton;
}

// One click opens the address: pressed and released on the field with the left button.
void HyperlinkEdit::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    const bool click = fPressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    fPressed = false;
    if (click && !text().isEmpty())
        emit linkClicked(FileViewer::openUrl(text()));
}
