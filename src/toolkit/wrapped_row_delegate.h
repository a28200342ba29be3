#pragma once

#include "cached_text_delegate.h"

class QTreeView;

// Sizes a tree's rows to their text wrapped at the width its column leaves it after the
// indentation of its level, so that a long name grows its row instead of being cut. A single
// word longer than the width still ends in an ellipsis. The view must lay its items out again
// when the column's width changes. Row heights are kept per text, font and width, like the
// laid-out texts, so that neither is laid out again while they stay the same.
class WrappedRowDelegate : public CachedTextDelegate {
    Q_OBJECT
public:
    explicit WrappedRowDelegate(QTreeView* view);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void clear() override;

private:
    struct Key {
        QString text;
        QFont font;
        int width = 0;
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed);

    int textWidth(const QModelIndex& index) const;

    QTreeView* fView;
    mutable QHash<Key, QSize> fSizes;
};
