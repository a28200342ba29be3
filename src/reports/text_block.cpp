#include "text_block.h"

#include "report_fonts.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

namespace {

// The text of all runs with one format range (and font spec) per run.
struct Source {
    QString text;
    QList<QTextLayout::FormatRange> formats;
    QList<FontSpec> specs;
};

// Start of a line of natural width `natural` in an area of width `area`. A line wider than
// the area may take up to `slack` on each side: the gap on the side the text is aligned to
// gives way first, so the text keeps its distance from what follows it (a value after a
// label).
double lineOffset(HAlign align, double area, double natural, double slack) {
    if (align == HAlign::Center)
        return (area - natural) / 2;
    const bool over = natural > area && slack > 0;
    if (align == HAlign::Right)
        return over ? qMin(0.0, area + slack - natural) : area - natural;
    return over ? qMax(-slack, area - natural) : 0.0;
}

// The natural width of a line without the letter spacing Qt adds after its last character.
double lineWidth(const QTextLine& line, const Source& source) {
    const double natural = line.naturalTextWidth();
    qsizetype last = line.textStart() + line.textLength() - 1;
    while (last >= line.textStart() && source.text[last].isSpace())
        --last;
    if (last < line.textStart())
        return natural;
    for (qsizetype f = 0; f < source.formats.size(); ++f) {
        const QTextLayout::FormatRange& range = source.formats[f];
        if (last < range.start || last >= range.start + range.length)
            continue;
        FontSpec spec = source.specs[f];
        if (spec.letterSpacing == 0)
            return natural;
        const QString character = source.text.mid(last, 1);
        const auto advance = [&] {
            return QFontMetricsF(ReportFonts::font(spec), TextBlock::layoutDevice())
                .horizontalAdvance(character);
        };
        const double spaced = advance();
        spec.letterSpacing = 0;
        return natural - (spaced - advance());
    }
    return natural;
}

} // namespace

QPaintDevice* TextBlock::layoutDevice() {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dpm = qRound(LayoutDpi / 0.0254);
        image.setDotsPerMeterX(dpm);
        image.setDotsPerMeterY(dpm);
        return image;
    }();
    return &device;
}

TextBlock::TextBlock(const QList<TextRun>& runs, const FontSpec& font, double width, HAlign align,
                     bool wordWrap, double gap) {
    Source source;
    QString& text = source.text;
    for (const TextRun& run : runs) {
        QString piece = run.text;
        // Line breaks as stored (CR LF, CR or LF) end a line.
        piece.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
        piece.replace(u'\r', QChar::LineSeparator).replace(u'\n', QChar::LineSeparator);
        FontSpec spec = font;
        spec.bold = spec.bold || run.bold;
        spec.italic = spec.italic || run.italic;
        QTextCharFormat format;
        format.setFont(ReportFonts::font(spec));
        source.formats.append({int(text.size()), int(piece.size()), format});
        source.specs << spec;
        text += piece;
    }
    QTextLayout layout(text, ReportFonts::font(font), layoutDevice());
    layout.setFormats(source.formats);
    const double widthPx = toPixels(width);
    const auto layOut = [&](QTextOption::WrapMode mode) {
        QTextOption option;
        option.setWrapMode(mode);
        layout.setTextOption(option);
        layout.beginLayout();
        double y = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(widthPx);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout.endLayout();
    };
    layOut(wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    double slack = 0;
    if (wordWrap && gap > 0 && layout.lineCount() > 1 && !text.contains(QChar::LineSeparator)) {
        layOut(QTextOption::NoWrap);
        slack = toPixels(gap);
        if (lineWidth(layout.lineAt(0), source) > widthPx + 2 * slack) {
            layOut(QTextOption::WrapAtWordBoundaryOrAnywhere);
            slack = 0;
        }
    }

    fWrapped = layout.lineCount() > text.count(QChar::LineSeparator) + 1;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const double offset = lineOffset(align, widthPx, lineWidth(line, source), slack);
        const int lineStart = line.textStart();
        const int lineEnd = lineStart + line.textLength();
        for (qsizetype f = 0; f < source.formats.size(); ++f) {
            const QTextLayout::FormatRange& range = source.formats[f];
            const int start = qMax(lineStart, range.start);
            const int end = qMin(lineEnd, range.start + range.length);
            if (start >= end)
                continue;
            QString piece = text.mid(start, end - start);
            piece.remove(QChar::LineSeparator);
            if (piece.trimmed().isEmpty())
                continue;
            fRuns.append(
                {piece, source.specs[f],
                 QPointF(toMm(offset + line.cursorToX(start)), toMm(line.y() + line.ascent()))});
        }
        fHeight = toMm(line.y() + line.height());
    }
}
