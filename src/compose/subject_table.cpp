#include "subject_table.h"

#include "data/tdm.h"

using namespace Qt::StringLiterals;

namespace {

const QString kNone = u"*****"_s;
const QString kNoPairCode = u"00"_s;

// Name of the translation language of the current subject, "*****" when there is none.
QString languageName(TDM& dm) {
    if (dm.mdSubjects->fieldValue(u"CanSelectLang").toInt() == 0)
        return kNone;
    const QVariant langId = dm.mdSubjects->fieldValue(u"LangID");
    if (!langId.isValid() || !dm.mdLangs->locate(u"LangID", langId))
        return kNone;
    return dm.mdLangs->fieldText(u"LangName");
}

// Code of the current subject with its language (none counts as language 0). A pair the
// catalogue does not hold gives "00", the code of an empty place.
QString pairCode(TDM& dm) {
    const int subjId = dm.mdSubjects->fieldValue(u"SubjID").toInt();
    const int langId = dm.mdSubjects->fieldValue(u"LangID").toInt();
    TMemTable& trans = *dm.mdSubjLangTrans;
    for (trans.first(); !trans.eof(); trans.next()) {
        if (trans.fieldValue(u"SubjID").toInt() == subjId &&
            trans.fieldValue(u"LangID").toInt() == langId)
            return trans.fieldText(u"SLID");
    }
    return kNoPairCode;
}

void fillPlace(TMemTable& table, int place, const QVariant& subjId, const QString& subjName,
               const QString& langName, const QString& code) {
    table.edit(); // the first place creates the row
    table.setFieldValue(u"Subj%1"_s.arg(place), subjId);
    table.setFieldValue(u"Subj%1Name"_s.arg(place), subjName);
    table.setFieldValue(u"Lang%1Name"_s.arg(place), langName);
    table.setFieldValue(u"BarCode", table.fieldText(u"BarCode") + code);
    table.post();
}

} // namespace

void GetSelectedSubjs(TDM& dm) {
    TMemTable& table = *dm.mdSubjLang;
    table.close();
    table.open();
    int place = 0;
    TMemTable& subjects = *dm.mdSubjects;
    // Ticked subjects after the last place are ignored; the cursor stays on the last one taken.
    for (subjects.first(); !subjects.eof(); subjects.next()) {
        if (subjects.fieldValue(u"Checked").toInt() == 0)
            continue;
        ++place;
        fillPlace(table, place, subjects.fieldValue(u"SubjID"), subjects.fieldText(u"SubjName"),
                  languageName(dm), pairCode(dm));
        if (place == MaxSubjects)
            break;
    }
    for (++place; place <= MaxSubjects; ++place)
        fillPlace(table, place, 0, kNone, kNone, kNoPairCode);
}
