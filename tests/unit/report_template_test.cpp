/*
 * Checks that ReportTemplate turns JSON into bands of ReportObject. Styles are merged under an
 * object's own keys, and repeat grids and group copies are expanded into numbered objects. Bad
 * input is rejected with a ReportError whose message names the file, the object and the reason.
 * withObject wraps one object's JSON in a small template with a "grey" style and a title band, so
 * each case states only the object under test. Several cases bound expansion: products of repeat
 * counts or nested copies past the 2000-object limit, empty groups and negative counts are all
 * refused.
 */
#include "reports/report_error.h"
#include "reports/report_template.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The object text is spliced into the objects array without escaping, so it must be one or more
// complete JSON objects separated by commas. Only the left margin is given, and the style test
// reads it back as 5.
QByteArray withObject(const char* object) {
    return QByteArray(R"({"name":"t","page":{"width":210,"height":297,"margins":{"left":5}},
        "styles":{"grey":{"color":"#808080","font":{"size":8}}},
        "bands":[{"name":"B","kind":"title","height":50,"objects":[)") +
           object + "]}]}";
}

// Groups of two copies nested `depth` deep around one object: 2^depth objects.
QByteArray nestedGroups(int depth) {
    // Each level wraps the previous object in a group with two copies, which doubles the count.
    // Depth 11 gives 2048 objects, past the 2000-object limit the NestedGroupsPastAnyPage case
    // expects.
    QByteArray object = R"({"name":"N","rect":[0,0,1,1]})";
    for (int i = 0; i < depth; ++i)
        object = R"({"group":[)" + object + R"(],"copies":[{},{"suffix":"x"}]})";
    return withObject(object.constData());
}

struct BadTemplate {
    const char* name;
    QByteArray json;
    // Matched as a substring, so a case needs only the part of the message that names the object
    // and the reason.
    const char* expected; // part of the message
};

class TemplateErrors : public testing::TestWithParam<BadTemplate> {};

} // namespace

TEST_P(TemplateErrors, NameFileObjectAndReason) {
    try {
        ReportTemplate::parse(GetParam().json, u"bad.json"_s);
        // FAIL returns from the test, so the message checks in the catch block are the only ones
        // that run.
        FAIL() << "no error";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains(u"bad.json")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(GetParam().expected)))
            << e.message().toStdString();
    }
}

// Each expected part is the parser's exact Ukrainian wording, so it must change whenever that
// wording changes.
INSTANTIATE_TEST_SUITE_P(
    Parse, TemplateErrors,
    testing::Values(
        BadTemplate{"NotJson", "{\"name\": ", "помилка JSON у позиції"},
        BadTemplate{"UnknownKey", withObject(R"({"name":"M1","rect":[0,0,1,1],"colour":"red"})"),
                    "M1: невідомий ключ \"colour\""},
        BadTemplate{"ShortRect", withObject(R"({"name":"M2","rect":[0,0,1]})"), "M2: \"rect\""},
        BadTemplate{"UnknownStyle", withObject(R"({"name":"M3","rect":[0,0,1,1],"style":"x"})"),
                    "M3: невідомий стиль \"x\""},
        BadTemplate{"BadColour", withObject(R"({"name":"M4","rect":[0,0,1,1],"fill":"nope"})"),
                    "M4: \"nope\" не є кольором"},
        BadTemplate{"Rotation", withObject(R"({"name":"M5","rect":[0,0,1,1],"rotation":45})"),
                    "M5: кут повороту має бути 0 або 90"},
        BadTemplate{"FitOnAShape",
                    withObject(R"({"name":"M8","type":"shape","rect":[0,0,1,1],"fit":true})"),
                    "M8: \"fit\" буває лише в текстового об’єкта"},
        BadTemplate{"GroupMovesAnUnknownObject",
                    withObject(R"({"group":[{"name":"M6","rect":[0,0,1,1]}],
                                   "copies":[{"suffix":"R","move":{"M7":[0,1]}}]})"),
                    "немає об’єкта M7"},
        BadTemplate{"DataBandWithoutDataset",
                    R"({"bands":[{"name":"D","kind":"data","height":5}]})",
                    "D: смузі даних потрібен набір даних"},
        // Regression: the counts of a repeat were multiplied in an int that overflowed, and
        // any product was laid out, however many billions of objects it asked for.
        BadTemplate{"RepeatCountsPastAnyPage", withObject(R"({"name":"M9","rect":[0,0,1,1],
                                   "repeat":[{"count":70000},{"count":70000}]})"),
                    "понад 2000 об’єктів у шаблоні"},
        // Regression: nested group copies multiplied without a bound.
        BadTemplate{"NestedGroupsPastAnyPage", nestedGroups(11), "понад 2000 об’єктів у шаблоні"},
        // Regression: nested empty groups multiplied copies of nothing without end.
        BadTemplate{"EmptyGroup", withObject(R"({"group":[],"copies":[{}]})"),
                    "групі потрібні об’єкти \"group\""},
        // Regression: negative counts made copies at negative offsets.
        BadTemplate{"NegativeRepeatCount", withObject(R"({"name":"M10","rect":[0,0,1,1],
                                   "repeat":[{"count":-2},{"count":-3}]})"),
                    "M10: кількість повторів \"count\" має бути цілим числом від 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Template, StylesMergeUnderTheObjectsOwnKeys) {
    const ReportTemplate t = ReportTemplate::parse(
        withObject(R"({"name":"M","rect":[1,2,3,4],"style":"grey","font":{"bold":true}})"),
        u"t.json"_s);
    const ReportObject* m = t.findObject(u"M"_s);
    ASSERT_NE(m, nullptr);
    // The colour comes from the "grey" style, whose #808080 is 128, 128, 128.
    EXPECT_EQ(m->color, QColor(128, 128, 128));
    EXPECT_EQ(m->font.size, 8.0); // from the style
    EXPECT_TRUE(m->font.bold);    // the object's own key, merged into the style's font
    // Neither the style nor the object sets a family, so Tahoma is what parse fills in by default.
    EXPECT_EQ(m->font.family, u"Tahoma");
    EXPECT_EQ(m->rect, QRectF(1, 2, 3, 4));
    EXPECT_EQ(t.margins.left(), 5.0);
}

TEST(Template, RepeatLaysCopiesOnAGridAndNumbersThem) {
    const ReportTemplate t = ReportTemplate::parse(
        withObject(R"({"name":"Memo{#}","text":"[ds.\"F{n}\"]","rect":[32,112.8,5,7],
                       "repeat":[{"count":3,"dy":8},{"count":28,"dx":6}],"number":{"start":21}})"),
        u"t.json"_s);
    const QList<ReportObject>& objects = t.bands[0].objects;
    // Three rows of 28 give 84 objects. The last repeat entry varies fastest, so the cells are
    // laid out row by row.
    ASSERT_EQ(objects.size(), 84);
    EXPECT_EQ(objects.first().name, u"Memo21");
    // Names are numbered from start 21, so the 84th is 21 + 83 = Memo104. {n} in the text counts
    // from 1, so the last text holds F84 whatever the start.
    EXPECT_EQ(objects.last().name, u"Memo104");
    EXPECT_EQ(objects.last().text, u"[ds.\"F84\"]");
    // Index 28 is the first cell of the second row: its top is 112.8 + dy 8 = 120.8.
    EXPECT_EQ(objects[28].rect.topLeft(), QPointF(32, 120.8)); // second row, first cell
    // The last cell is in column 27 and row 3, so its left is 32 + 6 × 27 = 194 and its top is
    // 112.8 + 2 × 8 = 128.8.
    EXPECT_NEAR(objects.last().rect.left(), 32 + 6 * 27, 1e-9);
    EXPECT_NEAR(objects.last().rect.top(), 128.8, 1e-9);
}

// Regression: start + step × index was computed in an int and overflowed.
TEST(Template, RepeatNumbersPastTheIntRange) {
    const ReportTemplate t = ReportTemplate::parse(
        withObject(R"({"name":"Memo{#}","rect":[0,0,1,1],"repeat":[{"count":3}],
                       "number":{"start":2147483647,"step":2147483647}})"),
        u"t.json"_s);
    const QList<ReportObject>& objects = t.bands[0].objects;
    ASSERT_EQ(objects.size(), 3);
    // Names are start + step × index with the index running from 0. The last is 2147483647 + 2 ×
    // 2147483647, which needs more than 32 bits.
    EXPECT_EQ(objects.last().name, u"Memo6442450941"); // 3 × (2^31 − 1)
}

TEST(Template, GroupCopiesTakeSuffixShiftAndSingleMoves) {
    const ReportTemplate t =
        ReportTemplate::parse(withObject(R"({"group":[{"name":"Memo6","rect":[82,146.4,14,5]},
                                {"name":"Memo{#}","rect":[0,201.2,7,6],"text":"[ds.\"n{n}\"]",
                                 "repeat":[{"count":2,"dy":6}],"number":{"start":17,"step":4}}],
                       "copies":[{},{"suffix":"R","dx":101.1,"move":{"Memo21":[0,1]}}]})"),
                              u"t.json"_s);
    QStringList names;
    for (const ReportObject& o : t.bands[0].objects)
        names << o.name;
    // The first copy's objects come first, in group order, and then the second copy's objects,
    // each with the suffix appended.
    EXPECT_EQ(names, QStringList({u"Memo6"_s, u"Memo17"_s, u"Memo21"_s, u"Memo6R"_s, u"Memo17R"_s,
                                  u"Memo21R"_s}));
    // The R copy shifts every object by dx: 82 + 101.1 = 183.1.
    EXPECT_EQ(t.findObject(u"Memo6R"_s)->rect, QRectF(183.1, 146.4, 14, 5));
    // The inner repeat puts the second object, numbered 17 + 4 = 21, six below the first: 201.2 +
    // 6 = 207.2.
    EXPECT_EQ(t.findObject(u"Memo21"_s)->rect.topLeft(), QPointF(0, 207.2));
    // move is keyed by the name before the suffix is added and applies on top of the copy's shift:
    // left 0 + 101.1, top 207.2 + 1 = 208.2.
    EXPECT_EQ(t.findObject(u"Memo21R"_s)->rect.topLeft(), QPointF(101.1, 208.2));
    // Copies keep the text unchanged, so {n} stays the repeat index 2 and is not renumbered per
    // copy.
    EXPECT_EQ(t.findObject(u"Memo21R"_s)->text, u"[ds.\"n2\"]");
}

TEST(Template, CompiledInTemplatesLoad) {
    // load looks a template up by name among those built into the program. An unknown name throws
    // a ReportError rather than giving an empty template.
    const ReportTemplate card = ReportTemplate::load(u"rptRegCard"_s);
    EXPECT_EQ(card.tag, 0);
    // QMarginsF takes left, top, right and bottom in that order.
    EXPECT_EQ(card.margins, QMarginsF(5, 4, 5, 5));
    ASSERT_NE(card.band(BandKind::PageFooter), nullptr);
    EXPECT_EQ(card.band(BandKind::Title)->height, 233.8);
    EXPECT_THROW(ReportTemplate::load(u"rptNoSuchReport"_s), ReportError);
}
