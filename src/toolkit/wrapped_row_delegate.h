#pragma once

#include <QStyledItemDelegate>

class QTreeView;

// Sizes a tree's rows to their text wrapped at the width its column leaves it after the
// indentation of its level, so that a long name grows its row instead of being cut. A single
// word longer than the width still ends in an ellipsis. The view must lay its items out again
// when the column's width changes.
class WrappedRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit WrappedRowDelegate(QTreeView* view);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QTreeView* fView;
};
