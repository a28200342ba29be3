#include "wrapped_row_delegate.h"

#include <QHeaderView>
#include <QTreeView>

size_t qHash(const WrappedRowDelegate::Key& key, size_t seed) {
    return qHashMulti(seed, key.text, key.font, key.width);
}

WrappedRowDelegate::WrappedRowDelegate(QTreeView* view) : CachedTextDelegate(view), fView(view) {
}

void WrappedRowDelegate::clear() {
    CachedTextDelegate::clear();
    fSizes.clear();
}

// The column's width less the indentation of the item's level.
int WrappedRowDelegate::textWidth(const QModelIndex& index) const {
    int width = fView->header()->sectionSize(fView->header()->logicalIndex(index.column()));
    if (fView->header()->visualIndex(index.column()) == 0) {
        int depth = fView->rootIsDecorated() ? 1 : 0;
        for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
            ++depth;
        width -= depth * fView->indentation();
    }
    return qMax(1, width);
}

QSize WrappedRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    QStyleOptionViewItem sized = option;
    initStyleOption(&sized, index);
    Key key{sized.text, sized.font, textWidth(index)};
    if (auto found = fSizes.constFind(key); found != fSizes.cend())
        return *found;
    if (fSizes.size() >= MaxCells)
        fSizes.clear();
    // The style wraps the text at the width of the option's rectangle when it is valid.
    sized = option;
    sized.rect = QRect(0, 0, key.width, 1);
    // A little air between the rows, as in the grid.
    const QSize size = QStyledItemDelegate::sizeHint(sized, index) + QSize(0, 4);
    return *fSizes.insert(std::move(key), size);
}
