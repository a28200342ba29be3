/*
 * Runs GetOpys on a student record set through ComposeFixture and reads back dm.mdOther, which
 * must hold exactly one record of seven numbered slots. For slot k of a listed document, nk equals
 * k and namek holds its text; later slots stay null, and every count, value and total is left
 * null. A table of cases fixes the inputs and the expected lines. A separate test calls GetOpys
 * twice to show that the second run replaces the first list instead of adding to it.
 */
#include "compose/inventory.h"
#include "support/compose_fixture.h"

using namespace Qt::StringLiterals;

namespace {

const QString kCard = u"Заява-реєстраційна картка"_s;
const QString kCertificate = u"Довідка з навчального закладу"_s;
const QString kAtestat = u"Копія атестата"_s;
const QString kMedical = u"Висновок закладу охорони здоров'я"_s;
const QString kSchoolTranslation =
    u"Переклад документа про отримання повної загальної середньої освіти державною мовою, "
    u"засвідчений в установленому законодавством порядку"_s;
const QString kPassportTranslation =
    u"Переклад паспорта державною мовою, засвідчений в установленому законодавством порядку"_s;
const QString kOtherDocTranslation = u"Переклад паспортного документа державною мовою, "
                                     u"засвідчений в установленому законодавством порядку"_s;

// One case: name becomes the test's suffix, and the four integers are written to the student's
// DocType, RegType, Umovi and Translate. lines is the expected list in order; only seven slots are
// checked.
struct OpysCase {
    const char* name;
    int docType, regType, umovi, translate;
    QStringList lines;
};

class GetOpysTest : public ComposeFixture, public ::testing::WithParamInterface<OpysCase> {};

TEST_P(GetOpysTest, ListsTheDocumentsNumbered) {
    const OpysCase& c = GetParam();
    setStudent({{u"DocType"_s, c.docType},
                {u"RegType"_s, c.regType},
                {u"Umovi"_s, c.umovi},
                {u"Translate"_s, c.translate}});
    GetOpys(dm);

    const TMemTable& table = *dm.mdOther;
    ASSERT_EQ(table.recordCount(), 1);
    for (int k = 1; k <= 7; ++k) {
        SCOPED_TRACE(k);
        // Traced with three_fixed_lines: n1 to n3 hold 1, 2 and 3 beside the card, passport copy
        // and certificate, while n4 to n7 and their names are null.
        if (k <= c.lines.size()) {
            EXPECT_EQ(table.fieldText(u"n%1"_s.arg(k)), QString::number(k));
            EXPECT_EQ(table.fieldText(u"name%1"_s.arg(k)), c.lines[k - 1]);
        } else {
            EXPECT_TRUE(table.fieldIsNull(u"n%1"_s.arg(k)));
            EXPECT_TRUE(table.fieldIsNull(u"name%1"_s.arg(k)));
        }
        // Counts and values are left for completion by hand.
        EXPECT_TRUE(table.fieldIsNull(u"count%1"_s.arg(k)));
        EXPECT_TRUE(table.fieldIsNull(u"value%1"_s.arg(k)));
    }
    EXPECT_TRUE(table.fieldIsNull(u"TotalCount"));
    EXPECT_TRUE(table.fieldIsNull(u"TotalValue"));
}

// Every list opens with the card line. In the last case the second slot is still numbered 2 but
// its text is empty.
const OpysCase kOpysCases[] = {
    {"example_everything",
     1,
     109,
     9,
     3,
     {kCard, u"Копія паспорта"_s, kAtestat, kMedical, kPassportTranslation, kSchoolTranslation}},
    {"three_fixed_lines", 1, 101, 0, 0, {kCard, u"Копія паспорта"_s, kCertificate}},
    {"birth_certificate_school_translation_alone",
     2,
     102,
     0,
     2,
     {kCard, u"Копія свідоцтва про народження"_s, kCertificate, kSchoolTranslation}},
    {"school_translation_after_medical",
     3,
     103,
     1,
     2,
     {kCard, u"Копія паспортного документа"_s, kCertificate, kMedical, kSchoolTranslation}},
    {"identity_translation_follows_the_document",
     3,
     101,
     0,
     1,
     {kCard, u"Копія паспортного документа"_s, kCertificate, kOtherDocTranslation}},
    {"unknown_document_type_keeps_its_numbered_line", 0, 101, 0, 0, {kCard, u""_s, kCertificate}},
};

INSTANTIATE_TEST_SUITE_P(Sets, GetOpysTest, ::testing::ValuesIn(kOpysCases),
                         [](const auto& info) { return std::string(info.param.name); });

class GetOpysRunTest : public ComposeFixture {};

TEST_F(GetOpysRunTest, EveryPrintRebuildsTheList) {
    setStudent({{u"DocType"_s, 1}, {u"RegType"_s, 109}, {u"Umovi"_s, 9}, {u"Translate"_s, 3}});
    GetOpys(dm);
    // Only Umovi and Translate are passed this time, yet name3 must still be the atestat copy, so
    // the fields not passed keep their earlier values. The slots the first run filled beyond the
    // new list must be cleared. The record must not be duplicated, and the table must be left in
    // Browse.
    setStudent({{u"Umovi"_s, 0}, {u"Translate"_s, 0}});
    GetOpys(dm);
    EXPECT_EQ(dm.mdOther->recordCount(), 1);
    EXPECT_EQ(dm.mdOther->state(), TMemTable::State::Browse);
    EXPECT_EQ(dm.mdOther->fieldText(u"name3"), kAtestat);
    EXPECT_TRUE(dm.mdOther->fieldIsNull(u"name4"));
    EXPECT_TRUE(dm.mdOther->fieldIsNull(u"n6"));
}

} // namespace
