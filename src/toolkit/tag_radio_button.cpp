#include "tag_radio_button.h"

TagRadioButton::TagRadioButton(const QString& text, int tag, QWidget* parent)
    : QRadioButton(text, parent), fTag(tag) {
    // Every click, by the mouse, the space bar, an arrow key or the program's click(), begins
    // with a press; a click on the chosen button of its group leaves it as it is.
    connect(this, &QRadioButton::pressed, this, [this] { fWasChosen = isChecked(); });
    connect(this, &QRadioButton::clicked, this, &TagRadioButton::Click);
}
