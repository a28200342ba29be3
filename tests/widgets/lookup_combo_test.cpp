/*
 * Checks LookupCombo, a combo box that shows the name for a key taken from a list table and
 * reports the key through valueChanged. The tests cover a key missing from the list, choosing by
 * keyboard, following the table's filter, the drop-down height and the popup shown for an empty
 * list. All tests share one regions table and one filter predicate that hides the row whose code
 * equals hiddenCode. init() clears that code, turns filtering off and refills four regions.
 */
#include "data/mem_table.h"
#include "toolkit/lookup_combo.h"
#include "ui/interface_texts.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

// A list of regions keyed by a two-digit text code.
class LookupComboTest : public QObject {
    Q_OBJECT
private:
    // Column 0 is the code and column 1 is the name.
    TMemTable regions{u"regions"_s,
                      {FieldDef::text(u"RegID"_s, 2), FieldDef::text(u"RegName"_s, 50)}};
    QString hiddenCode; // rows the filter hides

    // Codes are five times the row number, zero-padded to at least two digits. For example, row 1
    // gives "05", row 4 gives "20" and row 27 gives "135". Names are "Область" followed by the row
    // number.
    void fill(int count) {
        regions.close();
        for (int i = 1; i <= count; ++i)
            regions.appendLoadedRow(
                {u"%1"_s.arg(i * 5, 2, 10, QChar(u'0')), u"Область %1"_s.arg(i)});
        regions.open();
    }

private slots:
    void initTestCase() {
        LocalizeInterfaceTexts();
        // Set once: the predicate reads hiddenCode on each call, so tests hide a row by changing
        // that string and refiltering.
        regions.setFilter(
            [this](const TMemTable& t, int row) { return t.textAt(row, 0) != hiddenCode; });
    }
    void init() {
        hiddenCode.clear();
        regions.setFiltered(false);
        fill(4); // 05, 10, 15, 20
    }

    void keepsAKeyOutsideTheList();
    void userChoiceIsPostedAtOnce();
    void followsTheListWhenItIsFiltered();
    void showsExactlyItsRows_data();
    void showsExactlyItsRows();
    void emptyListSaysSo();
};

void LookupComboTest::keepsAKeyOutsideTheList() {
    LookupCombo combo(&regions, u"RegID"_s, u"RegName"_s);
    QSignalSpy changed(&combo, &LookupCombo::valueChanged);
    QVERIFY(!combo.value().isValid());
    QCOMPARE(combo.currentText(), QString());

    // A code in the list shows its name: "10" is row 2, "Область 2".
    combo.setValue(u"10"_s);
    QCOMPARE(combo.currentText(), u"Область 2"_s);
    combo.setValue(u"99"_s); // no such region: shown empty, reported as it is
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(combo.currentText(), QString());
    QCOMPARE(combo.value(), QVariant(u"99"_s));
    combo.setValue(u"99"_s); // the same key again is no change
    combo.setValue(QVariant());
    QVERIFY(!combo.value().isValid());

    // The three emitted values are "10", "99" and the invalid value. The repeated "99" emits
    // nothing.
    QCOMPARE(changed.size(), 3);
    QCOMPARE(changed.at(0).at(0), QVariant(u"10"_s));
    QCOMPARE(changed.at(1).at(0), QVariant(u"99"_s));
    QVERIFY(!changed.at(2).at(0).isValid());
}

void LookupComboTest::userChoiceIsPostedAtOnce() {
    LookupCombo combo(&regions, u"RegID"_s, u"RegName"_s);
    combo.setValue(u"05"_s);
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    QSignalSpy changed(&combo, &LookupCombo::valueChanged);
    // One Down press moves from "05" to "10" and reports it at once, not when focus leaves.
    QTest::keyClick(&combo, Qt::Key_Down);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0), QVariant(u"10"_s));
    QCOMPARE(combo.value(), QVariant(u"10"_s));
    QCOMPARE(regions.recNo(), 0); // the list does not move the table
}

void LookupComboTest::followsTheListWhenItIsFiltered() {
    LookupCombo combo(&regions, u"RegID"_s, u"RegName"_s);
    combo.setValue(u"15"_s);
    QSignalSpy changed(&combo, &LookupCombo::valueChanged);
    // Hiding the selected row blanks the text but keeps the key as the value.
    hiddenCode = u"15"_s;
    regions.setFiltered(true);
    QCOMPARE(combo.currentText(), QString());
    QCOMPARE(combo.value(), QVariant(u"15"_s));
    hiddenCode = u"05"_s;
    // With "05" hidden instead, "15" is back in the list and shows as "Область 3". No valueChanged
    // is emitted at any point, because the key never changed.
    regions.refilter();
    QCOMPARE(combo.currentText(), u"Область 3"_s);
    QCOMPARE(changed.size(), 0);
}

void LookupComboTest::showsExactlyItsRows_data() {
    QTest::addColumn<int>("listRows");
    QTest::addColumn<int>("dropDownRows");
    QTest::addColumn<int>("shown");
    // The last column is how many whole rows the open list should show. That is the drop-down row
    // count, capped by the number of rows in the list.
    QTest::newRow("10 of 27 regions") << 27 << 10 << 10;
    QTest::newRow("13 of 27") << 27 << 13 << 13;
    QTest::newRow("all 27") << 27 << 27 << 27;
    QTest::newRow("a shorter list") << 5 << 10 << 5;
}

void LookupComboTest::showsExactlyItsRows() {
    QFETCH(int, listRows);
    QFETCH(int, dropDownRows);
    QFETCH(int, shown);
    fill(listRows);
    QWidget window;
    window.resize(300, 60);
    LookupCombo combo(&regions, u"RegID"_s, u"RegName"_s, &window);
    combo.setGeometry(10, 10, 200, 22);
    combo.setDropDownRows(dropDownRows);
    combo.setValue(u"05"_s);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    combo.showPopup();
    // QTRY_VERIFY below polls because the popup may become visible only after events are
    // processed.
    QAbstractItemView* view = combo.view();
    QTRY_VERIFY(view->isVisible());
    const QRect viewport = view->viewport()->rect();
    int whole = 0;
    // A row counts as shown only when its rectangle lies wholly inside the viewport. Any other row
    // must start at or below the viewport's bottom, so no row is shown cut.
    for (int row = 0; row < listRows; ++row) {
        const QRect r = view->visualRect(view->model()->index(row, combo.modelColumn()));
        if (viewport.contains(r))
            ++whole;
        else // nothing of a row after the last whole one is in sight
            QVERIFY2(r.top() >= viewport.bottom(), qPrintable(u"row %1 cut"_s.arg(row)));
    }
    QCOMPARE(whole, shown);
    combo.hidePopup();
}

void LookupComboTest::emptyListSaysSo() {
    // One region, "05", which the filter then hides, so the combo's list is empty.
    fill(1);
    hiddenCode = u"05"_s;
    regions.setFiltered(true);
    QWidget window;
    LookupCombo combo(&regions, u"RegID"_s, u"RegName"_s, &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    combo.showPopup();
    // The empty-list notice is a QLabel child of the combo with this object name.
    auto* popup = combo.findChild<QLabel*>(u"emptyListPopup"_s);
    QVERIFY(popup);
    QTRY_VERIFY(popup->isVisible());
    // The text is the Ukrainian form of "<No data to display>", installed by initTestCase.
    QCOMPARE(popup->text(), u"Відсутні дані"_s);
    combo.hidePopup();
    QVERIFY(!popup->isVisible());
}

QTEST_MAIN(LookupComboTest)
#include "lookup_combo_test.moc"
