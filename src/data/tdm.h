#pragma once

#include "mem_table.h"

#include <QHash>
#include <QObject>
#include <QStringList>

class ReportService;
class WaitNotice;

// Fixed settings of the program.
inline constexpr int MaxSubjects = 4;
inline constexpr int MaxForeignLangs = 1;
inline constexpr int DefaultLangID = 1;
inline constexpr int CampaignCutOffDay = 41060; // 31 May 2012, days since 30 December 1899
inline const QString CampaignYear = QStringLiteral("2012");

// A table as reports see it: its current row and the fields they may print.
struct ReportDataset {
    TMemTable* table = nullptr;
    QStringList fields;
};

// The data module: created first, lives for the whole run, owns every catalogue, the
// applicant record, the print tables, the filter inputs and the report variables.
class TDM : public QObject {
    Q_OBJECT
public:
    explicit TDM(QObject* parent = nullptr);
    ~TDM() override;

    // ---- tables --------------------------------------------------------------------------
    TMemTable* mdStudent;
    TMemTable* mdRegions;
    TMemTable* mdRegCenters;
    TMemTable* mdKOATUU;
    TMemTable* mdSchools;
    TMemTable* mdEOTypes;
    TMemTable* mdRegTypes;
    TMemTable* mdDocTypes;
    TMemTable* mdStreetTypes;
    TMemTable* mdSubjects;
    TMemTable* mdLangs;
    TMemTable* mdStudyLangs;
    TMemTable* mdSubjLangTrans;
    TMemTable* mdUmovi;
    TMemTable* mdProcess;
    TMemTable* mdOrmisState;
    TMemTable* mdSubjLang; // print table: chosen subjects
    TMemTable* mdOther;    // print table: document inventory

    // ---- filter inputs and flags ------------------------------------------------------------
    int PrisonEdition = 0; // fixed
    quint8 KOATUUFilterMode = 1;
    QString FilterRegID = QStringLiteral("00");
    QString SchoolTerMask = QStringLiteral("0000000000");
    bool CardPending = false;

    // Initial folder of the PDF save dialog: the program's folder.
    QString SVDInitialDir;

    // ---- loading stages of the splash window, in this order ----------------------------------
    void loadSchools();
    void loadTerritories();
    // Creates the applicant record, then loads the other catalogues.
    void loadOtherCatalogues();
    void createApplicantRecord();
    // The regulations are opened when their report first needs them.
    void openOrmisState();
    // Every catalogue of a table by resource ":/catalogues/<name>.tsv".
    static QString cataloguePath(const TMemTable& table);

    // ---- filters and calculated column -----------------------------------------------------
    bool mdKOATUUFilterRecord(const TMemTable& table, int storedRow) const;
    bool mdRegTypesFilterRecord(const TMemTable& table, int storedRow) const;
    bool mdSchoolsFilterRecord(const TMemTable& table, int storedRow) const;
    bool mdLangsFilterRecord(const TMemTable& table, int storedRow) const;
    // The rows the territory and institution filters can accept with the present inputs, by a
    // code prefix (TMemTable::setFilter): the region's code in mode 0, the mask's fixed start.
    std::optional<TMemTable::FilterRange> mdKOATUUFilterRange() const;
    std::optional<TMemTable::FilterRange> mdSchoolsFilterRange() const;
    QVariant mdSchoolsCalcFields(const TMemTable& table, int storedRow) const; // FullInfo

    // ---- report variables and datasets ---------------------------------------------------------
    QHash<QString, QString> reportVariables;
    const ReportDataset* reportDataset(const QString& name) const; // null when unknown
    QStringList reportDatasetNames() const { return fDatasets.keys(); }

    // ---- services installed by the program
    // -------------------------------------------------------
    void setWaitNotice(WaitNotice* notice) { fWaitNotice = notice; }
    WaitNotice* waitNotice() const { return fWaitNotice; }
    void setReportService(ReportService* service) { fReportService = service; }
    ReportService* reportService() const { return fReportService; }
    void InitWtWaitNotEnabled(const QString& text);
    void ResetWtWait();

    QList<TMemTable*> tables() const { return fTables; }

private:
    TMemTable* makeTable(const QString& name, const FieldList& fields);
    void registerDatasets();
    void installFilters();
    void loadCatalogue(TMemTable* table);

    QList<TMemTable*> fTables;
    QHash<QString, ReportDataset> fDatasets;
    WaitNotice* fWaitNotice = nullptr;
    ReportService* fReportService = nullptr;

    // Column positions the filters read, resolved once.
    int fKoatuuTerType, fKoatuuRegID, fSchoolsIsPrison, fSchoolsTerPlace, fSchoolsEOName,
        fSchoolsTerAddress, fRegTypesIsPrison;
    // The institutions filter's pattern, made from SchoolTerMask once per mask rather than
    // once per row.
    mutable QString fSchoolPatternMask;
    mutable QString fSchoolPattern;
    const QString& schoolPattern() const;
};

// The one data module of the run (null before it is created and after it is destroyed).
extern TDM* DM;
