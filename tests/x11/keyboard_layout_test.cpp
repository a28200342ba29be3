/*
 * Checks that KeyboardLayout::activate switches the X keyboard's XKB group to the Ukrainian layout
 * and that restore switches it back. setxkbmap sets the configured layouts first, and XKB reports
 * the active group, where 0 is the first layout listed.
 */
#include "platform/keyboard_layout.h"
#include "platform/x11_display.h"

#include <QProcess>
#include <QtTest>
#include <X11/XKBlib.h>

using namespace Qt::StringLiterals;

// Runs on its own Xvfb: switching groups there touches no one else's keyboard.
class KeyboardLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void switchesToTheUkrainianGroupAndBack();
    void failsWhenNoUkrainianGroupIsConfigured();

private:
    static void setLayouts(const QString& layouts);
    static int currentGroup();
};

void KeyboardLayoutTest::setLayouts(const QString& layouts) {
    QProcess process;
    process.start(u"setxkbmap"_s, {u"-layout"_s, layouts});
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitCode(), 0);
}

int KeyboardLayoutTest::currentGroup() {
    XkbStateRec state{};
    XkbGetState(x11Display(), XkbUseCoreKbd, &state);
    return state.group;
}

void KeyboardLayoutTest::switchesToTheUkrainianGroupAndBack() {
    setLayouts(u"us,ua"_s);
    QVERIFY(x11Display());
    QCOMPARE(currentGroup(), 0);
    // With "us,ua" configured, the Ukrainian layout is group 1.
    QVERIFY(KeyboardLayout::activate(u"00000422"_s));
    QCOMPARE(currentGroup(), 1);
    KeyboardLayout::restore();
    QCOMPARE(currentGroup(), 0);
    // After the restore, "00000409" is refused in this setup.
    QVERIFY(!KeyboardLayout::activate(u"00000409"_s));
}

void KeyboardLayoutTest::failsWhenNoUkrainianGroupIsConfigured() {
    setLayouts(u"us"_s);
    // With only "us" configured, activate reports false and the group stays 0.
    QVERIFY(!KeyboardLayout::activate(u"00000422"_s));
    QCOMPARE(currentGroup(), 0);
}

QTEST_MAIN(KeyboardLayoutTest)
#include "keyboard_layout_test.moc"
