#include "cell_text_layout.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

namespace {

constexpr QChar Ellipsis(0x2026);

// Breaks the layout into lines of the given width, one under the other. When `maxHeight` is
// positive, stops after the last line that leaves no room for another of its height and
// returns its number if more text follows (-1 otherwise).
int breakLines(QTextLayout& layout, int lineWidth, int maxHeight) {
    int lastVisible = -1;
    qreal height = 0;
    layout.beginLayout();
    for (int i = 0;; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, height));
        height += line.height();
        if (maxHeight > 0 && height + line.height() > maxHeight) {
            // the next line is assumed as high as this one
            if (layout.createLine().isValid())
                lastVisible = i;
            break;
        }
    }
    layout.endLayout();
    return lastVisible;
}

} // namespace

CellTextLayout::CellTextLayout(const QString& text, const QFont& font, const QSize& room,
                               const QTextOption& option, Qt::TextElideMode elideMode) {
    QTextLayout full(text, font);
    full.setTextOption(option);
    full.setCacheEnabled(true); // keeps the shaped glyphs past endLayout for glyphRuns
    const Qt::Alignment alignment = option.alignment();
    // A vertically centred text that does not fit shows its start, not a middle part.
    const bool showStart = alignment.testFlag(Qt::AlignVCenter);
    const int lastVisible = breakLines(full, room.width(), showStart ? room.height() : -1);

    const QRect area(QPoint(0, 0), room);
    const int top = QStyle::alignedRect(Qt::LayoutDirectionAuto, alignment,
                                        full.boundingRect().size().toSize(), area)
                        .top();
    fOrigin = QPointF(0, top);
    QString shownText;

    qreal height = 0;
    const int lineCount = full.lineCount();
    for (int i = 0; i < lineCount; ++i) {
        const QTextLine line = full.lineAt(i);
        height += line.height();
        if (height + top <= 0) { // above the rectangle
            fOrigin.ry() += line.height();
            continue;
        }
        const bool tooWide = line.naturalTextWidth() > room.width();
        bool elideLast = lastVisible == i;
        if (!tooWide && i + 1 < lineCount) {
            // elided when less than half of the next line would show
            const int nextHeight = int(height + full.lineAt(i + 1).height() / 2);
            if (nextHeight + top > room.height())
                elideLast = true;
        }
        QString part = text.mid(line.textStart(), line.textLength());
        if (tooWide || elideLast) {
            if (elideLast) {
                if (part.endsWith(QChar::LineSeparator))
                    part.chop(1);
                part += Ellipsis;
            }
            shownText += QFontMetrics(font).elidedText(part, elideMode, room.width());
            if (!tooWide && (i + 1 < lineCount || elideLast))
                shownText += QChar::LineSeparator;
        } else {
            shownText += part;
        }
        if (height + top >= room.height() - 1 || (lastVisible >= 0 && lastVisible == i))
            break; // below the rectangle
    }

    if (shownText == text) {
        keep(full); // shown whole: the lines laid out above are the ones drawn
        return;
    }
    QTextLayout shown(shownText, font);
    shown.setTextOption(option);
    shown.setCacheEnabled(true);
    breakLines(shown, room.width(), -1);
    keep(shown);
}

void CellTextLayout::keep(const QTextLayout& layout) {
    fGlyphs = layout.glyphRuns();
    const QString& text = layout.text();
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        QString part = text.mid(line.textStart(), line.textLength());
        if (part.endsWith(QChar::LineSeparator))
            part.chop(1);
        fLines << part;
    }
    // An elided last line ends in a line break, which adds an empty line that shows nothing.
    if (fLines.size() > 1 && fLines.last().isEmpty())
        fLines.removeLast();
}

void CellTextLayout::draw(QPainter* painter, const QPointF& topLeft) const {
    const QPointF at = topLeft + fOrigin;
    for (const QGlyphRun& run : fGlyphs)
        painter->drawGlyphRun(at, run);
}
