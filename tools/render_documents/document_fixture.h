#pragma once

#include <QByteArray>
#include <QString>

class TDM;

// An applicant as a test or a reviewer gives it: the record fields and the chosen subjects
//   { "record": { "BirthDay": "1994-05-15", "DocType": 1, ... },
//     "subjects": [ { "SubjID": 1 }, { "SubjID": 3, "LangID": 2 } ] }
// applied to a data module whose catalogues are loaded, the way the wizard leaves it before
// printing: record set, catalogues positioned (institution by SCID, regional centre by the
// region of TerPlace, document type, conditions), subjects ticked with their languages and the
// registration number derived from STID. Throws DataError naming the bad field, type or code.
class DocumentFixture {
public:
    static void apply(const QByteArray& json, TDM& dm);
};
