/*
 * Supplies header captions from its own table instead of the model. initStyleOptionForIndex puts a
 * section's caption into its style option, and sectionSizeFromContents raises the height to what
 * the wrapped caption needs. setCaption and every section resize both report that section's header
 * data as changed, so the view measures it again.
 */
#include "wrapping_header.h"

#include <QStyle>
#include <QStyleOptionHeader>

WrappingHeader::WrappingHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    setTextElideMode(Qt::ElideNone); // eliding would cut the caption to one line
    setSectionsMovable(false);
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Stretch);
    // A narrower section may need more lines: the cached size hint must be measured again.
    connect(this, &QHeaderView::sectionResized, this, [this](int logicalIndex) {
        headerDataChanged(Qt::Horizontal, logicalIndex, logicalIndex);
    });
}

void WrappingHeader::setCaption(int logicalIndex, const QString& caption) {
    fCaptions.insert(logicalIndex, caption);
    headerDataChanged(Qt::Horizontal, logicalIndex, logicalIndex);
}

QSize WrappingHeader::sectionSizeFromContents(int logicalIndex) const {
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    QStyleOptionHeader option;
    initStyleOption(&option);
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, &option, this);
    // The style's header margin is taken off both sides; the width stays at least 1 so a collapsed
    // section still wraps.
    const int width = qMax(1, sectionSize(logicalIndex) - 2 * margin);
    // The tall rectangle leaves the height free, so only the width limits the wrap.
    const QRect wrapped = fontMetrics().boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap,
                                                     caption(logicalIndex));
    // Never lower than the height the base header gives the section.
    size.setHeight(qMax(size.height(), wrapped.height() + 2 * margin));
    return size;
}

void WrappingHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    // Replaces the model's text, so a section without a caption shows an empty text.
    option->text = caption(logicalIndex);
}
