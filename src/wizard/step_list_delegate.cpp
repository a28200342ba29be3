/*
 * Paints the step list's cells itself, comparing each row with the model's current row: that row
 * gets currentRowColor behind a bold italic red caption, the others the palette's Button colour
 * with grey text. Column 0 draws the step picture chosen by the cell's EditRole value, centred;
 * the other column draws the DisplayRole text word-wrapped.
 */
#include "step_list_delegate.h"

#include "data/table_model.h"
#include "ui/pictures.h"

#include <QApplication>
#include <QPainter>

StepListDelegate::StepListDelegate(const TableModel* model, QObject* parent)
    : QStyledItemDelegate(parent), fModel(model) {
}

void StepListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const bool current = index.row() == fModel->currentRow();
    // Saved and restored so the font and pen set below do not carry over to the next cell painted
    // with the same painter.
    painter->save();
    painter->fillRect(option.rect, current ? currentRowColor()
                                           : QApplication::palette().color(QPalette::Button));
    if (index.column() == 0) {
        const QVariant imageIdx = index.data(Qt::EditRole);
        const QPixmap icon = Pictures::stepIcon(imageIdx.isValid() ? imageIdx.toInt() : -1);
        // Centring, for example: a 40-pixel-wide cell and a 16-pixel icon put the icon 12 pixels
        // in from the left.
        const QPoint topLeft(option.rect.x() + (option.rect.width() - icon.width()) / 2,
                             option.rect.y() + (option.rect.height() - icon.height()) / 2);
        painter->drawPixmap(topLeft, icon);
    } else {
        QFont font = option.font;
        font.setBold(current);
        font.setItalic(current);
        painter->setFont(font);
        painter->setPen(current ? QColor(Qt::red) : QColor(Qt::gray));
        // Up to three lines of the name; the rest is cut.
        painter->drawText(option.rect.adjusted(4, 1, -2, -1),
                          Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
                          index.data(Qt::DisplayRole).toString());
    }
    painter->restore();
}
