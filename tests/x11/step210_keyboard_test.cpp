#include "data/tdm.h"
#include "pickers/frm_address.h"
#include "platform/clock.h"
#include "platform/keyboard_layout.h"
#include "platform/x11_display.h"
#include "support/x11_keys.h"
#include "toolkit/lookup_combo.h"
#include "toolkit/mask_edit.h"
#include "toolkit/tag_check_box.h"
#include "toolkit/tag_radio_button.h"
#include "toolkit/tree_list.h"
#include "toolkit/typed_date_edit.h"
#include "ui/frm_doalog.h"
#include "ui/interface_fonts.h"
#include "ui/interface_texts.h"
#include "wizard/frm_main.h"
#include "wizard/step200_page.h"
#include "wizard/step210_page.h"
#include "wizard/step230_page.h"
#include "wizard/step_page.h"

#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>
#include <X11/Xlib.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int ceilingMs = 10000;

QString focusedTerID(TreeList& tree) {
    const int row = tree.focusedRow();
    return row < 0 ? QString()
                   : DM->mdKOATUU->value(row, DM->mdKOATUU->fieldIndex(u"TerID")).toString();
}

} // namespace

// Step 210 in the program's main window on a display of its own, by keyboard alone: every key
// reaches the program through the X server, and the territory is found in the real picker
// by typing its name. The registration then goes on to step 300.
class Step210KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void addressByKeyboardAlone();
};

void Step210KeyboardTest::addressByKeyboardAlone() {
    // The keyboard as start-up leaves it: the Ukrainian layout beside the Latin one.
    QVERIFY(QProcess::execute(u"setxkbmap"_s, {u"-layout"_s, u"us,ua"_s}) == 0);
    const Clock::FixedToday today(QDate(2012, 3, 1));
    QStringList messages;
    const TfrmDoalog::TestResponder responder([&](const QString& text, int) {
        messages << text;
        return int(TfrmDoalog::mrOk);
    });
    RegisterInterfaceFonts();
    TDM dm;
    dm.loadSchools();
    dm.loadTerritories();
    dm.loadOtherCatalogues();
    LocalizeInterfaceTexts();

    QVERIFY(KeyboardLayout::activate(u"00000422"_s));
    // A loaded machine may hold a key down long enough for the server to repeat it.
    XAutoRepeatOff(x11Display());
    XFlush(x11Display());
    TfrmMain window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const auto currentStep = [&] { return StepPage::StepPageTag(window.pcSteps->currentWidget()); };
    // From the start page to step 200 with the space bar on the focused button.
    for (int step : {110, 120, 200}) {
        QVERIFY(X11Keys::press({u"space"_s}));
        QTRY_COMPARE_WITH_TIMEOUT(currentStep(), step, ceilingMs);
    }
    // Tab (or the key given) until the control has the focus; false when it never gets it.
    const auto tabTo = [&](QWidget* control, const QString& key = u"Tab"_s) {
        for (int tab = 0; tab < 40 && QApplication::focusWidget() != control; ++tab) {
            QWidget* before = QApplication::focusWidget();
            if (!X11Keys::press({key}) ||
                !QTest::qWaitFor([&] { return QApplication::focusWidget() != before; }, ceilingMs))
                return false;
        }
        return QApplication::focusWidget() == control;
    };
    const auto tabToForward = [&] { return tabTo(window.btnForward); };
    // Step 200 has a keyboard walk of its own: here its region and the record's fields are set
    // as its editors set them, then on by Tab and the space bar.
    TMemTable& student = *dm.mdStudent;
    window.tsStep200->Step200edRegion->setValue(u"05"_s);
    student.setFieldValue(u"BirthDay", QDate(1994, 3, 2));
    student.setFieldValue(u"DocType", 1);
    student.setFieldValue(u"RegType", 109);
    QTRY_VERIFY_WITH_TIMEOUT(window.btnForward->isEnabled(), ceilingMs);
    QCOMPARE(dm.FilterRegID, u"05"_s);
    QVERIFY(tabToForward());
    QVERIFY(X11Keys::press({u"space"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(currentStep(), 210, ceilingMs);

    Step210Page& page = *window.tsStep210;
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), page.Step210edPostIndex, ceilingMs);
    X11Keys::snapshot(window.frameGeometry(), u"step210_entered"_s);
    QVERIFY(X11Keys::press({u"shift+Tab"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), page.Step210btnGetAddress, ceilingMs);

    // The picker: the region of step 200 is chosen; the city is found by typing its name.
    bool found = false;
    const PickerDialog::ScopedShownHook hook([&](PickerDialog& picker) {
        auto& form = static_cast<TfrmAddress&>(picker);
        if (QTest::qWaitFor([&] { return picker.isActiveWindow() && form.tlKOATUU->hasFocus(); },
                            ceilingMs) &&
            X11Keys::type(u"м.жм"_s) &&
            QTest::qWaitFor([&] { return focusedTerID(*form.tlKOATUU) == u"0510300000"; },
                            ceilingMs)) {
            found = true;
            X11Keys::snapshot(picker.frameGeometry(), u"step210_picker_search"_s);
            X11Keys::press({u"Tab"_s, u"space"_s});
        }
        if (!QTest::qWaitFor([&] { return !picker.isVisible(); }, ceilingMs))
            picker.btnCancelClick(); // never leave a modal window open
    });
    QVERIFY(X11Keys::press({u"space"_s}));
    QTRY_VERIFY_WITH_TIMEOUT(found && !student.fieldIsNull(u"TerPlace"), ceilingMs);
    QCOMPARE(student.fieldValue(u"TerPlace"), QVariant(u"0510300000"_s));
    QCOMPARE(page.Step210mTerAddress->toPlainText(), u"м.Жмеринка, Вінницька область"_s);
    // No window manager runs on this display to give the main window back the keyboard.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), page.Step210edPostIndex, ceilingMs);

    // The address, Enter moving on from each editor.
    QVERIFY(X11Keys::type(u"23100"_s) && X11Keys::press({u"Return"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), page.Step210edStreetType, ceilingMs);
    QVERIFY(X11Keys::press({u"Down"_s, u"Return"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), page.Step210edStreetName, ceilingMs);
    QVERIFY(X11Keys::type(u"Соборна"_s) && X11Keys::press({u"Return"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), page.Step210edHouseNum, ceilingMs);
    QVERIFY(X11Keys::type(u"12а"_s) && X11Keys::press({u"Return"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), page.Step210edFlatNum, ceilingMs);
    QVERIFY(X11Keys::type(u"4"_s) && X11Keys::press({u"Return"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), page.Step210rbtHaveConclusion,
                              ceilingMs);
    // Special conditions "Так" with the conclusion's number and date.
    QVERIFY(X11Keys::press({u"space"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), page.Step210edOtherNum, ceilingMs);
    QVERIFY(X11Keys::type(u"125/4"_s) && X11Keys::press({u"Return"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), page.Step210edOtherDate, ceilingMs);
    // The date as its hint tells, digits alone. The answered group is one stop: on to the
    // foreign-document question.
    QVERIFY(X11Keys::type(u"15012012"_s));
    QTRY_COMPARE_WITH_TIMEOUT(page.Step210edOtherDate->text(), u"15.01.2012"_s, ceilingMs);
    QVERIFY(X11Keys::press({u"Return"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), page.Step210rbtHaveTranslate, ceilingMs);
    // Back onto "Так" and the space bar again: the answer already chosen keeps the conclusion.
    QVERIFY(tabTo(page.Step210rbtHaveConclusion, u"shift+Tab"_s));
    QVERIFY(X11Keys::press({u"space"_s}));
    QVERIFY(tabTo(page.Step210rbtHaveTranslate));
    QCOMPARE(student.fieldValue(u"ConclusionNum"), QVariant(u"125/4"_s));
    QCOMPARE(student.fieldValue(u"ConclusionDate"), QVariant(QDate(2012, 1, 15)));
    // Both documents were made out in a foreign language.
    QVERIFY(X11Keys::press({u"space"_s, u"Tab"_s, u"space"_s, u"Tab"_s, u"space"_s}));
    QTRY_VERIFY_WITH_TIMEOUT(page.Step210cbxSchool->isChecked(), ceilingMs);
    QTRY_VERIFY_WITH_TIMEOUT(window.btnForward->isEnabled(), ceilingMs);
    QVERIFY(messages.isEmpty());
    X11Keys::snapshot(window.frameGeometry(), u"step210_filled"_s);

    const QVariantMap expected = {{u"PostIndex"_s, u"23100"_s},
                                  {u"StreetType"_s, 1},
                                  {u"StreetName"_s, u"Соборна"_s},
                                  {u"HouseNum"_s, u"12А"_s},
                                  {u"FlatNum"_s, u"4"_s},
                                  {u"Umovi"_s, 9},
                                  {u"ConclusionNum"_s, u"125/4"_s},
                                  {u"ConclusionDate"_s, QDate(2012, 1, 15)},
                                  {u"Translate"_s, 3}};
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(student.fieldValue(it.key()), it.value());
    QCOMPARE(dm.mdRegCenters->fieldValue(u"RCID").toInt(), 5); // Vinnytsia's region

    // On to step 230 with Tab and the space bar, a subject, and on to step 300.
    for (int step : {230, 300}) {
        if (step == 300) {
            QVERIFY(X11Keys::press({u"space"_s})); // the first subject box has the focus
            QTRY_VERIFY_WITH_TIMEOUT(window.tsStep230->subjectBox(1)->isChecked(), ceilingMs);
        }
        QVERIFY(tabToForward());
        QVERIFY(X11Keys::press({u"space"_s}));
        QTRY_COMPARE_WITH_TIMEOUT(currentStep(), step, ceilingMs);
    }
    X11Keys::snapshot(window.frameGeometry(), u"step300"_s);
    QVERIFY(dm.CardPending);
    QCOMPARE(student.fieldText(u"RegNum").size(), 10);
    dm.CardPending = false;
    KeyboardLayout::restore();
}

QTEST_MAIN(Step210KeyboardTest)
#include "step210_keyboard_test.moc"
