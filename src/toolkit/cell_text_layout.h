#pragma once

#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QStringList>
#include <QTextOption>

class QFont;
class QSize;
class QTextLayout;

// The text of an item view's cell laid out once, as the style lays it out when it draws an
// item: wrapped or on one line as the option says, aligned in its rectangle, a line that is
// wider than the rectangle elided, and the last line that fits elided when more lines follow.
// The glyphs are shaped and placed here, so drawing them again costs no text layout.
class CellTextLayout {
public:
    // Lays the text out in a rectangle of the given size (the cell's text rectangle less the
    // style's text margins).
    CellTextLayout(const QString& text, const QFont& font, const QSize& room,
                   const QTextOption& option, Qt::TextElideMode elideMode);

    // The lines as shown, an elided one ending in "…".
    const QStringList& lines() const { return fLines; }
    // Draws the glyphs with the painter's pen; `topLeft` is the rectangle's top left corner.
    void draw(QPainter* painter, const QPointF& topLeft) const;

private:
    // Takes the glyphs and lines of the laid-out text that is drawn.
    void keep(const QTextLayout& layout);

    QStringList fLines;
    QPointF fOrigin; // the text's top left corner within the rectangle
    QList<QGlyphRun> fGlyphs;
};
