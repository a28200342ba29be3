/*
 * Forwards each toggled change of the tick as the argument-free Click signal.
 */
#include "tag_check_box.h"

TagCheckBox::TagCheckBox(const QString& text, int tag, QWidget* parent)
    : QCheckBox(text, parent), fTag(tag) {
    connect(this, &QCheckBox::toggled, this, &TagCheckBox::Click);
}
