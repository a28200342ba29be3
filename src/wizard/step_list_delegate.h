#pragma once

#include <QStyledItemDelegate>

class TableModel;

// Paints the rows of the step list: the step's icon (by ImageIdx) in the first column, its
// name in the second; the current step bold italic red on a light blue, the others grey.
class StepListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static QColor currentRowColor() { return QColor(128, 128, 255); }

    explicit StepListDelegate(const TableModel* model, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    const TableModel* fModel;
};
