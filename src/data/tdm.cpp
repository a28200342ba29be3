/*
 * Builds the data module: one TMemTable per catalogue, for the applicant record and for the print
 * tables, each parented to the module and listed in it. Each table gets its field layout, and some
 * get hash-indexed columns, the schools' calculated FullInfo column, a row filter and a named
 * report dataset. Columns are resolved to numbers before the filters that read them are installed,
 * and the global DM is set last. Loading fills the tables from catalogue resources named after
 * each table. The filters read the module's mode, region, edition and mask members each time they
 * are evaluated.
 */
#include "tdm.h"

#include "catalogue_loader.h"
#include "data_error.h"
#include "wait_notice.h"
#include "wild_match.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

// Holds the most recently constructed module; the destructor clears it only while it still points
// to that instance.
TDM* DM = nullptr;

namespace {

using F = FieldDef;

// This order is the stored column order of the applicant record; writes of longer texts are cut to
// these widths.
FieldList studentFields() {
    return {F::guid(u"STID"_s),
            F::text(u"LastName"_s, 50),
            F::text(u"FirstName"_s, 50),
            F::text(u"MiddleName"_s, 50),
            F::date(u"BirthDay"_s),
            F::integer(u"DocType"_s),
            F::text(u"DocSeria"_s, 20),
            F::text(u"DocNumber"_s, 20),
            F::integer(u"RegType"_s),
            F::guid(u"SCID"_s),
            F::text(u"Phones"_s, 26),
            F::text(u"PostIndex"_s, 5),
            F::text(u"TerPlace"_s, 10),
            F::integer(u"StreetType"_s),
            F::text(u"StreetName"_s, 50),
            F::text(u"HouseNum"_s, 20),
            F::text(u"FlatNum"_s, 10),
            F::integer(u"Umovi"_s),
            F::text(u"ConclusionNum"_s, 50),
            F::date(u"ConclusionDate"_s),
            F::text(u"RegNum"_s, 10),
            F::text(u"FullAddress"_s, 255),
            F::text(u"GradYear"_s, 4),
            F::text(u"FullSchoolInfo"_s, 400),
            F::text(u"PlaceHash"_s, 10),
            F::integer(u"Translate"_s)};
}

FieldList subjLangFields() {
    FieldList fields;
    // Five subject slots, each with an integer code, a subject name and a language name (Subj1,
    // Subj1Name, Lang1Name through Subj5, Subj5Name, Lang5Name), then BarCode: 16 fields in all.
    for (int i = 1; i <= 5; ++i) {
        fields << F::integer(u"Subj%1"_s.arg(i)) << F::text(u"Subj%1Name"_s.arg(i), 50)
               << F::text(u"Lang%1Name"_s.arg(i), 50);
    }
    fields << F::text(u"BarCode"_s, 10);
    return fields;
}

FieldList otherFields() {
    FieldList fields;
    // Seven lines of four texts each (n1, name1, count1, value1 through value7), then TotalCount
    // and TotalValue: 30 fields.
    for (int i = 1; i <= 7; ++i) {
        const bool third = i == 3; // line 3 carries longer count and value texts
        fields << F::text(u"n%1"_s.arg(i), 1) << F::text(u"name%1"_s.arg(i), 150)
               << F::text(u"count%1"_s.arg(i), third ? 50 : 10)
               << F::text(u"value%1"_s.arg(i), third ? 20 : 10);
    }
    fields << F::integer(u"TotalCount"_s) << F::text(u"TotalValue"_s, 10);
    return fields;
}

// mdLangs and mdStudyLangs share this layout and differ only in the LangName width, 40 and 20.
FieldList langFields(int nameWidth) {
    return {F::integer(u"LangID"_s), F::text(u"LangName"_s, nameWidth), F::text(u"LangOru"_s, 20),
            F::text(u"LangShort"_s, 20)};
}

} // namespace

TDM::TDM(QObject* parent) : QObject(parent) {
    setObjectName(u"DM"_s);
    mdStudent = makeTable(u"mdStudent"_s, studentFields());
    mdRegions = makeTable(
        u"mdRegions"_s, {F::text(u"RegID"_s, 2), F::text(u"RegName"_s, 50), F::integer(u"RCID"_s)});
    mdRegCenters = makeTable(
        u"mdRegCenters"_s,
        {F::integer(u"RCID"_s), F::text(u"RCName"_s, 255), F::text(u"RCNameR"_s, 255),
         F::text(u"RCShort"_s, 50), F::text(u"RCShortR"_s, 50), F::text(u"PostIndex"_s, 5),
         F::text(u"PlaceAddress"_s, 255), F::text(u"TerAddress"_s, 255), F::text(u"WebSite"_s, 100),
         F::text(u"EMail"_s, 50), F::text(u"Phone"_s, 50), F::text(u"RFIO"_s, 150),
         F::text(u"RPhones"_s, 50), F::text(u"Boss"_s, 150), F::text(u"BossD"_s, 150)});
    mdKOATUU = makeTable(u"mdKOATUU"_s, {F::text(u"TerID"_s, 10), F::text(u"ParentID"_s, 10),
                                         F::text(u"TerName"_s, 100), F::integer(u"TerType"_s),
                                         F::text(u"TerAddress"_s, 255), F::text(u"RegID"_s, 2),
                                         F::integer(u"RCID"_s), F::text(u"TerMask"_s, 10)});
    // Locate and lookup on TerID and RCID go through hash indexes, which are built on first use.
    mdKOATUU->setIndexedFields({u"TerID"_s, u"RCID"_s});
    mdSchools = makeTable(u"mdSchools"_s,
                          {F::guid(u"EOID"_s), F::text(u"EONID"_s, 5), F::text(u"EOName"_s, 255),
                           F::text(u"TerPlace"_s, 10), F::text(u"TerAddress"_s, 255),
                           F::integer(u"StreetType"_s), F::text(u"StreetName"_s, 150),
                           F::text(u"HouseNum"_s, 15), F::text(u"PostIndex"_s, 5),
                           F::integer(u"EOType"_s), F::integer(u"IsPrison"_s)});
    mdSchools->setIndexedFields({u"EOID"_s, u"TerPlace"_s});
    // FullInfo is computed on each read from the row's stored cells and is never stored.
    mdSchools->addCalculatedField(F::text(u"FullInfo"_s, 400), [this](const TMemTable& t, int row) {
        return mdSchoolsCalcFields(t, row);
    });
    mdEOTypes =
        makeTable(u"mdEOTypes"_s, {F::integer(u"EOTypeID"_s), F::text(u"EOTypeName"_s, 100),
                                   F::integer(u"EOClass"_s), F::text(u"EOTypeShort"_s, 50)});
    mdRegTypes =
        makeTable(u"mdRegTypes"_s, {F::integer(u"RegTypeID"_s), F::text(u"RegTypeName"_s, 150),
                                    F::text(u"RegTypeShort"_s, 150), F::text(u"RegTypeDesc"_s, 255),
                                    F::integer(u"MajorSession"_s), F::text(u"SessionName"_s, 150),
                                    F::integer(u"IsPrison"_s), F::integer(u"SelectObject"_s),
                                    F::integer(u"HaveDoc"_s)});
    mdDocTypes =
        makeTable(u"mdDocTypes"_s, {F::integer(u"DocTypeID"_s), F::text(u"DocTypeName"_s, 50),
                                    F::text(u"DocTypeShort"_s, 20), F::text(u"DocTypeOther"_s, 50),
                                    F::text(u"DocTypeTranslate"_s, 150)});
    mdStreetTypes =
        makeTable(u"mdStreetTypes"_s, {F::integer(u"StTypeID"_s), F::text(u"StTypeName"_s, 20),
                                       F::text(u"StTypeShort"_s, 20)});
    mdSubjects = makeTable(u"mdSubjects"_s, {F::integer(u"SubjID"_s), F::text(u"SubjName"_s, 50),
                                             F::text(u"SubjNameR"_s, 50), F::integer(u"LangID"_s),
                                             F::integer(u"Checked"_s), F::integer(u"PayType"_s),
                                             F::integer(u"CanSelectLang"_s)});
    mdLangs = makeTable(u"mdLangs"_s, langFields(40));
    mdStudyLangs = makeTable(u"mdStudyLangs"_s, langFields(20));
    mdSubjLangTrans =
        makeTable(u"mdSubjLangTrans"_s,
                  {F::text(u"SLID"_s, 2), F::integer(u"SubjID"_s), F::integer(u"LangID"_s)});
    mdUmovi = makeTable(u"mdUmovi"_s, {F::integer(u"UMID"_s), F::text(u"Desc"_s, 150)});
    mdProcess = makeTable(u"mdProcess"_s, {F::integer(u"PageTag"_s), F::text(u"ParentTag"_s, 20),
                                           F::text(u"PageName"_s, 50), F::text(u"PageDesc"_s, 255),
                                           F::integer(u"ImageIdx"_s), F::richText(u"RTF"_s)});
    mdOrmisState =
        makeTable(u"mdOrmisState"_s, {F::integer(u"PageTag"_s), F::text(u"RecName"_s, 50),
                                      F::text(u"RecDesc"_s, 255), F::richText(u"RTF"_s)});
    mdSubjLang = makeTable(u"mdSubjLang"_s, subjLangFields());
    mdOther = makeTable(u"mdOther"_s, otherFields());

    // These numbers are resolved once, so filters and FullInfo read cells by index without a name
    // search per row; requireField throws if a layout above loses one of these fields.
    fKoatuuTerType = mdKOATUU->requireField(u"TerType");
    fKoatuuRegID = mdKOATUU->requireField(u"RegID");
    fSchoolsIsPrison = mdSchools->requireField(u"IsPrison");
    fSchoolsTerPlace = mdSchools->requireField(u"TerPlace");
    fSchoolsEOName = mdSchools->requireField(u"EOName");
    fSchoolsTerAddress = mdSchools->requireField(u"TerAddress");
    fRegTypesIsPrison = mdRegTypes->requireField(u"IsPrison");

    // The filters come after the column numbers above, because their predicates read them.
    installFilters();
    registerDatasets();
    SVDInitialDir = QCoreApplication::applicationDirPath();
    DM = this;
}

TDM::~TDM() {
    if (DM == this)
        DM = nullptr;
}

// The module is the Qt parent of each table, so the tables are deleted with it; fTables keeps them
// in creation order.
TMemTable* TDM::makeTable(const QString& name, const FieldList& fields) {
    auto* table = new TMemTable(name, fields, this);
    fTables.append(table);
    return table;
}

// mdRegTypes and mdLangs get no range function, so their filters test every stored row. mdKOATUU
// and mdSchools narrow by a prefix of a text column, found through an ordered index.
void TDM::installFilters() {
    mdKOATUU->setFilter(
        [this](const TMemTable& t, int row) { return mdKOATUUFilterRecord(t, row); },
        [this](const TMemTable&) { return mdKOATUUFilterRange(); });
    mdRegTypes->setFilter(
        [this](const TMemTable& t, int row) { return mdRegTypesFilterRecord(t, row); });
    mdSchools->setFilter(
        [this](const TMemTable& t, int row) { return mdSchoolsFilterRecord(t, row); },
        [this](const TMemTable&) { return mdSchoolsFilterRange(); });
    mdLangs->setFilter([this](const TMemTable& t, int row) { return mdLangsFilterRecord(t, row); });
}

void TDM::registerDatasets() {
    // The applicant record is offered without Translate.
    QStringList studentFields;
    // Every other field, the calculated ones included, is offered in the table's field order.
    for (const FieldDef& def : mdStudent->fields())
        if (def.name != u"Translate")
            studentFields << def.name;
    fDatasets.insert(u"dsStudent"_s, {mdStudent, studentFields});
    const QList<QPair<QString, TMemTable*>> plain = {
        {u"fdsDocTypes"_s, mdDocTypes},     {u"fdsRegCenters"_s, mdRegCenters},
        {u"fdsSubjLang"_s, mdSubjLang},     {u"fdsUmovi"_s, mdUmovi},
        {u"fdsSubjects"_s, mdSubjects},     {u"fdsKOATUU"_s, mdKOATUU},
        {u"fdsSchools"_s, mdSchools},       {u"fdsOther"_s, mdOther},
        {u"fdsOrmisState"_s, mdOrmisState}, {u"fdsRegTypes"_s, mdRegTypes}};
    // Each of these datasets offers every field of its table.
    for (const auto& [name, table] : plain) {
        QStringList fields;
        for (const FieldDef& def : table->fields())
            fields << def.name;
        fDatasets.insert(name, {table, fields});
    }
}

const ReportDataset* TDM::reportDataset(const QString& name) const {
    auto it = fDatasets.constFind(name);
    // Null for a name that was never registered.
    return it == fDatasets.cend() ? nullptr : &it.value();
}

// ---- loading -------------------------------------------------------------------------------

QString TDM::cataloguePath(const TMemTable& table) {
    // The resource is named after the table, e.g. mdSchools reads :/catalogues/mdSchools.tsv.
    return u":/catalogues/%1.tsv"_s.arg(table.tableName());
}

void TDM::loadCatalogue(TMemTable* table) {
    CatalogueLoader::loadResource(*table, cataloguePath(*table));
}

void TDM::loadSchools() {
    loadCatalogue(mdSchools);
}

void TDM::loadTerritories() {
    loadCatalogue(mdKOATUU);
}

// Close and open empty the record. Append and post then store one row with every field null, and
// edit leaves it in edit mode, so later field writes stay pending until the next post.
void TDM::createApplicantRecord() {
    mdStudent->close();
    mdStudent->open();
    mdStudent->append();
    mdStudent->post();
    mdStudent->edit();
}

void TDM::loadOtherCatalogues() {
    createApplicantRecord();
    // Tables are loaded in this order. mdSchools, mdKOATUU and mdOrmisState have their own
    // loaders, and mdSubjLang and mdOther are not loaded here.
    for (TMemTable* table :
         {mdProcess, mdDocTypes, mdRegions, mdStreetTypes, mdSubjects, mdStudyLangs, mdLangs,
          mdRegCenters, mdUmovi, mdSubjLangTrans, mdRegTypes})
        loadCatalogue(table);
}

void TDM::openOrmisState() {
    // Only the first call loads the table; later calls keep the open table and its rows.
    if (!mdOrmisState->isActive())
        loadCatalogue(mdOrmisState);
}

// ---- filters ---------------------------------------------------------------------------------

bool TDM::mdKOATUUFilterRecord(const TMemTable& table, int row) const {
    const qint32 type = table.integerAt(row, fKoatuuTerType);
    // Mode 0 keeps rows of the chosen region whose TerType is neither 0 nor 8. Mode 1 keeps
    // TerTypes 0 to 3 of every region, and any other mode hides every row. For example, in mode 0
    // with FilterRegID "05", a row with TerType 2 and RegID "05" passes, but one with TerType 8
    // does not.
    switch (KOATUUFilterMode) {
    case 0:
        return type != 0 && type != 8 && table.textAt(row, fKoatuuRegID) == FilterRegID;
    case 1:
        return type >= 0 && type <= 3;
    default:
        return false;
    }
}

bool TDM::mdRegTypesFilterRecord(const TMemTable& table, int row) const {
    // A null IsPrison reads as 0 through integerAt, so it matches only when PrisonEdition is 0.
    return table.integerAt(row, fRegTypesIsPrison) == PrisonEdition;
}

bool TDM::mdSchoolsFilterRecord(const TMemTable& table, int row) const {
    // The integer test comes first, so the pattern match runs only on rows of the right edition.
    if (table.integerAt(row, fSchoolsIsPrison) != PrisonEdition)
        return false;
    return WildMatch(table.textAt(row, fSchoolsTerPlace), schoolPattern(), true);
}

const QString& TDM::schoolPattern() const {
    // The converted pattern is rebuilt only when SchoolTerMask differs from the mask it was built
    // from; the first call always builds it because the cache starts null. SQL-style wildcards
    // become glob ones, so the mask 12% becomes 12*.
    if (fSchoolPattern.isNull() || fSchoolPatternMask != SchoolTerMask) {
        fSchoolPatternMask = SchoolTerMask;
        fSchoolPattern = SchoolTerMask;
        fSchoolPattern.replace(u'%', u'*').replace(u'_', u'?');
    }
    return fSchoolPattern;
}

std::optional<TMemTable::FilterRange> TDM::mdKOATUUFilterRange() const {
    // Only mode 0 needs RegID to equal FilterRegID, so only then can a prefix narrow. The range
    // also admits longer RegIDs that start with it, and the predicate rejects those.
    if (KOATUUFilterMode != 0)
        return std::nullopt;
    return TMemTable::FilterRange{fKoatuuRegID, FilterRegID};
}

// The pattern is matched ignoring letter case, so its start narrows only as far as no other
// character folds to it.
std::optional<TMemTable::FilterRange> TDM::mdSchoolsFilterRange() const {
    // The range ignores IsPrison, so rows of the other edition are inside it too, and the
    // predicate drops them.
    return TMemTable::FilterRange{fSchoolsTerPlace, WildFixedStart(schoolPattern(), true)};
}

// Accepts every row, so a filtered mdLangs shows the same rows as an unfiltered one.
bool TDM::mdLangsFilterRecord(const TMemTable&, int) const {
    return true;
}

QVariant TDM::mdSchoolsCalcFields(const TMemTable& table, int row) const {
    // A null name or address reads as "", so a school without an address still gets the label line
    // after the carriage return. The result is cut to 400, the width of FullInfo.
    QString info = table.textAt(row, fSchoolsEOName) + QChar(u'\r') +
                   QStringLiteral("Розташування закладу: ") + table.textAt(row, fSchoolsTerAddress);
    info.truncate(400);
    return info;
}

// ---- wait notice -----------------------------------------------------------------------------

void TDM::InitWtWaitNotEnabled(const QString& text) {
    // Both wait-notice calls do nothing while no notice is attached.
    if (fWaitNotice)
        fWaitNotice->initNotEnabled(text);
}

void TDM::ResetWtWait() {
    if (fWaitNotice)
        fWaitNotice->reset();
}
