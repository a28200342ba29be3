#pragma once

#include <QList>
#include <QString>

class TDM;

// A piece of text in one weight and slant, after markup has been read.
struct TextRun {
    QString text;
    bool bold = false;
    bool italic = false;
};

// Substitutes the bracketed expressions of a template text from the data module:
//   [dataset."Field"]                          the field of the dataset's current row
//   [Variable]                                 a report variable (quotes around it dropped)
//   [FormatDateTime('dd.mm.yyyy',<ds."F">)]    a date field in that format
//   [Page#], [TotalPages#]                     page numbers
// Unknown datasets, fields and variables throw ReportError naming the object.
class ReportExpressions {
public:
    explicit ReportExpressions(const TDM& dm) : fDM(dm) {}

    void setPage(int page, int totalPages) {
        fPage = page;
        fTotalPages = totalPages;
    }
    QString evaluate(const QString& text, const QString& objectName) const;
    // The same over an HTML text: the expressions written in it are substituted and each value
    // is HTML-escaped (line breaks become <br>), so data never turns into markup. Entities in
    // an expression (&quot; &lt; &gt; &amp; &#39;) are read as the characters they stand for.
    QString evaluateHtml(const QString& html, const QString& objectName) const;
    // Splits a template text at <b>, </b>, <i>, </i> first, then substitutes each run, so
    // that values from the data print as they are, even when they contain angle brackets.
    QList<TextRun> evaluateMarkup(const QString& text, const QString& objectName) const;

private:
    QString substitute(const QString& text, const QString& objectName, bool html) const;
    QString value(const QString& expr, const QString& objectName) const;
    QString fieldText(const QString& ref, const QString& objectName,
                      const QString& dateFormat) const;

    const TDM& fDM;
    int fPage = 1;
    int fTotalPages = 1;
};
