/*
 * Loads named icons from compiled-in resources as premultiplied ARGB images scaled to a square,
 * and draws a fallback window glyph.
 */
#include "icon_resources.h"

#include <QPainter>

QImage IconResources::load(const QString& name, int size) {
    if (name.isEmpty())
        return {};
    QImage image(QStringLiteral(":/icons/%1.png").arg(name));
    if (image.isNull())
        return {};
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A non-square image is stretched rather than padded, and a size of zero or below keeps the
    // image's own size.
    if (size > 0 && image.size() != QSize(size, size))
        image = image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

QImage IconResources::applicationIcon(int size) {
    const int edge = size > 0 ? size : SystemIconSize;
    QImage image(edge, edge, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QColor(0, 0, 0));
    painter.setBrush(QColor(255, 255, 255));
    // For edge 32 this draws a 29×26 frame at (1,3) with a 28×5 title bar at (2,4), since edge/6
    // is 5.
    painter.drawRect(1, 3, edge - 3, edge - 6);
    painter.fillRect(2, 4, edge - 4, edge / 6, QColor(0, 0, 128));
    return image;
}
