/*
 * Checks GetSelectedSubjs, which reads the subjects ticked in mdSubjects and writes a single row
 * into mdSubjLang. The row holds up to four subject IDs, subject names and language names, plus an
 * eight-digit bar code. Each unused place has ID 0 and "*****" for both names, and the fifth-place
 * fields stay null. ComposeFixture provides dm and tickSubjects, which sets the ticks and
 * languages for each case. The run tests show that every call rebuilds the row, and that the scan
 * stops at the fourth chosen subject.
 */
#include "compose/subject_table.h"
#include "support/compose_fixture.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

// Printed for a subject or language name when the place is empty or has no language to show.
const QString kNone = u"*****"_s;

struct SubjCase {
    const char* name;
    // A null QVariant stands for a tick with no language chosen.
    QList<QPair<int, QVariant>> ticks; // SubjID -> language
    std::array<int, 4> subj;
    std::array<QString, 4> subjName;
    std::array<QString, 4> langName;
    // Two digits per place, in place order, looked up from the subject and language pair, with 00
    // for an empty place: "01125800" is 01, 12, 58 and 00.
    QString barCode;
};

class GetSelectedSubjsTest : public ComposeFixture,
                             public ::testing::WithParamInterface<SubjCase> {};

TEST_P(GetSelectedSubjsTest, FillsTheFourPlacesAndTheCode) {
    const SubjCase& c = GetParam();
    tickSubjects(c.ticks);
    GetSelectedSubjs(dm);

    const TMemTable& table = *dm.mdSubjLang;
    ASSERT_EQ(table.recordCount(), 1);
    for (int i = 0; i < 4; ++i) {
        const int place = i + 1;
        SCOPED_TRACE(place);
        EXPECT_EQ(table.fieldValue(u"Subj%1"_s.arg(place)), QVariant(c.subj[i]));
        EXPECT_EQ(table.fieldText(u"Subj%1Name"_s.arg(place)), c.subjName[i]);
        EXPECT_EQ(table.fieldText(u"Lang%1Name"_s.arg(place)), c.langName[i]);
    }
    // Only four places are filled, even though the table also has fields for a fifth.
    for (const QString& field : {u"Subj5"_s, u"Subj5Name"_s, u"Lang5Name"_s})
        EXPECT_TRUE(table.fieldIsNull(field)) << field.toStdString();
    EXPECT_EQ(table.fieldText(u"BarCode"), c.barCode);
}

const QVariant kNoLang;

// Codes can be compared across cases. Subject 3 gives 10 both without a language and with language
// 0, but 12 with language 2. Subject 2 gives 02 without a language and 03 with language 1.
const SubjCase kSubjCases[] = {
    {"example_three_subjects",
     {{1, kNoLang}, {3, 2}, {12, kNoLang}},
     {1, 3, 12, 0},
     {u"Українська мова і література"_s, u"Математика"_s, u"Англійська мова"_s, kNone},
     {kNone, u"російська"_s, kNone, kNone},
     u"01125800"_s},
    {"none_ticked",
     {},
     {0, 0, 0, 0},
     {kNone, kNone, kNone, kNone},
     {kNone, kNone, kNone, kNone},
     u"00000000"_s},
    {"only_first_four_in_catalogue_order",
     {{16, kNoLang}, {5, kNoLang}, {4, kNoLang}, {3, kNoLang}, {2, kNoLang}},
     {2, 3, 4, 5},
     {u"Історія України"_s, u"Математика"_s, u"Всесвітня історія"_s, u"Фізика"_s},
     {kNone, kNone, kNone, kNone},
     u"02101826"_s},
    {"translatable_without_language_is_language_0",
     {{2, kNoLang}, {3, 0}},
     {2, 3, 0, 0},
     {u"Історія України"_s, u"Математика"_s, kNone, kNone},
     {kNone, kNone, kNone, kNone},
     u"02100000"_s},
    {"language_1_prints_its_stored_name",
     {{2, 1}},
     {2, 0, 0, 0},
     {u"Історія України"_s, kNone, kNone, kNone},
     {u"<перекладу не потребую>"_s, kNone, kNone, kNone},
     u"03000000"_s},
    // A pair the catalogue does not hold (a language on a subject that is never translated)
    // gives the empty-place code instead of whatever row the catalogue cursor rested on.
    {"pair_missing_from_catalogue_gives_00",
     {{12, 2}, {8, 7}},
     {8, 12, 0, 0},
     {u"Географія"_s, u"Англійська мова"_s, kNone, kNone},
     {u"румунська"_s, kNone, kNone, kNone},
     u"57000000"_s},
};

INSTANTIATE_TEST_SUITE_P(Choices, GetSelectedSubjsTest, ::testing::ValuesIn(kSubjCases),
                         [](const auto& info) { return std::string(info.param.name); });

class GetSelectedSubjsRunTest : public ComposeFixture {};

TEST_F(GetSelectedSubjsRunTest, EveryPrintRebuildsTheTableFromScratch) {
    tickSubjects({{1, kNoLang}, {3, 2}, {12, kNoLang}});
    GetSelectedSubjs(dm);
    GetSelectedSubjs(dm);
    // Two calls still leave one row with the same code, so the table is emptied before each
    // rebuild.
    EXPECT_EQ(dm.mdSubjLang->recordCount(), 1);
    EXPECT_EQ(dm.mdSubjLang->fieldText(u"BarCode"), u"01125800"_s);

    // Unticking subject 3 moves subject 12 into the second place. Its code 58 follows 01, and its
    // language name is "*****" because it has no language.
    dm.mdSubjects->locate(u"SubjID", 3);
    dm.mdSubjects->edit();
    dm.mdSubjects->setFieldValue(u"Checked", 0);
    dm.mdSubjects->post();
    GetSelectedSubjs(dm);
    EXPECT_EQ(dm.mdSubjLang->recordCount(), 1);
    EXPECT_EQ(dm.mdSubjLang->fieldText(u"BarCode"), u"01580000"_s);
    EXPECT_EQ(dm.mdSubjLang->fieldValue(u"Subj2"), QVariant(12));
    EXPECT_EQ(dm.mdSubjLang->fieldText(u"Lang2Name"), kNone);
}

TEST_F(GetSelectedSubjsRunTest, StopsOnTheFourthChosenSubject) {
    tickSubjects({{2, kNoLang}, {3, kNoLang}, {4, kNoLang}, {6, kNoLang}, {7, kNoLang}});
    GetSelectedSubjs(dm);
    // The mdSubjects cursor is left on SubjID 6, the fourth chosen subject, so the scan ends there
    // instead of running to the last tick. mdSubjLang is posted back to Browse.
    EXPECT_EQ(dm.mdSubjects->fieldValue(u"SubjID"), QVariant(6));
    EXPECT_EQ(dm.mdSubjLang->state(), TMemTable::State::Browse);
}

} // namespace
