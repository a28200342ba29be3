/*
 * Walks every row of the data module's process catalogue, loads the HTML page named in its RTF
 * field and checks that the page reads and renders to text. It then checks the colour of the
 * greeting page's printer reminder. Each page goes through a QTextDocument, so the test sees what
 * Qt's rich-text engine makes of the shared stylesheet.
 */
#include "data/tdm.h"

#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using namespace Qt::StringLiterals;

// The information pages are HTML resources that share one stylesheet.
class InformationPagesTest : public QObject {
    Q_OBJECT
private:
    // An unreadable path gives an empty string, which the caller reports together with the path.
    static QString pageText(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll());
    }

private slots:
    void pagesRenderWithTheSharedStylesheet() {
        TDM dm;
        dm.loadOtherCatalogues();
        TMemTable& steps = *dm.mdProcess;
        for (steps.first(); !steps.eof(); steps.next()) {
            // Steps without a page are skipped.
            if (steps.fieldIsNull(u"RTF"))
                continue;
            const QString html = pageText(steps.fieldText(u"RTF"));
            QVERIFY2(!html.isEmpty(), qPrintable(steps.fieldText(u"RTF")));
            QTextDocument document;
            document.setHtml(html);
            // Pages tagged 200 only have to load; every other page must render to non-blank text.
            if (steps.fieldValue(u"PageTag").toInt() != 200)
                QVERIFY(!document.toPlainText().trimmed().isEmpty());
        }
        // The greeting's printer reminder is styled by the shared stylesheet.
        QTextDocument greeting;
        greeting.setHtml(pageText(u":/pages/step110.html"_s));
        // The reminder is the page's last block, and its colour is read from the first fragment of
        // that block.
        const QTextBlock last = greeting.lastBlock();
        QCOMPARE(last.text().trimmed(), u"Перевірте під’єднання принтера до Вашого комп’ютера."_s);
        QCOMPARE(last.begin().fragment().charFormat().foreground().color(), QColor(0xb0, 0, 0));
    }
};

QTEST_MAIN(InformationPagesTest)
#include "information_pages_test.moc"
