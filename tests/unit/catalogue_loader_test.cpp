#include "data/catalogue_loader.h"
#include "data/data_error.h"
#include "data/mem_table.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TMemTable makeTable() {
    return TMemTable(u"mdSample"_s, {FieldDef::integer(u"Id"_s), FieldDef::text(u"Name"_s, 8),
                                     FieldDef::date(u"Day"_s), FieldDef::guid(u"Guid"_s),
                                     FieldDef::richText(u"Page"_s)});
}

const char* const kHeader = "Id\tName\tDay\tGuid\tPage\n";
const char* const kGoodRow = "1\tab\t2012-02-15\t{00000000-0000-0000-0000-00000000000A}\t\\N\n";

// Widths count characters, not UTF-8 bytes; an escape pair is one character.
TEST(CatalogueLoader, TextWidthCountsCharacters) {
    TMemTable table = makeTable();
    QByteArray data = kHeader;
    data += "1\tабвгґдеє\t\\N\t\\N\t\\N\n";
    data += "2\tabcdefg\\\\\t\\N\t\\N\t\\N\n";
    CatalogueLoader::loadBytes(table, data, u"inline"_s);
    ASSERT_EQ(table.storedRowCount(), 2);
    EXPECT_EQ(table.textAt(0, 1), u"абвгґдеє"_s);
    EXPECT_EQ(table.textAt(1, 1), u"abcdefg\\"_s);
}

// Texts kept as loaded bytes: a write replaces the cell; other cells still read back.
TEST(CatalogueLoader, LoadedTextsReadBackAfterEdits) {
    TMemTable table = makeTable();
    QByteArray data = kHeader;
    data += "1\tперший\t\\N\t\\N\t\\N\n";
    data += "2\tдругий\t\\N\t\\N\t\\N\n";
    CatalogueLoader::loadBytes(table, data, u"inline"_s);
    data.fill('x'); // the table holds its own copy of the bytes
    table.first();
    table.edit();
    table.setFieldValue(u"Name", u"інший"_s);
    table.post();
    EXPECT_EQ(table.textAt(0, 1), u"інший"_s);
    EXPECT_EQ(table.fieldValue(u"Name").toString(), u"інший"_s);
    EXPECT_EQ(table.textAt(1, 1), u"другий"_s);
    EXPECT_TRUE(table.locate(u"Name", u"другий"_s));
}

TEST(CatalogueLoader, ReadsNullsEmptyTextsAndEscapes) {
    TMemTable table = makeTable();
    QByteArray data = kHeader;
    data += kGoodRow;
    data += "2\t\t\\N\t\\N\t:/pages/step100.html\n";
    data += "3\ta\\tb\\\\c\\r\\n\t\\N\t\\N\t\\N\n";
    CatalogueLoader::loadBytes(table, data, u"inline"_s);
    ASSERT_TRUE(table.isActive());
    ASSERT_EQ(table.storedRowCount(), 3);
    EXPECT_EQ(table.value(0, 2).toDate(), QDate(2012, 2, 15));
    EXPECT_TRUE(table.value(1, 1).isValid()); // empty text, not null
    EXPECT_EQ(table.value(1, 1).toString(), QString());
    EXPECT_TRUE(table.isNull(1, 2));
    EXPECT_EQ(table.value(2, 1).toString(), u"a\tb\\c\r\n"_s);
    EXPECT_EQ(CatalogueLoader::escapeField(u"a\tb\\c\r\n"_s), QByteArray("a\\tb\\\\c\\r\\n"));
    EXPECT_EQ(CatalogueLoader::escapeField(QString()), QByteArray("\\N"));
}

struct BrokenCase {
    const char* name;
    const char* body; // after the header, unless replacesHeader
    bool replacesHeader;
    int line;
    const char* reason;
};

class BrokenCatalogue : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenCatalogue, NamesTableLineAndReasonAndLeavesTableClosed) {
    const BrokenCase& c = GetParam();
    TMemTable table = makeTable();
    QByteArray data = c.replacesHeader ? QByteArray() : QByteArray(kHeader);
    data += kGoodRow;
    if (c.replacesHeader)
        data = c.body;
    else
        data += c.body;
    try {
        CatalogueLoader::loadBytes(table, data, u"broken.tsv"_s);
        FAIL() << "no error";
    } catch (const DataError& error) {
        const QString message = error.message();
        EXPECT_TRUE(message.contains(u"mdSample"_s)) << message.toStdString();
        EXPECT_TRUE(message.contains(u"line %1"_s.arg(c.line))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.reason))) << message.toStdString();
    }
    EXPECT_FALSE(table.isActive());
    EXPECT_EQ(table.storedRowCount(), 0);
}

const BrokenCase kBroken[] = {
    {"too_few_fields", "2\tx\t\\N\t\\N\n", false, 3, "expected 5 fields, found 4"},
    {"too_many_fields", "2\tx\t\\N\t\\N\t\\N\t7\n", false, 3, "expected 5 fields, found 6"},
    {"wrong_header", "Id\tName\tDay\tPage\tGuid\n", true, 1, "header row"},
    {"empty_file", "", true, 0, "no header row"},
    {"integer_with_letters", "2x\tx\t\\N\t\\N\t\\N\n", false, 3, "'2x' is not an integer"},
    {"empty_integer", "\tx\t\\N\t\\N\t\\N\n", false, 3, "is not an integer"},
    {"bad_date", "2\tx\t15.02.2012\t\\N\t\\N\n", false, 3, "is not a date"},
    {"text_too_long", "2\tabcdefghi\t\\N\t\\N\t\\N\n", false, 3, "longer than 8"},
    {"cyrillic_text_too_long", "2\tабвгґдеєж\t\\N\t\\N\t\\N\n", false, 3, "longer than 8"},
    {"trailing_backslash", "2\tab\\\t\\N\t\\N\t\\N\n", false, 3, "unknown backslash escape"},
    {"unknown_escape", "2\ta\\qb\t\\N\t\\N\t\\N\n", false, 3, "unknown backslash escape"},
    {"lower_case_guid", "2\tx\t\\N\t{00000000-0000-0000-0000-00000000000a}\t\\N\n", false, 3,
     "GUID"},
    {"missing_page", "2\tx\t\\N\t\\N\t:/pages/none.html\n", false, 3, "does not exist"},
    {"blank_line_inside", "\n2\tx\t\\N\t\\N\t\\N\n", false, 3, "empty line"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BrokenCatalogue, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CatalogueLoader, MissingResourceNamesTableAndPath) {
    TMemTable table = makeTable();
    try {
        CatalogueLoader::loadResource(table, u":/catalogues/none.tsv"_s);
        FAIL() << "no error";
    } catch (const DataError& error) {
        EXPECT_TRUE(error.message().contains(u"mdSample"_s));
        EXPECT_TRUE(error.message().contains(u":/catalogues/none.tsv"_s));
    }
    EXPECT_FALSE(table.isActive());
}

} // namespace
