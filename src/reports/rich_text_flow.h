#pragma once

#include "report_template.h"

#include <QList>
#include <QPair>
#include <memory>

class QTextDocument;

// A rich-text document laid out at the layout resolution, and where it may be cut between
// pages: only between lines, never through one (lines of table cells included).
class RichTextFlow {
public:
    explicit RichTextFlow(const QTextDocument& document);

    double height() const { return fHeight; } // document pixels
    // The furthest cut at or before `limit` after `from`; on a fresh page at least one line
    // goes, so a line taller than a page cannot stop the flow. Returns `from` when nothing fits.
    double breakBefore(double from, double limit, bool freshPage) const;

    // The HTML of a text that is either HTML itself or a resource path of an HTML file
    // (":/…"). Throws ReportError naming the object when the resource is missing.
    static QString loadHtml(const QString& htmlOrPath, const QString& object);
    // A document for an HTML text, `width` mm wide, in the object's font.
    static std::shared_ptr<QTextDocument> makeDocument(const QString& html, const FontSpec& font,
                                                       double width);

private:
    QList<QPair<double, double>> fLines; // top and bottom of every line, by bottom
    double fHeight = 0;
};
