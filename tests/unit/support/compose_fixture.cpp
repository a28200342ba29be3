/*
 * Prepares the data module for the composition tests from the fixture catalogues, and gives
 * helpers that write applicant fields, tick subjects and choose an institution by moving the
 * mdSchools cursor to it.
 */
#include "compose_fixture.h"

#include "fixture_catalogues.h"

void ComposeFixture::SetUp() {
    loadFixtureCatalogues(dm);
}

void ComposeFixture::setStudent(const QVariantHash& fields) {
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        dm.mdStudent->setFieldValue(it.key(), it.value());
}

void ComposeFixture::tickSubjects(const QList<QPair<int, QVariant>>& ticks) {
    TMemTable& subjects = *dm.mdSubjects;
    for (const auto& [subjId, langId] : ticks) {
        // ASSERT_TRUE inside a void helper returns only from the helper, so the calling test goes
        // on unless it checks for a fatal failure.
        ASSERT_TRUE(subjects.locate(u"SubjID", subjId)) << subjId;
        subjects.edit();
        subjects.setFieldValue(u"Checked", 1);
        subjects.setFieldValue(u"LangID", langId);
        subjects.post();
    }
}

void ComposeFixture::chooseSchool(const QString& eonid) {
    // AllRows finds the institution even when the current filter hides it.
    ASSERT_TRUE(dm.mdSchools->locate(u"EONID", eonid, TMemTable::Scope::AllRows))
        << eonid.toStdString();
}
