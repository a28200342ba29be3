#include "data/tdm.h"
#include "wizard/step200_page.h"

#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
const QDate today(2012, 5, 1);
} // namespace

class Step200PageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        fDM = std::make_unique<TDM>();
        fDM->loadOtherCatalogues();
    }
    void init() { fDM->createApplicantRecord(); }

    void forwardRule_data();
    void forwardRule();

private:
    std::unique_ptr<TDM> fDM;
};

void Step200PageTest::forwardRule_data() {
    QTest::addColumn<bool>("regionChosen");
    QTest::addColumn<QVariantMap>("changes"); // over a complete record of type 102
    QTest::addColumn<bool>("complete");
    const QVariant null;
    const QString guid = u"{00000000-0000-0000-0000-000000000001}"_s;
    QTest::newRow("complete") << true << QVariantMap{} << true;
    QTest::newRow("no region") << false << QVariantMap{} << false;
    QTest::newRow("no document type") << true << QVariantMap{{u"DocType"_s, null}} << false;
    QTest::newRow("no birth date") << true << QVariantMap{{u"BirthDay"_s, null}} << false;
    QTest::newRow("born today") << true << QVariantMap{{u"BirthDay"_s, today}} << false;
    QTest::newRow("born yesterday")
        << true << QVariantMap{{u"BirthDay"_s, today.addDays(-1)}} << true;
    QTest::newRow("no registration type") << true << QVariantMap{{u"RegType"_s, null}} << false;
    // Type 101 asks for an institution (SelectObject 1); the others do not.
    QTest::newRow("101 without institution") << true << QVariantMap{{u"RegType"_s, 101}} << false;
    QTest::newRow("101 with institution")
        << true << QVariantMap{{u"RegType"_s, 101}, {u"SCID"_s, guid}} << true;
    QTest::newRow("109 without institution") << true << QVariantMap{{u"RegType"_s, 109}} << true;
}

void Step200PageTest::forwardRule() {
    QFETCH(bool, regionChosen);
    QFETCH(QVariantMap, changes);
    QFETCH(bool, complete);
    TMemTable& student = *fDM->mdStudent;
    student.setFieldValue(u"BirthDay", QDate(1994, 3, 2));
    student.setFieldValue(u"DocType", 1);
    student.setFieldValue(u"RegType", 102);
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        student.setFieldValue(it.key(), it.value());
    QCOMPARE(Step200Complete(student, *fDM->mdRegTypes, regionChosen, today), complete);
}

QTEST_MAIN(Step200PageTest)
#include "step200_page_test.moc"
