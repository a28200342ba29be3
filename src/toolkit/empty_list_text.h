#pragma once

#include <QString>

class QAbstractItemView;

// What an empty list, tree or grid shows: the toolkit's "<No data to display>", translated
// through the interface-text table.
QString EmptyListText();

// Paints EmptyListText() centred at the top of the view's viewport when its model has no
// rows. Views call it from their paintEvent, after painting themselves.
void PaintEmptyListText(QAbstractItemView* view);
