#include "text_block.h"

#include "report_fonts.h"

#include <QImage>
#include <QTextLayout>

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
                     bool wordWrap) {
    QString text;
    QList<QTextLayout::FormatRange> formats;
    QList<FontSpec> specs; // per format range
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
        formats.append({int(text.size()), int(piece.size()), format});
        specs << spec;
        text += piece;
    }
    QTextLayout layout(text, ReportFonts::font(font), layoutDevice());
    layout.setFormats(formats);
    QTextOption option;
    option.setWrapMode(wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    const double widthPx = toPixels(width);
    double y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(widthPx);
        line.setPosition(QPointF(0, y));
        const double natural = line.naturalTextWidth();
        const double offset = align == HAlign::Center  ? (widthPx - natural) / 2
                              : align == HAlign::Right ? widthPx - natural
                                                       : 0.0;
        const int lineStart = line.textStart();
        const int lineEnd = lineStart + line.textLength();
        for (qsizetype f = 0; f < formats.size(); ++f) {
            const int start = qMax(lineStart, formats[f].start);
            const int end = qMin(lineEnd, formats[f].start + formats[f].length);
            if (start >= end)
                continue;
            QString piece = text.mid(start, end - start);
            piece.remove(QChar::LineSeparator);
            if (piece.trimmed().isEmpty())
                continue;
            fRuns.append({piece, specs[f],
                          QPointF(toMm(offset + line.cursorToX(start)), toMm(y + line.ascent()))});
        }
        y += line.height();
    }
    layout.endLayout();
    fHeight = toMm(y);
}
