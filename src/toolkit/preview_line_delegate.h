#pragma once

#include <QStyledItemDelegate>

// Draws a grid row's text with a second, preview line beneath it: the text of another column
// of the same row, indented and in the preview colour. Both are wrapped to the cell's width,
// and the row asks for the height the two need (for a view whose rows fit their contents).
class PreviewLineDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    PreviewLineDelegate(int previewColumn, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static constexpr int margin = 3;
    static constexpr int previewIndent = 12;
    static QColor previewColor() { return QColor(0x1f, 0x3f, 0x8f); }

private:
    struct Lines {
        QRect text;
        QRect preview;
    };
    Lines layout(const QStyleOptionViewItem& option, const QModelIndex& index, int width) const;
    QString previewText(const QModelIndex& index) const;

    int fPreviewColumn;
};
