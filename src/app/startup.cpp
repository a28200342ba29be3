/*
 * Runs the start-up checks in order, and the first one that fails stops the chain: the campaign
 * date, then the printer question, then the splash, which is reached only when both earlier checks
 * pass.
 */
#include "startup.h"

#include "data/tdm.h"
#include "frm_start.h"
#include "platform/clock.h"
#include "platform/printers.h"
#include "ui/frm_doalog.h"

using namespace Qt::StringLiterals;

bool CampaignIsOpen(QDate today) {
    // Julian days give the count since 30 December 1899, so 31 December 1899 is day 1.
    const qint64 dayNumber = today.toJulianDay() - QDate(1899, 12, 30).toJulianDay();
    return dayNumber < CampaignCutOffDay;
}

bool PrinterQuestionNeeded(const QStringList& printers) {
    // A list of two printers, one of them the virtual image writer, needs no question.
    return printers.isEmpty() || (printers.size() == 1 &&
                                  printers.first() == u"Microsoft Office Document Image Writer"_s);
}

bool CheckCampaignDate() {
    if (CampaignIsOpen(Clock::today()))
        return true;
    ErrorDlg(u"Помилка при завантаженні програми!\rРеєстрація на ОРМІС-2012 має тривати\rз 01 "
             u"січня 2012 року до 28 лютого 2012 року."_s);
    return false;
}

bool CheckPrinters() {
    if (!PrinterQuestionNeeded(Printers::current().installed()))
        return true;
    return ConfirmDlg(u"На вашому робочому місці не встановлено жодного принтера!\rПродовжувати, "
                      u"незважаючи на це?"_s);
}

bool RunStartUp() {
    return CheckCampaignDate() && CheckPrinters() && TfrmStart::Appear();
}
