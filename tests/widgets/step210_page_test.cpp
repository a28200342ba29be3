#include "data/tdm.h"
#include "wizard/step210_page.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(Step210Answers::Choice)

class Step210PageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        fDM = std::make_unique<TDM>();
        fDM->loadOtherCatalogues();
    }
    void init() { fDM->createApplicantRecord(); }

    void forwardRule_data();
    void forwardRule();
    void completeAddressPositionsTheRegionalCentre();

private:
    std::unique_ptr<TDM> fDM;
};

void Step210PageTest::forwardRule_data() {
    using Choice = Step210Answers::Choice;
    QTest::addColumn<QVariantMap>("changes"); // over a complete address, special conditions "Ні"
    QTest::addColumn<Choice>("translate");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("complete");
    const QVariant null;
    const QVariantMap none;
    QTest::newRow("complete") << none << Choice::No << false << true;
    QTest::newRow("no territory") << QVariantMap{{u"TerPlace"_s, null}} << Choice::No << false
                                  << false;
    QTest::newRow("four-digit index")
        << QVariantMap{{u"PostIndex"_s, u"0100"_s}} << Choice::No << false << false;
    QTest::newRow("no street type")
        << QVariantMap{{u"StreetType"_s, null}} << Choice::No << false << false;
    QTest::newRow("street without name")
        << QVariantMap{{u"StreetName"_s, u"   "_s}} << Choice::No << false << false;
    QTest::newRow("no house number")
        << QVariantMap{{u"HouseNum"_s, null}} << Choice::No << false << false;
    // With a street any house number value will do, even an empty one.
    QTest::newRow("street, empty house number")
        << QVariantMap{{u"HouseNum"_s, u""_s}} << Choice::No << false << true;
    QTest::newRow("no street, house number")
        << QVariantMap{{u"StreetType"_s, 0}, {u"StreetName"_s, null}} << Choice::No << false
        << true;
    QTest::newRow("no street, blank house number")
        << QVariantMap{{u"StreetType"_s, 0}, {u"StreetName"_s, null}, {u"HouseNum"_s, u" "_s}}
        << Choice::No << false << false;
    QTest::newRow("conditions unanswered")
        << QVariantMap{{u"Umovi"_s, null}} << Choice::No << false << false;
    QTest::newRow("conditions, number without date")
        << QVariantMap{{u"Umovi"_s, 9}, {u"ConclusionNum"_s, u"12"_s}} << Choice::No << false
        << false;
    QTest::newRow("conditions, number and date")
        << QVariantMap{{u"Umovi"_s, 9},
                       {u"ConclusionNum"_s, u"12"_s},
                       {u"ConclusionDate"_s, QDate(2011, 1, 1)}}
        << Choice::No << false << true;
    QTest::newRow("conditions, number of spaces")
        << QVariantMap{{u"Umovi"_s, 9},
                       {u"ConclusionNum"_s, u"  "_s},
                       {u"ConclusionDate"_s, QDate(2011, 1, 1)}}
        << Choice::No << false << false;
    QTest::newRow("translation unanswered") << none << Choice::None << false << false;
    QTest::newRow("translation, no document") << none << Choice::Yes << false << false;
    QTest::newRow("translation, a document") << none << Choice::Yes << true << true;
}

void Step210PageTest::forwardRule() {
    QFETCH(QVariantMap, changes);
    QFETCH(Step210Answers::Choice, translate);
    QFETCH(bool, ticked);
    QFETCH(bool, complete);
    TMemTable& student = *fDM->mdStudent;
    student.setFieldValue(u"TerPlace", u"8000000000"_s);
    student.setFieldValue(u"PostIndex", u"01001"_s);
    student.setFieldValue(u"StreetType", 1);
    student.setFieldValue(u"StreetName", u"Хрещатик"_s);
    student.setFieldValue(u"HouseNum", u"1"_s);
    student.setFieldValue(u"Umovi", 0);
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        student.setFieldValue(it.key(), it.value());
    QCOMPARE(Step210Complete(student, {translate, ticked}), complete);
}

void Step210PageTest::completeAddressPositionsTheRegionalCentre() {
    QStackedWidget pages;
    QPushButton forward;
    Step210Page page(&pages);
    page.createPage(&forward);
    TMemTable& student = *fDM->mdStudent;
    TMemTable& centres = *fDM->mdRegCenters;
    centres.first();
    // Lviv region (46) is served by centre 2; an incomplete address positions nothing.
    student.setFieldValue(u"TerPlace", u"4610100000"_s);
    student.setFieldValue(u"PostIndex", u"79000"_s);
    student.setFieldValue(u"StreetType", 0);
    QVERIFY(!page.ValidPlaceAddress());
    QCOMPARE(centres.fieldValue(u"RCID").toInt(), 1);
    student.setFieldValue(u"HouseNum", u"12А"_s);
    QVERIFY(page.ValidPlaceAddress());
    QCOMPARE(centres.fieldValue(u"RCID").toInt(), 2);
}

QTEST_MAIN(Step210PageTest)
#include "step210_page_test.moc"
