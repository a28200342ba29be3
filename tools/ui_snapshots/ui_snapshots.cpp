// Saves pictures of the program's windows as PNG files into the folder given as the only
// argument: the splash, each kind of message dialog, the main window on every step, the About
// box, the game window before and during a game, and the catalogue pickers; step 310 also
// with the longest document set, and the preview of a one-page document on its screen.
#include "app/frm_start.h"
#include "compose/inventory.h"
#include "data/tdm.h"
#include "game/ui/frm_tetris.h"
#include "pickers/frm_address.h"
#include "pickers/frm_school.h"
#include "reports/report_engine.h"
#include "reports/ui/report_preview.h"
#include "ui/frm_doalog.h"
#include "ui/hint_style.h"
#include "ui/interface_fonts.h"
#include "ui/interface_texts.h"
#include "ui/menu_bar_metrics.h"
#include "wizard/frm_about.h"
#include "wizard/frm_main.h"
#include "wizard/step_page.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTextStream>

using namespace Qt::StringLiterals;

static void save(QWidget& widget, const QDir& folder, const QString& name) {
    QCoreApplication::processEvents();
    const QString path = folder.filePath(name + u".png"_s);
    if (!widget.grab().save(path))
        QTextStream(stderr) << "cannot write " << path << Qt::endl;
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: ui_snapshots <folder>" << Qt::endl;
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(folder.path());
    HintStyle::install();
    RegisterInterfaceFonts();
    InstallMenuBarMeasure();
    TDM dm;
    dm.loadOtherCatalogues();
    LocalizeInterfaceTexts();

    TfrmStart splash({{u"Завантаження довідника територіального устрою України"_s, {}}});
    splash.show();
    save(splash, folder, u"splash_start"_s);
    splash.timerTimer();
    save(splash, folder, u"splash_stage1"_s);

    const QStringList kinds = {u"warning"_s, u"error"_s, u"information"_s, u"confirmation"_s};
    for (int kind = 0; kind < 4; ++kind) {
        TfrmDoalog dialog;
        dialog.prepare(kind == 3 ? u"Процес створення заяви-реєстраційної картки не "
                                   u"завершено!\rЗавершити роботу?"_s
                                 : u"Помилка при завантаженні програми!\rРеєстрація на "
                                   u"ОРМІС-2012 має тривати\rз 01 січня 2012 року до 28 "
                                   u"лютого 2012 року."_s,
                       kind);
        dialog.show();
        save(dialog, folder, u"dialog_"_s + kinds[kind]);
    }

    TfrmMain window;
    window.show();
    for (int index = 0; index < window.pcSteps->count(); ++index) {
        if (index > 0)
            window.NavigateButtonClick(window.btnForward);
        save(window, folder,
             u"main_step%1"_s.arg(StepPage::StepPageTag(window.pcSteps->currentWidget())));
    }
    // Step 310 with the longest set the catalogues make: a graduate of earlier years with a
    // medical conclusion and both documents in a foreign language, posting to the centre with
    // the longest name and address.
    const QVariantMap longest = {
        {u"DocType"_s, 3}, {u"RegType"_s, 109}, {u"Umovi"_s, 9}, {u"Translate"_s, 3}};
    for (auto it = longest.begin(); it != longest.end(); ++it)
        dm.mdStudent->setFieldValue(it.key(), it.value());
    dm.mdRegCenters->locate(u"RCID", 7);
    GetOpys(dm);
    window.NavigateButtonClick(window.btnRewind);
    window.NavigateButtonClick(window.btnRewind);
    window.NavigateButtonClick(window.btnForward);
    save(window, folder, u"main_step310_longest"_s);
    DM->CardPending = false;

    // A one-page document in the preview, and the whole screen with it: the window fits the
    // screen with its toolbar.
    {
        ReportPreview preview(ReportEngine::prepare(u"rptSchoolBlank"_s, dm));
        preview.show();
        save(preview, folder, u"preview"_s);
        if (!preview.screen()->grabWindow(0).save(folder.filePath(u"preview_screen.png"_s)))
            QTextStream(stderr) << "cannot write the screen's picture" << Qt::endl;
    }

    TfrmAbout about;
    about.show();
    save(about, folder, u"about"_s);
    TfrmTetris game;
    game.show();
    save(game, folder, u"game_before_start"_s);
    game.btnStartClick();
    for (int tick = 0; tick < 12; ++tick)
        game.Timer1Timer();
    save(game, folder, u"game_running"_s);
    game.btnStopClick();

    // The catalogue pickers over the full catalogues, over the main window, as they open.
    dm.loadSchools();
    dm.loadTerritories();
    QString pickerShot;
    PickerDialog::ScopedShownHook hook([&](PickerDialog& picker) {
        save(picker, folder, pickerShot);
        picker.btnCancel->click();
    });
    window.activateWindow();
    pickerShot = u"picker_address"_s;
    TfrmAddress::GetAddress(u"0110136300"_s, QString());
    pickerShot = u"picker_address_no_region"_s;
    TfrmAddress::GetAddress(QVariant(), u"00"_s);
    pickerShot = u"picker_school"_s;
    TfrmSchool::GetSchool(u"{455F7873-BF97-5698-9029-B443A5A03D38}"_s, QString());
    pickerShot = u"picker_school_kyiv"_s;
    TfrmSchool::GetSchool(QVariant(), u"80"_s);
    return 0;
}
