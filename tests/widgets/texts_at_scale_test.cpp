// Every text of every window fits its control at the scale factor a high-resolution screen is
// given (QT_SCALE_FACTOR, set for the whole run before the application starts; the test runs
// once without it and once at each factor).
#include "support/catalogue_module.h"
#include "support/window_walk.h"
#include "ui/hint_style.h"
#include "ui/interface_fonts.h"
#include "ui/interface_texts.h"
#include "ui/menu_bar_metrics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The widest line of a plain text in the font.
int widestLine(const QString& text, const QFont& font) {
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The text as shown where "&" marks a mnemonic: the single "&" is not drawn, "&&" is one.
QString withoutMnemonic(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && ++i == text.size())
            break;
        shown += text[i];
    }
    return shown;
}

// The width a label's text needs on one line per paragraph.
int labelTextWidth(const QLabel& label) {
    if (!Qt::mightBeRichText(label.text()) || label.textFormat() == Qt::PlainText) {
        // A label with a buddy underlines its mnemonic.
        const QString text = label.buddy() ? withoutMnemonic(label.text()) : label.text();
        return widestLine(text, label.font());
    }
    QTextDocument document;
    document.setDefaultFont(label.font());
    document.setDocumentMargin(0);
    document.setHtml(label.text());
    return qCeil(document.idealWidth());
}

// What of the label's text does not fit it: empty when all of it shows.
QString labelOverflow(const QLabel& label) {
    if (label.text().isEmpty())
        return {};
    const QRect room = label.contentsRect().adjusted(label.margin(), label.margin(),
                                                     -label.margin(), -label.margin());
    if (label.wordWrap()) {
        const int needed = label.heightForWidth(label.width());
        return needed > label.height()
                   ? u"needs %1 px high, has %2"_s.arg(needed).arg(label.height())
                   : QString();
    }
    const int needed = labelTextWidth(label) + qMax(0, label.indent());
    return needed > room.width() ? u"needs %1 px wide, has %2"_s.arg(needed).arg(room.width())
                                 : QString();
}

// The room a button's style leaves for its text and icon.
QRect buttonContents(const QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    if (qobject_cast<const QCheckBox*>(&button))
        return button.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &button);
    if (qobject_cast<const QRadioButton*>(&button))
        return button.style()->subElementRect(QStyle::SE_RadioButtonContents, &option, &button);
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
}

// What of the button's text does not fit it: empty when all of it shows.
QString buttonOverflow(const QAbstractButton& button) {
    if (button.text().isEmpty())
        return {};
    if (auto* tool = qobject_cast<const QToolButton*>(&button)) {
        const int needed = tool->sizeHint().width();
        return needed > tool->width() ? u"needs %1 px wide, has %2"_s.arg(needed).arg(tool->width())
                                      : QString();
    }
    int needed = widestLine(withoutMnemonic(button.text()), button.font());
    if (!button.icon().isNull())
        needed += button.iconSize().width() + 4; // the style's gap between icon and text
    const int room = buttonContents(button).width();
    return needed > room ? u"needs %1 px wide, has %2"_s.arg(needed).arg(room) : QString();
}

// Every visible label and button of the window whose text does not fit, and prints what was
// checked.
QStringList clippedTexts(QWidget& window, const QString& title) {
    QStringList clipped;
    int labels = 0;
    int buttons = 0;
    const auto name = [](const QWidget& widget, const QString& text) {
        return u"%1 %2 \"%3\": "_s.arg(QString::fromLatin1(widget.metaObject()->className()),
                                       widget.objectName(), text.simplified().left(40));
    };
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&window) || label->window() != &window)
            continue;
        ++labels;
        if (const QString overflow = labelOverflow(*label); !overflow.isEmpty())
            clipped << name(*label, label->text()) + overflow;
    }
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&window) || button->window() != &window)
            continue;
        ++buttons;
        if (const QString overflow = buttonOverflow(*button); !overflow.isEmpty())
            clipped << name(*button, button->text()) + overflow;
    }
    qInfo("%s at %.2g: %d labels, %d buttons, %lld clipped", qPrintable(title),
          window.devicePixelRatioF(), labels, buttons, static_cast<long long>(clipped.size()));
    return clipped;
}

void verifyTextsFit(QWidget& window, const QString& title) {
    // The run's scale factor reaches the window (a platform without it would pass unscaled).
    QCOMPARE(window.devicePixelRatioF(),
             qEnvironmentVariable("QT_SCALE_FACTOR", u"1"_s).toDouble());
    const QStringList clipped = clippedTexts(window, title);
    QVERIFY2(clipped.isEmpty(), qPrintable(title + u": "_s + clipped.join(u"; "_s)));
}

} // namespace

class TextsAtScaleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void mainWindow_data();
    void mainWindow();
    void otherWindows_data();
    void otherWindows();
};

Q_DECLARE_METATYPE(WindowWalk::Stop)

void TextsAtScaleTest::initTestCase() {
    // The look, fonts and texts the program starts with.
    HintStyle::install();
    RegisterInterfaceFonts();
    InstallMenuBarMeasure();
    LocalizeInterfaceTexts();
    CatalogueModule();
}

void TextsAtScaleTest::mainWindow_data() {
    QTest::addColumn<WindowWalk::Stop>("stop");
    for (const WindowWalk::Stop& stop : WindowWalk::mainWindowStops())
        QTest::newRow(qPrintable(stop.title)) << stop;
}

void TextsAtScaleTest::mainWindow() {
    QFETCH(WindowWalk::Stop, stop);
    WindowWalk::visitMainWindow(stop, verifyTextsFit);
}

void TextsAtScaleTest::otherWindows_data() {
    QTest::addColumn<int>("window"); // in WindowWalk::otherWindows
    const QList<WindowWalk::Window> windows = WindowWalk::otherWindows();
    for (int index = 0; index < windows.size(); ++index)
        QTest::newRow(qPrintable(windows.at(index).title)) << index;
}

void TextsAtScaleTest::otherWindows() {
    QFETCH(int, window);
    WindowWalk::otherWindows().at(window).visitWith(verifyTextsFit);
}

QTEST_MAIN(TextsAtScaleTest)
#include "texts_at_scale_test.moc"
