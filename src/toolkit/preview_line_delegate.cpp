/*
 * Lays out and paints two wrapped lines in each cell. layout measures both texts with the option's
 * font and returns their rectangles. sizeHint turns those rectangles into the row's height, and
 * paint draws into them. paint first lets the style draw the cell's background, focus and
 * selection with the text removed, then draws both lines itself.
 */
#include "preview_line_delegate.h"

#include <QApplication>
#include <QPainter>

PreviewLineDelegate::PreviewLineDelegate(int previewColumn, QObject* parent)
    : QStyledItemDelegate(parent), fPreviewColumn(previewColumn) {
}

QString PreviewLineDelegate::previewText(const QModelIndex& index) const {
    // Reads the display text of the preview column in the same row, whichever column this cell is
    // in.
    return index.sibling(index.row(), fPreviewColumn).data().toString();
}

PreviewLineDelegate::Lines PreviewLineDelegate::layout(const QStyleOptionViewItem& option,
                                                       const QModelIndex& index, int width) const {
    const QFontMetrics metrics(option.font);
    // Kept at least 1 so that a cell narrower than its margins still has a width to wrap at.
    const int textWidth = qMax(1, width - 2 * margin);
    const int previewWidth = qMax(1, textWidth - previewIndent);
    const int flags = Qt::TextWordWrap;
    const QRect text =
        metrics.boundingRect(QRect(0, 0, textWidth, 0), flags, index.data().toString());
    const QRect preview =
        metrics.boundingRect(QRect(0, 0, previewWidth, 0), flags, previewText(index));
    const QPoint origin = option.rect.topLeft() + QPoint(margin, margin);
    Lines lines;
    lines.text = QRect(origin, QSize(textWidth, text.height()));
    // The preview starts one pixel below the text. With a 15-pixel text, it begins 3 + 15 + 1 = 19
    // pixels below the cell's top and 3 + 12 = 15 pixels in from its left.
    lines.preview = QRect(origin + QPoint(previewIndent, text.height() + 1),
                          QSize(previewWidth, preview.height()));
    return lines;
}

QSize PreviewLineDelegate::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // A cell not yet laid out has an empty rectangle; it is then measured at 300 pixels.
    const int width = opt.rect.width() > 0 ? opt.rect.width() : 300;
    const Lines lines = layout(opt, index, width);
    // The height runs from the cell's top to the preview's inclusive bottom edge, hence the + 1,
    // plus the bottom margin.
    return {width, lines.preview.bottom() - opt.rect.top() + 1 + margin};
}

void PreviewLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // The text is cleared so the style draws the background, focus and selection but not the text,
    // which is drawn wrapped below.
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const bool selected = opt.state & QStyle::State_Selected;
    const Lines lines = layout(opt, index, opt.rect.width());
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(lines.text, Qt::TextWordWrap, text);
    // On a selected row the preview takes the highlight text colour, so it stays readable on the
    // selection.
    painter->setPen(selected ? opt.palette.color(QPalette::HighlightedText) : previewColor());
    painter->drawText(lines.preview, Qt::TextWordWrap, previewText(index));
    painter->restore();
}
