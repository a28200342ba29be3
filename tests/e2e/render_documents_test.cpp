/*
 * Runs the document tool named by ORMIS_RENDER_DOCUMENTS as a child process on JSON fixtures and
 * checks what it leaves behind. It checks the PDFs written into the output folder, their
 * encryption, page counts and extracted text, and the barcodes decoded from a rendering of the
 * card. It also checks the tool's exit code and error messages. The PDFs are inspected through
 * external programs (qpdf, pdfinfo, pdftoppm, zbarimg) and the pdfText and toolOutput helpers. The
 * exit codes follow one scheme across the tests: 0 on success, 1 for bad input or a failed save,
 * and 2 for wrong usage. Each test writes into its own temporary folder, so no output carries over
 * from one test to the next.
 */
#include "common/document_tools.h"
#include "compose/barcodes.h"
#include "compose/registration_number.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The review tool from fixture to PDF: the composed card and its symbols, and the messages
// for bad input.
namespace {

// Outcome of one run. An exit code of -1 stands for a process that did not exit normally, so a
// crash never reads as success or as any code a test expects.
struct Result {
    int exitCode = -1;
    QString errors;
};

// Waits up to five minutes (300000 ms). On a timeout the failure is recorded, but the test still
// goes on with the status and error output the process has at that point.
Result runTool(const QStringList& args) {
    QProcess p;
    p.start(qEnvironmentVariable("ORMIS_RENDER_DOCUMENTS"), args);
    if (!p.waitForFinished(300000))
        ADD_FAILURE() << "render_documents did not finish";
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError())};
}

// Fixtures are looked up in the documents subfolder of the folder named by ORMIS_FIXTURES.
QString fixture(const QString& name) {
    return qEnvironmentVariable("ORMIS_FIXTURES") + u"/documents/"_s + name;
}

// Writes the given bytes as fixture.json in the test's temporary folder, for inputs built inline
// rather than kept as fixture files.
QString writeFixture(const QTemporaryDir& dir, const QByteArray& json) {
    const QString path = dir.filePath(u"fixture.json"_s);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(json);
    return path;
}

} // namespace

// The default run, without --plain, must give an encrypted card: qpdf has to report revision 6 of
// the standard security handler.
TEST(RenderDocuments, GraduateCardCarriesTheComposedDataAndSymbols) {
    QTemporaryDir out;
    const Result r = runTool({fixture(u"card_graduate.json"_s), out.path()});
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    const QString pdf = out.filePath(u"rptRegCard.pdf"_s);
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(toolOutput(u"qpdf"_s, {u"--show-encryption"_s, pdf}).contains(u"R = 6"_s));

    const QString text = pdfText(pdf);
    // The expected number is derived with RegNumOf from the identifier in the fixture rather than
    // written out.
    const QString regNum = RegNumOf(u"{00000000-0000-0000-0000-000000000000}");
    for (const QString& expected :
         {u"Реєстраційна картка № "_s + regNum, u"вул. Садова, буд.12, кв.5"_s, u"95000"_s,
          u"Сімферопольська гімназія № 8"_s, u"15.05.1994"_s, u"0501234567"_s, u"паспорт"_s,
          u"Математика"_s, u"російська"_s, u"Англійська мова"_s,
          u"Не потребую особливих(специфічних) умов"_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    // The applicant needs no special conditions, so the medical conclusion label must not appear
    // on the card.
    EXPECT_FALSE(text.contains(u"Номер медичного висновку"_s));
    // The addressee: the centre that serves the applicant's region (Crimea, centre 9) and its
    // director. Regression: this centre's catalogue was read from freed memory.
    EXPECT_TRUE(text.contains(
        u"Директорові Сімферопольського регіонального центру тестування Поліщуку Е. Б."_s))
        << text.left(200).toStdString();

    // Renders the page at 600 dpi. With -singlefile, pdftoppm writes the one page as card.png,
    // which is the name read next.
    const QString png = out.filePath(u"card"_s);
    toolOutput(u"pdftoppm"_s, {u"-r"_s, u"600"_s, u"-png"_s, u"-singlefile"_s, pdf, png});
    QStringList decoded = toolOutput(u"zbarimg"_s, {u"-q"_s, u"--raw"_s, png + u".png"_s})
                              .split(u'\n', Qt::SkipEmptyParts);
    // zbarimg prints one value per line in the order it finds the symbols, so both lists are
    // sorted before they are compared.
    decoded.sort();
    // The five card symbols start with 12, 13, 15, 17 and 19. The registration-number value and
    // the institution-and-birth-day value are built with GetEAN13, which appends the check digit;
    // the other three are written out in full.
    QStringList expected = {GetEAN13(u"12"_s + regNum), u"1301101363001"_s,
                            GetEAN13(u"1579247"_s + u"34469"_s), u"1711001950001"_s,
                            u"1901125800003"_s};
    expected.sort();
    EXPECT_EQ(decoded, expected);
}

// With --plain the card is written unencrypted. This fixture has no telephone, so the placeholder
// must appear, and it carries a medical conclusion number and date.
TEST(RenderDocuments, ConditionsAndNoTelephone) {
    QTemporaryDir out;
    const Result r = runTool({fixture(u"card_conditions.json"_s), out.path(), u"--plain"_s});
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    const QString pdf = out.filePath(u"rptRegCard.pdf"_s);
    EXPECT_TRUE(toolOutput(u"qpdf"_s, {u"--show-encryption"_s, pdf}).contains(u"not encrypted"_s));
    const QString text = pdfText(pdf);
    for (const QString& expected :
         {u"<не вказано>"_s, u"Номер медичного висновку"_s, u"254"_s, u"Дата видачі висновку"_s,
          u"14.02.2012"_s, u"свідоцтво про народження"_s,
          u"Повну загальну середню освіту здобув раніше"_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
}

// A full disk was reported as "Unknown error". The tool writes onto a 4 KiB disk mounted in
// a namespace of its own: the message names the file and the system's reason, and no part
// of the file (nor QSaveFile's temporary) is left on the disk.
TEST(RenderDocuments, AFullDiskIsNamedAndLeavesNothing) {
    // unshare -rm runs the command as root in a new user and mount namespace. Trying it with true
    // first lets hosts without these namespaces skip the test rather than fail it.
    if (QProcess::execute(u"unshare"_s, {u"-rm"_s, u"true"_s}) != 0)
        GTEST_SKIP() << "no user and mount namespaces to mount a small disk in";
    QTemporaryDir dir;
    const QString disk = dir.filePath(u"disk"_s);
    ASSERT_TRUE(QDir().mkpath(disk));
    // Runs inside the namespace, where $1 is the disk, $2 the tool and $3 the fixture (sh is $0).
    // A failed mount exits with 9, which the exit-code check then catches. Otherwise the script
    // keeps the tool's code and uses ls -A to print anything left on the disk to standard output.
    const QString script =
        u"mount -t tmpfs -o size=4k tmpfs \"$1\" || exit 9; \"$2\" \"$3\" \"$1\"; "
        u"code=$?; ls -A \"$1\"; exit $code"_s;
    QProcess p;
    p.start(u"unshare"_s,
            {u"-rm"_s, u"sh"_s, u"-c"_s, script, u"sh"_s, disk,
             qEnvironmentVariable("ORMIS_RENDER_DOCUMENTS"), fixture(u"card_graduate.json"_s)});
    ASSERT_TRUE(p.waitForFinished(300000));
    const QString errors = QString::fromUtf8(p.readAllStandardError());
    // 1 is the tool's code for a failed save. The message must name a file under the disk starting
    // with rpt and give the system's no-space reason.
    EXPECT_EQ(p.exitCode(), 1) << errors.toStdString();
    EXPECT_TRUE(errors.contains(u"Не вдалося зберегти файл «"_s + disk + u"/rpt"_s))
        << errors.toStdString();
    EXPECT_TRUE(errors.contains(u"на диску не залишилося вільного місця"_s))
        << errors.toStdString();
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()), QString()); // the disk is empty
}

// The sheet and the instruction come out with the card: a set with a medical conclusion and
// both translations fills six inventory lines in both copies.
TEST(RenderDocuments, SheetAndInstructionWithTheCard) {
    QTemporaryDir out;
    const Result r = runTool({fixture(u"sheet_translations.json"_s), out.path()});
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    // Both extra documents must be encrypted like the card and must fit on one page. The \n after
    // the 1 keeps a count of 10 or 12 pages from matching.
    for (const QString& name : {u"rptOther.pdf"_s, u"rptInstruction.pdf"_s}) {
        const QString pdf = out.filePath(name);
        ASSERT_TRUE(QFile::exists(pdf)) << name.toStdString();
        EXPECT_TRUE(toolOutput(u"qpdf"_s, {u"--show-encryption"_s, pdf}).contains(u"R = 6"_s));
        EXPECT_TRUE(
            toolOutput(u"pdfinfo"_s, {pdf}).contains(QRegularExpression(u"Pages:\\s+1\\n"_s)));
    }
    // The sheet must name the card it belongs to, the centre it goes to, the medical conclusion
    // among its inventory lines, and the centre's telephones.
    const QString sheet = pdfText(out.filePath(u"rptOther.pdf"_s));
    const QString regNum = RegNumOf(u"{00000000-0000-0000-0000-000000000000}");
    for (const QString& expected :
         {u"до заяви-реєстраційної картки № "_s + regNum, u"Сімферопольського регіонального"_s,
          u"Заява-реєстраційна картка № "_s + regNum, u"Висновок закладу охорони здоров'я"_s,
          u"(0652) 55-90-02, (0652) 55-90-03."_s})
        EXPECT_TRUE(sheet.contains(expected)) << expected.toStdString();
    EXPECT_TRUE(pdfText(out.filePath(u"rptInstruction.pdf"_s))
                    .contains(u"Інструкція щодо заповнення заяви-реєстраційної картки"_s));
}

// One malformed fixture: the JSON to write to disk, and a part of the message the tool must print
// to standard error.
struct BadInput {
    const char* name;
    QByteArray json;
    const char* message;
};

class RenderDocumentsBadInput : public testing::TestWithParam<BadInput> {};

// The output folder is not created by the test. A failing run must exit with 1 and leave no card
// there.
TEST_P(RenderDocumentsBadInput, NamesWhatIsWrongAndFails) {
    QTemporaryDir dir;
    const Result r = runTool({writeFixture(dir, GetParam().json), dir.filePath(u"out"_s)});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.errors.contains(QString::fromUtf8(GetParam().message))) << r.errors.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(u"out/rptRegCard.pdf"_s)));
}

// Each message pins the path of the offending value (record.<field> or subjects[i].<field>) and,
// where given, what was expected or which code was unknown. NotJson checks the message for a
// document that does not parse at all.
INSTANTIATE_TEST_SUITE_P(
    Fixture, RenderDocumentsBadInput,
    testing::Values(
        BadInput{"UnknownField", R"({"record":{"Surname":"X"}})", "record.Surname"},
        BadInput{"WrongType", R"({"record":{"DocType":"one"}})", "record.DocType: an integer"},
        BadInput{"BadDate", R"({"record":{"BirthDay":"15.05.1994"}})", "record.BirthDay: a date"},
        BadInput{"UnknownCode", R"({"record":{"TerPlace":"9999999999"}})",
                 "record.TerPlace: unknown code 9999999999"},
        BadInput{"UnknownSubject", R"({"record":{},"subjects":[{"SubjID":99}]})",
                 "subjects[0].SubjID: unknown subject 99"},
        BadInput{"NoLanguageChoice", R"({"record":{},"subjects":[{"SubjID":1,"LangID":2}]})",
                 "subjects[0].LangID"},
        BadInput{"NotJson", "{", "not a JSON object"}),
    [](const auto& info) { return std::string(info.param.name); });

// Running with no arguments, or with a fixture but no output folder, is wrong usage and must exit
// with 2.
TEST(RenderDocuments, WrongUsageExitsWithTwo) {
    EXPECT_EQ(runTool({}).exitCode, 2);
    EXPECT_EQ(runTool({u"a.json"_s}).exitCode, 2);
}
