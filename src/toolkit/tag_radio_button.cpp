#include "tag_radio_button.h"

TagRadioButton::TagRadioButton(const QString& text, int tag, QWidget* parent)
    : QRadioButton(text, parent), fTag(tag) {
    connect(this, &QRadioButton::clicked, this, &TagRadioButton::Click);
}
