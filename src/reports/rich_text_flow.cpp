/*
 * Collects the top and bottom of every laid-out line of a QTextDocument, table cell lines included
 * since each block's own layout is walked, and keeps them sorted by bottom so breakBefore can find
 * a page cut that crosses no line. makeDocument builds the document this measures, at a width
 * given in millimetres and on the shared layout device, so every height here is in layout pixels.
 * loadHtml supplies its HTML.
 */
#include "rich_text_flow.h"

#include "report_error.h"
#include "report_fonts.h"
#include "text_block.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

RichTextFlow::RichTextFlow(const QTextDocument& document) {
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QRectF rect = layout->blockBoundingRect(block);
        const QTextLayout* lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            // Line rectangles are relative to their block, so the block's top-left is added to put
            // every line in document coordinates.
            const QRectF line = lines->lineAt(i).rect().translated(rect.topLeft());
            fLines.append({line.top(), line.bottom()});
        }
    }
    // Sorting by bottom lets breakBefore walk backwards from the lowest line and stop at the first
    // bottom at or above `from`.
    std::sort(fLines.begin(), fLines.end(),
              [](const auto& a, const auto& b) { return a.second < b.second; });
    fHeight = document.size().height();
}

double RichTextFlow::breakBefore(double from, double limit, bool freshPage) const {
    // When the rest of the document fits under the limit, the whole remainder goes on this page.
    if (limit >= fHeight)
        return fHeight;
    // A cut at y is clean when no line spans it.
    const auto clean = [&](double y) {
        // The half-pixel tolerance keeps an edge that merely touches y from counting as a span:
        // with y = 100, a line from 90 to 100.3 does not block the cut.
        return std::none_of(fLines.begin(), fLines.end(),
                            [y](const auto& l) { return l.first < y - 0.5 && l.second > y + 0.5; });
    };
    for (auto it = fLines.rbegin(); it != fLines.rend(); ++it) {
        const double y = it->second;
        if (y <= from)
            break;
        if (y <= limit && clean(y))
            return y;
    }
    // Nothing fits on a page that already holds content, so `from` tells the caller to move on to
    // the next page.
    if (!freshPage)
        return from;
    // On a fresh page the first clean bottom past `from` is taken even beyond `limit`, so a line
    // taller than a page still goes on its own.
    for (const auto& line : fLines)
        if (line.second > from && clean(line.second))
            return line.second;
    return fHeight;
}

QString RichTextFlow::loadHtml(const QString& htmlOrPath, const QString& object) {
    // Only ":/" resource paths are read; any other text is taken as HTML as it is.
    if (!htmlOrPath.startsWith(u":/"))
        return htmlOrPath;
    QFile file(htmlOrPath);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(u"%1: немає документа %2"_s.arg(object, htmlOrPath));
    return QString::fromUtf8(file.readAll());
}

std::shared_ptr<QTextDocument> RichTextFlow::makeDocument(const QString& html, const FontSpec& font,
                                                          double width) {
    auto doc = std::make_shared<QTextDocument>();
    // Measuring on the same device as TextBlock keeps document heights in the same layout pixels.
    doc->documentLayout()->setPaintDevice(TextBlock::layoutDevice());
    doc->setDefaultFont(ReportFonts::font(font));
    doc->setDocumentMargin(0);
    doc->setHtml(html);
    doc->setTextWidth(TextBlock::toPixels(width));
    return doc;
}
