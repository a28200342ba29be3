/*
 * Builds a data module with the small catalogues loaded and one applicant record filled in as a
 * registration card prints it. Tests can then overwrite single fields, replace the subject choices
 * or switch to the longest catalogue texts. Record fields go to mdStudent, and subject choices go
 * to the one row of mdSubjLang. The condition and document-type catalogues are moved to the rows
 * the record names, so lookups on their current rows agree with it. ensureApplication must run
 * before the module is built.
 */
#include "card_data.h"

#include <QGuiApplication>

using namespace Qt::StringLiterals;

void CardData::ensureApplication() {
    // An application that already exists, from another fixture or from the test main, is reused,
    // so at most one is ever created.
    if (QCoreApplication::instance())
        return;
    // argc and argv are static because QGuiApplication keeps referring to them for its whole
    // lifetime, and locals would dangle once this function returns.
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv); // lives for the whole test program
}

CardData::CardData() {
    ensureApplication();
    fDM = std::make_unique<TDM>();
    fDM->loadOtherCatalogues();
    setField(u"RegNum"_s, u"0003212384"_s);
    setField(u"BirthDay"_s, QDate(1994, 5, 15));
    setField(u"DocType"_s, 1);
    setField(u"RegType"_s, 101);
    setField(u"Phones"_s, u"0501234567"_s);
    setField(u"Umovi"_s, 0);
    setField(u"FullAddress"_s,
             u"вул. Садова, буд.12, кв.5, м.Сімферополь, Автономна Республіка Крим, 95000"_s);
    setField(u"FullSchoolInfo"_s, u"Загальноосвітня школа №1\rРозташування закладу: м.Київ"_s);
    fDM->mdRegCenters->locate(u"RCID", 1);
    fDM->mdDocTypes->locate(u"DocTypeID", 1);
    fDM->mdUmovi->locate(u"UMID", 0);
    fDM->mdSubjLang->open();
    // setSubjects edits the current row of mdSubjLang, so one empty row is appended and posted
    // here for it to work on.
    fDM->mdSubjLang->append();
    fDM->mdSubjLang->post();
    setSubjects({u"Українська мова і література"_s, u"Математика"_s, u"Історія України"_s},
                {u"*****"_s, u"російська"_s, u"*****"_s});
    fDM->reportVariables = {{u"BarCode12"_s, u"'1200032123848'"_s},
                            {u"BarCode13"_s, u"1301101363001"_s},
                            {u"BarCode15"_s, u"1500420344696"_s},
                            {u"BarCode17"_s, u"1711001950001"_s},
                            {u"BarCode19"_s, u"1901125800003"_s}};
}

CardData::~CardData() = default;

void CardData::setField(const QString& name, const QVariant& value) {
    fDM->mdStudent->setFieldValue(name, value);
}

void CardData::setSubjects(const QStringList& subjects, const QStringList& languages) {
    TMemTable* t = fDM->mdSubjLang;
    t->edit();
    for (int i = 0; i < MaxSubjects; ++i) {
        // Slots past the end of either list get the "*****" default from value(), so all
        // MaxSubjects slots are written. With the three subjects above, every slot from Subj4Name
        // on holds "*****".
        t->setFieldValue(u"Subj%1Name"_s.arg(i + 1), subjects.value(i, u"*****"_s));
        t->setFieldValue(u"Lang%1Name"_s.arg(i + 1), languages.value(i, u"*****"_s));
    }
    t->post();
}

namespace {

// The longest text of a column (calculated columns included) over all rows of a catalogue.
QString longestText(TDM& dm, TMemTable* TDM::*table, const QString& column) {
    // The pointer to a member lets one helper read any catalogue of the module. The loop leaves
    // that table's cursor at eof, and only a strictly longer text replaces the kept one, so a tie
    // keeps the earlier row.
    TMemTable& t = *(dm.*table);
    QString longest;
    for (t.first(); !t.eof(); t.next())
        if (const QString text = t.fieldText(column); text.size() > longest.size())
            longest = text;
    return longest;
}

} // namespace

void CardData::setLongestTexts() {
    // The large territory and institution catalogues are loaded only here, because the constructor
    // loads only the small ones.
    fDM->loadSchools();
    fDM->loadTerritories();
    const QString oneAddress = u"вул. Героїв Сталінграда і Визволителів Корсунщини, "
                               u"буд.125-А, корпус 3, секц, кв.1234/56789, "_s +
                               longestText(*fDM, &TDM::mdKOATUU, u"TerAddress"_s) + u", 19400"_s;
    // Two copies of the address are joined so that the written text overfills the field, and the
    // card shows what the field keeps.
    setField(u"FullAddress"_s, oneAddress + u", "_s + oneAddress); // the field keeps 255
    setField(u"FullSchoolInfo"_s, longestText(*fDM, &TDM::mdSchools, u"FullInfo"_s));
    setField(u"Umovi"_s, 9);
    setField(u"ConclusionNum"_s, u"254"_s);
    setField(u"ConclusionDate"_s, QDate(2012, 2, 14));
    // The condition catalogue is moved to the row of the new Umovi value 9. Without this it would
    // still stand on row 0 from the constructor, and the card would print that condition's text.
    fDM->mdUmovi->locate(u"UMID", 9);
}
