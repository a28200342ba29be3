// The catalogue tool: how it reads the classifier's oddities, that its output is the same on
// every run, and that the shipped catalogues are exactly what it makes of the real file.
#include "data/catalogue_loader.h"
#include "data/tdm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The paths of the tool, the real classifier and the source tree come from the environment. An
// unset variable gives an empty string.
QString envPath(const char* name) {
    return qEnvironmentVariable(name);
}

// A file that cannot be opened reads as an empty array.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Exit code and standard error of one run. The code stays -1 until a run fills it in.
struct ToolRun {
    int exitCode = -1;
    QByteArray errors;
};

class BuildCatalogues : public ::testing::Test {
protected:
    // Creates a QCoreApplication once per test program, if none exists yet. argc and argv are
    // static because the application keeps references to them for its whole lifetime.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "build_catalogues_test";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            static QCoreApplication app(argc, argv);
    }

    // Every test needs the temporary folder and the tool binary; without either, the test stops
    // before running anything.
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        ASSERT_TRUE(QFile::exists(envPath("ORMIS_BUILD_CATALOGUES")));
    }

    // Creates the output folder first, runs the tool with the classifier and the folder as its two
    // arguments, and waits up to five minutes.
    ToolRun run(const QString& source, const QString& outDir) {
        QDir().mkpath(outDir);
        QProcess process;
        process.start(envPath("ORMIS_BUILD_CATALOGUES"), {source, outDir});
        EXPECT_TRUE(process.waitForFinished(300000));
        return {process.exitCode(), process.readAllStandardError()};
    }

    // Each call overwrites the same KOATUU.csv in the test's folder, so a loop reuses one source
    // path for every case.
    QString writeSource(const QByteArray& text) {
        const QString path = fDir.filePath(u"KOATUU.csv"_s);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    QTemporaryDir fDir;
};

// A few rows with the classifier's oddities: codes without their leading zero, a Latin "C",
// grouping rows (one quoted, with a comma) and village councils to climb over, a large city
// without a category letter, a rural settlement under a settlement, a village under a council
// of a district, hyphenated, apostrophe and bracketed names, Kyiv's districts.
const QByteArray kMiniClassifier = R"(TE,NP,NU
100000000,,АВТОНОМНА РЕСПУБЛІКА КРИМ/М.СІМФЕРОПОЛЬ
110000000,,МІСТА АВТОНОМНОЇ РЕСПУБЛІКИ КРИМ
110100000,,СІМФЕРОПОЛЬ
110136300,Р,ЗАЛІЗНИЧНИЙ
110165000,,"СМТ, ПІДПОРЯДКОВАНІ ЗАЛІЗНИЧНІЙ РАЙРАДІ М.СІМФЕРОПОЛЯ"
110165600,Т,ГРЕСІВСЬКИЙ
110165601,Щ,БІТУМНЕ
500000000,,ВІННИЦЬКА ОБЛАСТЬ/М.ВІННИЦЯ
510000000,,МІСТА ОБЛАСНОГО ПІДПОРЯДКУВАННЯ ВІННИЦЬКОЇ ОБЛАСТІ
510100000,М,ВІННИЦЯ
510300000,М,ЖМЕРИНКА
520000000,,РАЙОНИ ВІННИЦЬКОЇ ОБЛАСТІ
520200000,,БАРСЬКИЙ РАЙОН/М.БАР
520210000,,МІСТА РАЙОННОГО ПІДПОРЯДКУВАННЯ БАРСЬКОГО РАЙОНУ
520210100,М,БАР
520280000,,"СІЛЬРАДИ, ПІДПОРЯДКОВАНІ БАРСЬКІЙ РАЙРАДІ"
520280200,,БАЛКІВСЬКА/С.БАЛКИ
520280201,C,БЕРЕЗНИКИ
520280203,С,ВАСИЛІВКА-НА-ДНІПРІ
520280205,С,ВЕЛИКА БІЛОЗЕРКА(ЧАСТИНА 1 СЕЛА)
8000000000,,М.КИЇВ
8030000000,,РАЙОНИ М. КИЇВ
8036100000,Р,ГОЛОСІЇВСЬКИЙ
8038900000,Р,СОЛОМ'ЯНСЬКИЙ
)";

// Expected mdKOATUU row for one unit. The code is shown as the tool writes it: ten digits, with a
// missing leading zero restored.
struct UnitCase {
    const char* terID;
    const char16_t* parentID;
    const char16_t* terName;
    int terType;
    const char16_t* terMask;
    const char16_t* terAddress;
};

// Each address is the unit's name followed by its parent's address, and a region is its own
// parent. Council rows are climbed over, so Березники hangs under the district. Category letters
// become prefixes such as с., смт and с-ще, and the Latin C reads like the Cyrillic one.
const UnitCase kMiniUnits[] = {
    {"0100000000", u"0100000000", u"Автономна Республіка Крим", 0, u"0100000000",
     u"Автономна Республіка Крим"},
    {"0110100000", u"0100000000", u"м.Сімферополь", 1, u"01101_____",
     u"м.Сімферополь, Автономна Республіка Крим"},
    {"0110136300", u"0110100000", u"Залізничний район міста", 3, u"01101363__",
     u"Залізничний район міста, м.Сімферополь, Автономна Республіка Крим"},
    {"0110165600", u"0110100000", u"смт Гресівський", 4, u"0110165600",
     u"смт Гресівський, м.Сімферополь, Автономна Республіка Крим"},
    // A settlement is not a parent: the rural settlement under it belongs to the city.
    {"0110165601", u"0110100000", u"с-ще Бітумне", 6, u"0110165601",
     u"с-ще Бітумне, м.Сімферополь, Автономна Республіка Крим"},
    {"0500000000", u"0500000000", u"Вінницька область", 0, u"0500000000", u"Вінницька область"},
    {"0510300000", u"0500000000", u"м.Жмеринка", 1, u"05103_____",
     u"м.Жмеринка, Вінницька область"},
    {"0520200000", u"0500000000", u"Барський район", 2, u"05202_____",
     u"Барський район, Вінницька область"},
    {"0520210100", u"0520200000", u"м.Бар", 1, u"0520210100",
     u"м.Бар, Барський район, Вінницька область"},
    {"0520280201", u"0520200000", u"с.Березники", 5, u"0520280201",
     u"с.Березники, Барський район, Вінницька область"},
    {"0520280203", u"0520200000", u"с.Василівка-на-Дніпрі", 5, u"0520280203",
     u"с.Василівка-на-Дніпрі, Барський район, Вінницька область"},
    {"0520280205", u"0520200000", u"с.Велика Білозерка (частина 1 села)", 5, u"0520280205",
     u"с.Велика Білозерка (частина 1 села), Барський район, Вінницька область"},
    {"8000000000", u"8000000000", u"м.Київ", 0, u"80________", u"м.Київ"},
    {"8038900000", u"8000000000", u"Солом'янський район міста", 3, u"80389_____",
     u"Солом'янський район міста, м.Київ"},
};

// The mini classifier has 24 rows. Once grouping rows and councils are left out, 16 of them become
// units, and the table lists 14 of those.
TEST_F(BuildCatalogues, DerivesUnitsFromTheClassifierRows) {
    const QString out = fDir.filePath(u"out"_s);
    const ToolRun result = run(writeSource(kMiniClassifier), out);
    ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();

    TDM dm;
    CatalogueLoader::loadBytes(*dm.mdKOATUU, readAll(out + u"/mdKOATUU.tsv"_s), u"mini"_s);
    TMemTable& units = *dm.mdKOATUU;
    // Grouping rows and village councils are not units.
    EXPECT_EQ(units.recordCount(), 16);
    // Four of the eight rows that are not units: a grouping row, a council, Kyiv's grouping row
    // and the quoted grouping row with a comma.
    for (const char* absent : {"0110000000", "0520280200", "8030000000", "0110165000"})
        EXPECT_FALSE(units.locate(u"TerID", QString::fromLatin1(absent))) << absent;
    for (const UnitCase& c : kMiniUnits) {
        SCOPED_TRACE(c.terID);
        ASSERT_TRUE(units.locate(u"TerID", QString::fromLatin1(c.terID)));
        EXPECT_EQ(units.fieldText(u"ParentID"), QString::fromUtf16(c.parentID));
        EXPECT_EQ(units.fieldText(u"TerName"), QString::fromUtf16(c.terName));
        EXPECT_EQ(units.fieldValue(u"TerType").toInt(), c.terType);
        EXPECT_EQ(units.fieldText(u"TerMask"), QString::fromUtf16(c.terMask));
        EXPECT_EQ(units.fieldText(u"TerAddress"), QString::fromUtf16(c.terAddress));
        // For each unit, RegID is the first two digits of its ten-digit code.
        EXPECT_EQ(units.fieldText(u"RegID"), QString::fromLatin1(c.terID).left(2));
    }

    // The institutions go into the units, never into the city that has districts.
    CatalogueLoader::loadBytes(*dm.mdSchools, readAll(out + u"/mdSchools.tsv"_s), u"mini"_s);
    TMemTable& schools = *dm.mdSchools;
    // The expected institution count does not depend on the mini classifier's rows. Each
    // institution's TerPlace must still be one of the units (findRow gives a negative row
    // otherwise), and never Simferopol, which has a district.
    EXPECT_EQ(schools.recordCount(), 12718);
    for (schools.first(); !schools.eof(); schools.next()) {
        const QString place = schools.fieldText(u"TerPlace");
        ASSERT_GE(units.findRow(u"TerID", place), 0) << place.toStdString();
        ASSERT_NE(place, u"0110100000") << schools.fieldText(u"EOName").toStdString();
    }
}

// Two runs on one source must give byte-for-byte equal files. The non-empty check keeps two failed
// runs from passing as equal.
TEST_F(BuildCatalogues, OutputIsTheSameOnEveryRun) {
    const QString source = writeSource(kMiniClassifier);
    const QString first = fDir.filePath(u"first"_s);
    const QString second = fDir.filePath(u"second"_s);
    ASSERT_EQ(run(source, first).exitCode, 0);
    ASSERT_EQ(run(source, second).exitCode, 0);
    for (const QString& name : {u"mdKOATUU.tsv"_s, u"mdSchools.tsv"_s}) {
        const QByteArray a = readAll(first + u'/' + name);
        EXPECT_FALSE(a.isEmpty());
        EXPECT_TRUE(a == readAll(second + u'/' + name)) << name.toStdString();
    }
}

// Each malformed source goes to its own output folder, so a catalogue left by an earlier case
// cannot hide a failure. Each case must give a nonzero exit, some error text and no mdKOATUU.tsv.
TEST_F(BuildCatalogues, MalformedClassifierIsReportedAndWritesNothing) {
    struct Case {
        const char* name;
        QByteArray text;
    };
    // A wrong header name, a category letter the tool does not know, a letter inside a code, and a
    // code whose first two digits name no region.
    for (const Case& c : {Case{"wrong_header", "CODE,NP,NU\n100000000,,X\n"},
                          Case{"unknown_category", "TE,NP,NU\n100000000,Q,X\n"},
                          Case{"not_a_code", "TE,NP,NU\n1000A0000,,X\n"},
                          Case{"unknown_region", "TE,NP,NU\n9900000000,,X\n"}}) {
        SCOPED_TRACE(c.name);
        const QString out = fDir.filePath(QString::fromLatin1(c.name));
        const ToolRun result = run(writeSource(c.text), out);
        EXPECT_NE(result.exitCode, 0);
        EXPECT_FALSE(result.errors.isEmpty());
        EXPECT_FALSE(QFile::exists(out + u"/mdKOATUU.tsv"_s));
    }
}

// Runs the tool on the real classifier named by ORMIS_KOATUU_CSV and compares both outputs byte
// for byte with the catalogues under src/data/catalogues in the source tree. Hosts without the
// file skip the test.
TEST_F(BuildCatalogues, ShippedCataloguesAreTheToolsOutput) {
    const QString source = envPath("ORMIS_KOATUU_CSV");
    if (source.isEmpty() || !QFile::exists(source))
        GTEST_SKIP() << "the KOATUU classifier file is not on this machine";
    const QString out = fDir.filePath(u"real"_s);
    const ToolRun result = run(source, out);
    ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
    const QString shipped = envPath("ORMIS_SOURCE_DIR") + u"/src/data/catalogues/"_s;
    for (const QString& name : {u"mdKOATUU.tsv"_s, u"mdSchools.tsv"_s})
        EXPECT_TRUE(readAll(out + u'/' + name) == readAll(shipped + name))
            << name.toStdString() << " differs from a fresh run of build_catalogues";
}

} // namespace
