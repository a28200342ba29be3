/*
 * Checks that HintStyle::install() sets the application's tooltip wake-up delay and tooltip
 * colour. It also checks that, after a tooltip event, a widget without its own display time gets
 * the program's time, while one that set its own keeps it.
 */
#include "ui/hint_style.h"

#include <QApplication>
#include <QLabel>
#include <QToolTip>
#include <QtTest>

using namespace Qt::StringLiterals;

class HintStyleTest : public QObject {
    Q_OBJECT
private slots:
    void hintsFollowTheProgramsSettings();
};

void HintStyleTest::hintsFollowTheProgramsSettings() {
    HintStyle::install();
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 300);
    QCOMPARE(QToolTip::palette().color(QPalette::ToolTipBase), QColor(249, 245, 219));
    QLabel withHint(u"Поле"_s);
    withHint.setToolTip(u"Підказка"_s);
    QLabel ownDuration(u"Поле"_s);
    ownDuration.setToolTip(u"Підказка"_s);
    ownDuration.setToolTipDuration(500);
    // Each label must be shown before the help event can raise its tooltip, and the durations are
    // read only after both events.
    for (QLabel* label : {&withHint, &ownDuration}) {
        label->show();
        QVERIFY(QTest::qWaitForWindowExposed(label));
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(label, &help);
    }
    QCOMPARE(withHint.toolTipDuration(), 3000); // hide pause
    QCOMPARE(ownDuration.toolTipDuration(), 500);
    QVERIFY(QToolTip::isVisible());
    // Hidden so that the tooltip does not outlive the labels.
    QToolTip::hideText();
}

QTEST_MAIN(HintStyleTest)
#include "hint_style_test.moc"
