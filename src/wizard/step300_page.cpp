#include "step300_page.h"

#include "compose/address_text.h"
#include "compose/barcodes.h"
#include "compose/inventory.h"
#include "compose/school_text.h"
#include "compose/subject_table.h"
#include "data/data_error.h"
#include "data/report_service.h"
#include "data/tdm.h"
#include "ui/error_guard.h"
#include "ui/frm_doalog.h"
#include "ui/pictures.h"

#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The documents of the set in the order they are printed, with the tag that chooses the
// proposed PDF file name and the question asked after each.
struct Document {
    QString report;
    int tag;
    QString question;
    void (*compose)(TDM&); // composition the document needs first, if any
};

const Document documents[] = {
    {u"rptRegCard"_s, 0, u"Заява-реєстраційна картка роздрукована?"_s, nullptr},
    {u"rptInstruction"_s, 2,
     u"Інструкція щодо заповнення заяви-реєстраційної картки роздрукована?"_s, nullptr},
    {u"rptOther"_s, 1, u"Контрольно-інформаційний лист роздруковано?"_s, GetOpys},
};

// The chosen institution becomes the current row of its catalogue again, whatever row (and
// filter) the last school-picker visit left it on, so the card prints and encodes the school
// that was chosen.
void positionChosenSchool(TDM& dm) {
    const QVariant school = dm.mdStudent->fieldValue(u"SCID");
    if (school.isNull())
        return;
    if (!dm.mdSchools->locate(u"EOID", school, TMemTable::Scope::AllRows))
        throw DataError(
            u"Обраний навчальний заклад %1 відсутній у довіднику"_s.arg(school.toString()));
}

} // namespace

Step300Page::Step300Page(QStackedWidget* pcSteps) : StepPage(300, u"tsStep300"_s, pcSteps) {
    Step300btnPrintCard = new QToolButton(this);
    Step300btnPrintCard->setObjectName(u"Step300btnPrintCard"_s);
    Step300btnPrintCard->setGeometry(216, 218, 153, 153);
    Step300btnPrintCard->setText(u"Друк документів"_s);
    Step300btnPrintCard->setIcon(QIcon(Pictures::glyph(Pictures::Glyph::Printer, 96)));
    Step300btnPrintCard->setIconSize(QSize(96, 96));
    Step300btnPrintCard->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    connect(Step300btnPrintCard, &QToolButton::clicked, this,
            guarded([this] { Step300btnPrintCardClick(); }));
}

void Step300Page::createPage(QPushButton* forward) {
    StepPage::createPage(forward);
    Step300btnPrintCard->raise(); // above the page text the window lays over the page
}

void Step300Page::enterPage() {
    btnForward->setEnabled(false);
    focusFirst({Step300btnPrintCard});
}

void Step300Page::Step300btnPrintCardClick() {
    TDM& dm = *DM;
    ReportService* reports = dm.reportService();
    if (!reports)
        throw DataError(u"Друк документів недоступний: звіти не встановлено"_s);
    dm.mdDocTypes->locate(u"DocTypeID", dm.mdStudent->fieldValue(u"DocType"));
    positionChosenSchool(dm);
    GetSelectedSubjs(dm);
    GetFullAddress(dm);
    GetFullSchool(dm);
    GenerateBarCodes(dm);
    for (const Document& document : documents) {
        if (document.compose)
            document.compose(dm);
        if (!reports->showReport(document.report, document.tag))
            return;
        if (!ConfirmDlg(document.question)) {
            btnForward->setEnabled(false);
            return;
        }
    }
    btnForward->setEnabled(true);
}
