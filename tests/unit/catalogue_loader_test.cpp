/*
 * Tests the tab-separated catalogue loader and its field format. Each case builds the five-column
 * sample table, passes header-plus-row bytes to CatalogueLoader::loadBytes or loadResource, and
 * reads the cells back through the table. The checks cover width in characters, escape decoding,
 * null versus empty text, copying of the input bytes and the error messages. Broken inputs run as
 * a parameterised suite that expects a DataError naming table, source and line, and a table left
 * inactive and empty. A final test loads every shipped catalogue through TDM and compares each
 * text cell with an independent decode of its source file.
 */
#include "data/catalogue_format.h"
#include "data/catalogue_loader.h"
#include "data/data_error.h"
#include "data/mem_table.h"
#include "data/tdm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// The columns are Id, Name (text of width 8), Day, Guid and Page, in the order kHeader names them;
// the loader's header check and the column indices 0 to 4 used below rely on that order.
TMemTable makeTable() {
    return TMemTable(u"mdSample"_s, {FieldDef::integer(u"Id"_s), FieldDef::text(u"Name"_s, 8),
                                     FieldDef::date(u"Day"_s), FieldDef::guid(u"Guid"_s),
                                     FieldDef::richText(u"Page"_s)});
}

const char* const kHeader = "Id\tName\tDay\tGuid\tPage\n";
// A backslash followed by N marks a null field. The GUID uses upper-case hex digits, which the
// lower_case_guid case shows the loader requires.
const char* const kGoodRow = "1\tab\t2012-02-15\t{00000000-0000-0000-0000-00000000000A}\t\\N\n";

// Widths count characters, not UTF-8 bytes; an escape pair is one character.
TEST(CatalogueLoader, TextWidthCountsCharacters) {
    TMemTable table = makeTable();
    QByteArray data = kHeader;
    // Eight Cyrillic letters take sixteen UTF-8 bytes but exactly fit the width of 8.
    data += "1\tабвгґдеє\t\\N\t\\N\t\\N\n";
    // Seven letters plus the escape pair for one backslash make eight characters stored as nine
    // bytes, still within the width.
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
    // Editing row 0 must replace only its cell; row 1 still decodes from the loaded bytes and is
    // found by locate.
    table.setFieldValue(u"Name", u"інший"_s);
    table.post();
    EXPECT_EQ(table.textAt(0, 1), u"інший"_s);
    EXPECT_EQ(table.fieldValue(u"Name").toString(), u"інший"_s);
    EXPECT_EQ(table.textAt(1, 1), u"другий"_s);
    EXPECT_TRUE(table.locate(u"Name", u"другий"_s));
}

// Regression: raw bytes handed to the loader were kept as they were, so the cells read memory
// the caller had already reused.
TEST(CatalogueLoader, RawBytesAreCopied) {
    TMemTable table = makeTable();
    // fromRawData wraps the std::string's bytes without copying them, so the loader must take its
    // own copy for the cells to survive the fill below.
    std::string buffer = std::string(kHeader) + "1\tперший\t\\N\t\\N\t\\N\n";
    CatalogueLoader::loadBytes(
        table, QByteArray::fromRawData(buffer.data(), qsizetype(buffer.size())), u"inline"_s);
    // Overwriting the caller's buffer after loading; a cell still pointing into it would read back
    // Z characters instead of the Cyrillic word.
    std::fill(buffer.begin(), buffer.end(), 'Z');
    EXPECT_EQ(table.textAt(0, 1), u"перший"_s);
}

TEST(CatalogueLoader, ReadsNullsEmptyTextsAndEscapes) {
    TMemTable table = makeTable();
    QByteArray data = kHeader;
    data += kGoodRow;
    // Row 2 has an empty Name between two tabs, which must load as an empty, non-null string; its
    // Page names a resource page that exists, so the page check passes.
    data += "2\t\t\\N\t\\N\t:/pages/step100.html\n";
    // Row 3 holds the four escapes for tab, backslash, CR and LF in one field, decoded in order.
    data += "3\ta\\tb\\\\c\\r\\n\t\\N\t\\N\t\\N\n";
    CatalogueLoader::loadBytes(table, data, u"inline"_s);
    ASSERT_TRUE(table.isActive());
    ASSERT_EQ(table.storedRowCount(), 3);
    EXPECT_EQ(table.value(0, 2).toDate(), QDate(2012, 2, 15));
    EXPECT_TRUE(table.value(1, 1).isValid()); // empty text, not null
    EXPECT_EQ(table.value(1, 1).toString(), QString());
    EXPECT_TRUE(table.isNull(1, 2));
    EXPECT_EQ(table.value(2, 1).toString(), u"a\tb\\c\r\n"_s);
}

// Values written by the catalogue tool read back the same, a text "\N" included (it must not
// turn into null), and the field bytes are the ones the loader expects.
TEST(CatalogueFormat, EscapedFieldsReadBack) {
    // Each case pairs a string with its escaped field. The empty string maps to an empty field and
    // a null QString to the null marker, so empty and null stay distinct. A literal backslash-N
    // text gets its backslash doubled.
    const struct {
        QString value;
        QByteArray field;
    } cases[] = {{u"Київ"_s, "Київ"},
                 {u"a\tb\\c\r\n"_s, "a\\tb\\\\c\\r\\n"},
                 {u"\\N"_s, "\\\\N"},
                 {u""_s, ""},
                 {QString(), "\\N"}};
    for (const auto& c : cases) {
        EXPECT_EQ(CatalogueFormat::escape(c.value), c.field) << c.field.constData();
        EXPECT_EQ(CatalogueFormat::isNull(c.field), c.value.isNull()) << c.field.constData();
        QString back;
        // A null value has no text to recover, so unescape and textLength are checked only for
        // non-null cases. textLength counts decoded characters, e.g. 7 for the tab/backslash/CR/LF
        // case: a, tab, b, backslash, c, CR, LF.
        if (!c.value.isNull()) {
            ASSERT_TRUE(CatalogueFormat::unescape(c.field, back)) << c.field.constData();
            EXPECT_EQ(back, c.value);
            EXPECT_EQ(CatalogueFormat::textLength(c.field), c.value.size()) << c.field.constData();
        }
    }
    QString out;
    // An unknown escape letter and a backslash at the very end of a field must both be rejected,
    // by the validity check and by unescape.
    for (const QByteArray& bad : {QByteArray("a\\q"), QByteArray("a\\")}) {
        EXPECT_FALSE(CatalogueFormat::hasValidEscapes(bad)) << bad.constData();
        EXPECT_FALSE(CatalogueFormat::unescape(bad, out)) << bad.constData();
    }
}

// One malformed input. name is the test name; line is the line number the message must name;
// reason is a fragment the message must contain.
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
        // The message prefix names the table, the source name passed to loadBytes and the failing
        // line.
        EXPECT_TRUE(message.startsWith(
            u"Не вдалося завантажити довідник mdSample (broken.tsv), рядок %1: "_s.arg(c.line)))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.reason))) << message.toStdString();
    }
    // A failed load leaves nothing half loaded: the table is inactive and has zero rows even
    // though kGoodRow before the broken line was valid.
    EXPECT_FALSE(table.isActive());
    EXPECT_EQ(table.storedRowCount(), 0);
}

const BrokenCase kBroken[] = {
    {"too_few_fields", "2\tx\t\\N\t\\N\n", false, 3, "очікувалося полів: 5, знайдено: 4"},
    {"too_many_fields", "2\tx\t\\N\t\\N\t\\N\t7\n", false, 3, "очікувалося полів: 5, знайдено: 6"},
    {"wrong_header", "Id\tName\tDay\tPage\tGuid\n", true, 1,
     "рядок заголовка має називати стовпці Id, Name, Day, Guid, Page"},
    {"empty_file", "", true, 0, "немає рядка заголовка"},
    {"integer_with_letters", "2x\tx\t\\N\t\\N\t\\N\n", false, 3, "поле Id: «2x» не є цілим числом"},
    {"empty_integer", "\tx\t\\N\t\\N\t\\N\n", false, 3, "не є цілим числом"},
    {"bad_date", "2\tx\t15.02.2012\t\\N\t\\N\n", false, 3, "не є датою"},
    {"text_too_long", "2\tabcdefghi\t\\N\t\\N\t\\N\n", false, 3, "текст довший за 8 символів"},
    {"cyrillic_text_too_long", "2\tабвгґдеєж\t\\N\t\\N\t\\N\n", false, 3,
     "текст довший за 8 символів"},
    {"trailing_backslash", "2\tab\\\t\\N\t\\N\t\\N\n", false, 3,
     "невідома екранувальна послідовність"},
    {"unknown_escape", "2\ta\\qb\t\\N\t\\N\t\\N\n", false, 3,
     "невідома екранувальна послідовність"},
    {"lower_case_guid", "2\tx\t\\N\t{00000000-0000-0000-0000-00000000000a}\t\\N\n", false, 3,
     "не є GUID"},
    {"missing_page", "2\tx\t\\N\t\\N\t:/pages/none.html\n", false, 3,
     "документа :/pages/none.html не існує"},
    {"blank_line_inside", "\n2\tx\t\\N\t\\N\t\\N\n", false, 3, "порожній рядок"},
    // Regression: bytes of no character passed the width check (which counts characters by
    // their first bytes) and then read as replacement characters, more than the width allows.
    {"stray_bytes_past_width", "2\t\x99\x99\x99\x99\x99\x99\x99\x99\x99\t\\N\t\\N\t\\N\n", false, 3,
     "поле Name: текст не в кодуванні UTF-8"},
    {"invalid_utf8_within_width", "2\tab\xff\t\\N\t\\N\t\\N\n", false, 3,
     "поле Name: текст не в кодуванні UTF-8"},
};

// Each case's name becomes its test name, so the names must be unique and valid identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenCatalogue, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CatalogueLoader, MissingResourceNamesTableAndPath) {
    TMemTable table = makeTable();
    try {
        // A resource that cannot be read must fail before any row is parsed; its message names the
        // table and the path but carries no line number.
        CatalogueLoader::loadResource(table, u":/catalogues/none.tsv"_s);
        FAIL() << "no error";
    } catch (const DataError& error) {
        EXPECT_TRUE(error.message().startsWith(
            u"Не вдалося завантажити довідник mdSample: не вдалося прочитати :/catalogues/none.tsv"_s))
            << error.message().toStdString();
    }
    EXPECT_FALSE(table.isActive());
}

// The text of one field of a catalogue file, decoded here independently of the loader:
// a backslash escapes tab, CR, LF and itself.
QString decodeField(const QString& field) {
    QString text;
    for (qsizetype i = 0; i < field.size(); ++i) {
        // A backslash that is the last character stays literal. After any other backslash, t, r
        // and n map to tab, CR and LF and every other character yields itself, so a doubled
        // backslash becomes one. Example: a\tb gives a, tab, b.
        if (field[i] != u'\\' || i + 1 == field.size()) {
            text += field[i];
            continue;
        }
        const QChar escaped = field[++i];
        text += escaped == u't'   ? u'\t'
                : escaped == u'r' ? u'\r'
                : escaped == u'n' ? u'\n'
                                  : escaped;
    }
    return text;
}

// Regression: resources the resource compiler had compressed were read through a buffer that
// was freed when loading returned, while the table decoded its text cells later.
TEST(ShippedCatalogues, EveryTextCellEqualsTheTextOfItsFile) {
    // Loading the catalogues through the data module, plus mdEOTypes from its own catalogue path,
    // activates the tables that the .tsv files are matched to by base name below.
    TDM dm;
    dm.loadSchools();
    dm.loadTerritories();
    dm.loadOtherCatalogues();
    dm.openOrmisState();
    CatalogueLoader::loadResource(*dm.mdEOTypes, TDM::cataloguePath(*dm.mdEOTypes));

    // Files are read from the source tree under ORMIS_SOURCE_DIR, not from the resources, so the
    // expected texts do not come through the loader.
    const QDir folder(qEnvironmentVariable("ORMIS_SOURCE_DIR") + u"/src/data/catalogues"_s);
    const QStringList files = folder.entryList({u"*.tsv"_s}, QDir::Files);
    ASSERT_FALSE(files.isEmpty()) << folder.path().toStdString();
    for (const QString& file : files) {
        const QString name = QFileInfo(file).completeBaseName();
        const TMemTable* table = nullptr;
        // If several tables share the name, the last one wins; a file with no active matching
        // table fails the test.
        for (const TMemTable* t : dm.tables())
            if (t->tableName() == name)
                table = t;
        ASSERT_TRUE(table && table->isActive()) << name.toStdString();
        QFile source(folder.filePath(file));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QStringList lines =
            QString::fromUtf8(source.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // Empty lines were skipped by the split, so the row count must be the line count minus the
        // header.
        ASSERT_EQ(table->storedRowCount(), lines.size() - 1) << name.toStdString();
        QStringList differences;
        for (int row = 0; row < table->storedRowCount(); ++row) {
            const QStringList fields = lines[row + 1].split(u'\t');
            for (int column = 0; column < table->storedFieldCount(); ++column) {
                const FieldType type = table->field(column).type;
                // Only text-like columns are compared. Integer and date cells load as non-string
                // values whose text need not match the file.
                if (type == FieldType::Integer || type == FieldType::Date)
                    continue;
                const bool null = fields.value(column) == u"\\N";
                const QString expected = null ? u"(null)"_s : decodeField(fields.value(column));
                const QVariant value = table->value(row, column);
                // A cell passes when a null field gives an invalid value, or when a non-null field
                // gives a valid value whose string equals the decoded text.
                if (value.isValid() != null && (null || value.toString() == expected))
                    continue;
                differences << u"row %1 %2: \"%3\" instead of \"%4\""_s.arg(row).arg(
                    table->field(column).name, value.toString(), expected);
            }
        }
        EXPECT_TRUE(differences.isEmpty())
            << name.toStdString() << ", " << differences.size() << " texts differ, first "
            << differences.value(0).toStdString();
    }
}

} // namespace
