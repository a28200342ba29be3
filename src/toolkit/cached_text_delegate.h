#pragma once

#include "cell_text_layout.h"

#include <QFont>
#include <QHash>
#include <QSize>
#include <QStyledItemDelegate>

class QAbstractItemView;

// Draws an item view's cells as the style does (panel, selection, alternating rows, focus
// frame, elided or wrapped text) but lays each cell's text out only once: the laid-out text
// is kept per text, font, rectangle size and text options, so a repaint (a scroll, a focus
// moved by a key) draws ready glyphs. The texts are dropped when the view's model changes its
// rows or data and when there are more than `MaxCells` of them.
class CachedTextDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int MaxCells = 512;

    // The delegate follows the view's present model (set the model first).
    explicit CachedTextDelegate(QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // Forgets every laid-out text.
    virtual void clear();
    int cachedCells() const { return int(fCells.size()); }

protected:
    // The text of the option laid out in its rectangle, from the cache when it is there.
    const CellTextLayout& cellText(const QStyleOptionViewItem& option, const QRect& room) const;

private:
    struct Key {
        QString text;
        QFont font;
        QSize room;
        int options = 0; // wrapping, alignment and elide mode
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed);

    static QPalette::ColorGroup colorGroup(const QStyleOptionViewItem& option);
    static void drawFocusFrame(QPainter* painter, const QStyleOptionViewItem& option,
                               QStyle* style);
    QRect textRoom(const QStyleOptionViewItem& option, const QWidget* widget) const;

    mutable QHash<Key, CellTextLayout> fCells;
};
