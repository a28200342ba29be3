#include "wrapped_row_delegate.h"

#include <QHeaderView>
#include <QTreeView>

WrappedRowDelegate::WrappedRowDelegate(QTreeView* view) : QStyledItemDelegate(view), fView(view) {
}

QSize WrappedRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    int width = fView->header()->sectionSize(fView->header()->logicalIndex(index.column()));
    if (fView->header()->visualIndex(index.column()) == 0) {
        int depth = fView->rootIsDecorated() ? 1 : 0;
        for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
            ++depth;
        width -= depth * fView->indentation();
    }
    // The style wraps the text at the width of the option's rectangle when it is valid.
    QStyleOptionViewItem sized = option;
    sized.rect = QRect(0, 0, qMax(1, width), 1);
    // A little air between the rows, as in the grid.
    return QStyledItemDelegate::sizeHint(sized, index) + QSize(0, 4);
}
