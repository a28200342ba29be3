#include "cached_text_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>

size_t qHash(const CachedTextDelegate::Key& key, size_t seed) {
    return qHashMulti(seed, key.text, key.font, key.room.width(), key.room.height(), key.options);
}

CachedTextDelegate::CachedTextDelegate(QAbstractItemView* view) : QStyledItemDelegate(view) {
    QAbstractItemModel* model = view->model();
    if (!model)
        return;
    connect(model, &QAbstractItemModel::modelReset, this, &CachedTextDelegate::clear);
    connect(model, &QAbstractItemModel::layoutChanged, this, &CachedTextDelegate::clear);
    connect(model, &QAbstractItemModel::rowsInserted, this, &CachedTextDelegate::clear);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &CachedTextDelegate::clear);
    connect(model, &QAbstractItemModel::dataChanged, this, &CachedTextDelegate::clear);
}

void CachedTextDelegate::clear() {
    fCells.clear();
}

// The rectangle the style gives the text (its focus frame margins taken off both sides).
QRect CachedTextDelegate::textRoom(const QStyleOptionViewItem& option,
                                   const QWidget* widget) const {
    QStyle* style = widget ? widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    return style->subElementRect(QStyle::SE_ItemViewItemText, &option, widget)
        .adjusted(margin, 0, -margin, 0);
}

const CellTextLayout& CachedTextDelegate::cellText(const QStyleOptionViewItem& option,
                                                   const QRect& room) const {
    const bool wrap = option.features & QStyleOptionViewItem::WrapText;
    const Qt::Alignment alignment =
        QStyle::visualAlignment(option.direction, option.displayAlignment);
    Key key{option.text, option.font, room.size(),
            int(alignment) | (wrap ? 1 << 30 : 0) | (int(option.textElideMode) << 24)};
    if (auto found = fCells.constFind(key); found != fCells.cend())
        return *found;
    if (fCells.size() >= MaxCells)
        fCells.clear();
    QTextOption textOption;
    textOption.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    textOption.setTextDirection(option.direction);
    textOption.setAlignment(alignment);
    const CellTextLayout laid(option.text, option.font, room.size(), textOption,
                              option.textElideMode);
    return *fCells.insert(std::move(key), laid);
}

// The colours of an enabled cell in a window that is not active are the inactive ones.
QPalette::ColorGroup CachedTextDelegate::colorGroup(const QStyleOptionViewItem& option) {
    if (!(option.state & QStyle::State_Enabled))
        return QPalette::Disabled;
    return option.state & QStyle::State_Active ? QPalette::Normal : QPalette::Inactive;
}

// The focus frame around the cell's text rectangle, on the colour of the cell's panel.
void CachedTextDelegate::drawFocusFrame(QPainter* painter, const QStyleOptionViewItem& option,
                                        QStyle* style) {
    QStyleOptionViewItem textless = option;
    textless.text.clear();
    QStyleOptionFocusRect frame;
    frame.QStyleOption::operator=(option);
    frame.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &textless, option.widget);
    frame.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    const QPalette::ColorGroup group =
        option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    frame.backgroundColor = option.palette.color(
        group, option.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, painter, option.widget);
}

void CachedTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // Where the selection covers only the text, the style needs the text to draw the panel.
    if (!opt.showDecorationSelected) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();

    // The style draws the cell's panel: background, alternating colour and selection. The
    // text's rectangle does not depend on the text when the whole cell shows the selection,
    // so the style measures it without laying the text out. The focus frame goes over the
    // text, as the style draws it (a translucent one tints the text).
    const QString text = std::exchange(opt.text, QString());
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    const QRect room = textRoom(opt, widget);
    opt.text = text;

    painter->save();
    painter->setClipRect(opt.rect);
    if (!text.isEmpty()) {
        painter->setPen(opt.palette.color(colorGroup(opt), opt.state & QStyle::State_Selected
                                                               ? QPalette::HighlightedText
                                                               : QPalette::Text));
        cellText(opt, room).draw(painter, room.topLeft());
    }
    if (opt.state & QStyle::State_HasFocus)
        drawFocusFrame(painter, opt, style);
    painter->restore();
}
