#pragma once

#include "lookup_combo.h"

class GridView;

// A fixed drop-down list whose open list is a grid (the registration types): as wide as the
// box and popupHeight() high, no header, selection by whole row, each row showing listField
// with previewField as a second, preview line beneath it, rows as high as their text needs.
// The rows are the table's visible rows in their stored order.
//
// Unlike the plain list, the box keeps the table's current row on the row of its value: when
// the value changes and once the list has closed (moving through the open list moves the row).
// initPopup is raised each time the list is about to open; a handler may set the value then.
class GridLookupCombo : public LookupCombo {
    Q_OBJECT
public:
    GridLookupCombo(TMemTable* table, const QString& keyField, const QString& listField,
                    const QString& previewField, QWidget* parent = nullptr);

    GridView* grid() const { return fGrid; }
    int popupHeight() const { return fPopupHeight; }
    void setPopupHeight(int height) { fPopupHeight = height; }

    void showPopup() override;
    void hidePopup() override;

signals:
    void initPopup();

private:
    void moveTableToValue();

    GridView* fGrid;
    int fPopupHeight = 250;
};
