#include "text_fit.h"

#include <QFont>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

namespace {

// A stretch of characters of one format with a point size of its own.
struct Run {
    int start;
    int length;
    QTextCharFormat format;
    double size;
};

// Characters without a size of their own follow the document's default font.
QList<Run> runsOf(const QTextDocument& document) {
    QList<Run> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.fontPointSize() > 0)
                runs.append(
                    {fragment.position(), fragment.length(), format, format.fontPointSize()});
        }
    }
    return runs;
}

void applyScale(QTextDocument& document, const QList<Run>& runs, const QFont& defaultFont,
                double scale) {
    QFont font = defaultFont;
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    document.setDefaultFont(font);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const Run& run : runs) {
        QTextCharFormat format = run.format;
        format.setFontPointSize(run.size * scale);
        cursor.setPosition(run.start);
        cursor.setPosition(run.start + run.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
    cursor.endEditBlock();
}

} // namespace

double TextFit::shrinkToHeight(QTextDocument& document, double height, double smallestScale) {
    if (document.size().height() <= height)
        return 1.0;
    const QList<Run> runs = runsOf(document);
    const QFont defaultFont = document.defaultFont();
    double scale = 1.0;
    // Whole steps from 1, so that the same text always ends at the same size.
    for (int step = 1; 1.0 - step * ScaleStep >= smallestScale - 1e-9; ++step) {
        scale = 1.0 - step * ScaleStep;
        applyScale(document, runs, defaultFont, scale);
        if (document.size().height() <= height)
            break;
    }
    return scale;
}
