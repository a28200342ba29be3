#include "platform/x11_display.h"
#include "support/x11_keys.h"
#include "toolkit/mask_edit.h"
#include "wizard/step200_page.h"

#include <QVBoxLayout>
#include <QtTest>
#include <X11/Xlib.h>

using namespace Qt::StringLiterals;

namespace {
constexpr int ceilingMs = 10000;
} // namespace

// The masked editor under keys a keyboard sends through the X server.
class MaskEditKeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void undoneAndRedoneReplacementKeepsTheMask();
};

// Regression: after a replacement was undone and redone, a character the mask refuses left
// "1", a zero character and "1" in the editor instead of the text before.
void MaskEditKeyboardTest::undoneAndRedoneReplacementKeepsTheMask() {
    // A loaded machine may hold a key down long enough for the server to repeat it.
    XAutoRepeatOff(x11Display());
    XFlush(x11Display());
    QWidget window;
    auto* edit = new MaskEdit(&window);
    edit->setMask(Step200Page::PhonesMask);
    (new QVBoxLayout(&window))->addWidget(edit);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(edit->hasFocus(), ceilingMs);

    QVERIFY(X11Keys::type(u";"_s) && X11Keys::press({u"shift+Left"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(edit->selectedText(), u";"_s, ceilingMs);
    QVERIFY(X11Keys::type(u"19"_s));
    QTRY_COMPARE_WITH_TIMEOUT(edit->text(), u"19"_s, ceilingMs);
    QVERIFY(X11Keys::press({u"ctrl+z"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(edit->text(), u";"_s, ceilingMs);
    QVERIFY(X11Keys::press({u"ctrl+shift+z"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(edit->text(), u"19"_s, ceilingMs);
    // The refused "x" changes nothing; the "7" after it shows that it has been handled.
    QVERIFY(X11Keys::type(u"x7"_s));
    QTRY_COMPARE_WITH_TIMEOUT(edit->text(), u"197"_s, ceilingMs);
}

QTEST_MAIN(MaskEditKeyboardTest)
#include "mask_edit_keyboard_test.moc"
