/*
 * Fills the numbered document list in the inventory row of mdOther. InventoryLines numbers each
 * added line from 1 and clears the unused ones up to the seventh. GetOpys adds the fixed documents
 * and then the lines for the special conditions and translations that the applicant record
 * declares.
 */
#include "inventory.h"

#include "data/tdm.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kLineCount = 7;

// Translate: 0 none, 1 identity document, 2 school-leaving document, 3 both.
constexpr int kIdentityTranslation = 1;
constexpr int kSchoolTranslation = 2;

class InventoryLines {
public:
    explicit InventoryLines(TMemTable& table) : fTable(table) {}

    void add(const QVariant& name) {
        ++fCount;
        fTable.setFieldValue(u"n%1"_s.arg(fCount), QString::number(fCount));
        fTable.setFieldValue(u"name%1"_s.arg(fCount), name);
    }

    void clearRest() {
        while (fCount < kLineCount) {
            ++fCount;
            fTable.clearField(u"n%1"_s.arg(fCount));
            fTable.clearField(u"name%1"_s.arg(fCount));
        }
    }

private:
    TMemTable& fTable;
    int fCount = 0;
};

QString schoolDocumentLine(int regType) {
    return regType == 109 ? u"Копія атестата"_s : u"Довідка з навчального закладу"_s;
}

} // namespace

void GetOpys(TDM& dm) {
    const TMemTable& student = *dm.mdStudent;
    const QVariant docType = student.fieldValue(u"DocType");
    const int regType = student.fieldValue(u"RegType").toInt();
    const int umovi = student.fieldValue(u"Umovi").toInt();
    const int translate = student.fieldValue(u"Translate").toInt();
    auto docTypeText = [&](QStringView field) {
        // The search covers all rows, so a filter left on mdDocTypes does not hide the applicant's
        // document type.
        return dm.mdDocTypes->lookup(u"DocTypeID", docType, field, TMemTable::Scope::AllRows);
    };

    TMemTable& table = *dm.mdOther;
    // The table is reopened and one row appended before the lines are written; post() saves that
    // row after the last line.
    table.close();
    table.open();
    table.append();
    InventoryLines lines(table);
    lines.add(u"Заява-реєстраційна картка"_s);
    lines.add(docTypeText(u"DocTypeOther"));
    lines.add(schoolDocumentLine(regType));
    if (umovi > 0)
        lines.add(u"Висновок закладу охорони здоров'я"_s);
    // Translate is a bit set, so 3 adds both translation lines. With special conditions as well,
    // six lines are used and only the seventh is cleared.
    if (translate & kIdentityTranslation)
        lines.add(docTypeText(u"DocTypeTranslate"));
    if (translate & kSchoolTranslation)
        lines.add(u"Переклад документа про отримання повної загальної середньої освіти державною "
                  u"мовою, засвідчений в установленому законодавством порядку"_s);
    lines.clearRest();
    table.post();
}
