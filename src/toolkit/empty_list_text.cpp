/*
 * Supplies the translated empty-list caption and paints it in the disabled text colour, centred in
 * a band two text lines high at the viewport's top, when the view has no model or no rows under
 * its root.
 */
#include "empty_list_text.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QPainter>

QString EmptyListText() {
    return QCoreApplication::translate("Toolkit", "<No data to display>");
}

void PaintEmptyListText(QAbstractItemView* view) {
    const QAbstractItemModel* model = view->model();
    if (model && model->rowCount(view->rootIndex()) > 0)
        return;
    QPainter painter(view->viewport());
    painter.setPen(view->palette().color(QPalette::Disabled, QPalette::Text));
    QRect area = view->viewport()->rect();
    area.setHeight(view->fontMetrics().height() * 2);
    painter.drawText(area, Qt::AlignCenter, EmptyListText());
}
