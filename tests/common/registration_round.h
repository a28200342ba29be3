#pragma once

#include "app/program.h"
#include "common/test_printers.h"
#include "data/tdm.h"
#include "pickers/frm_address.h"
#include "pickers/frm_school.h"
#include "platform/clock.h"
#include "platform/file_viewer.h"
#include "reports/ui/pdf_save_dialog.h"
#include "reports/ui/report_preview.h"
#include "toolkit/grid_view.h"
#include "toolkit/tree_list.h"
#include "ui/frm_doalog.h"
#include "wizard/frm_main.h"
#include "wizard/step210_page.h"
#include "wizard/step300_page.h"
#include "wizard/step_page.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

// One whole registration in the running application, as the program runs it (RunProgram):
// the start-up with the splash loading the catalogues, the pages 100 to 900 with both
// pickers worked by typing in their lists, and the print run, in which the card and the
// sheet are saved as protected PDFs and opened with the viewer and the instruction is printed
// on the substitute printer. The date, the printers, the viewer, the save dialog and the
// answers to the questions are substituted for the run's lifetime. No test library is used:
// the tests and the benchmarks share it. Header-only, so that either links it without a
// library of its own.
class RegistrationRound : public QObject {
public:
    // The documents go into the folder, which must exist.
    explicit RegistrationRound(QString folder) : fFolder(std::move(folder)) {}

    // Runs the program once through a whole registration; returns what went wrong, or an
    // empty text when the registration ended on its last page and the program returned 0.
    QString run() {
        fProblems.clear();
        fOpened.clear();
        fPreviews = 0;
        const Clock::FixedToday today(QDate(2012, 2, 15)); // inside the campaign
        const QString printed = QDir(fFolder).filePath(QStringLiteral("printer"));
        QDir().mkpath(printed);
        const TestPrinters printers({QStringLiteral("Office laser")}, printed);
        const FileViewer::TestOpener viewer([this](const QString& path) {
            fOpened << path;
            return true;
        });
        PdfSaveDialog::setTestChooser([this](const QString& proposed) {
            return QDir(fFolder).filePath(QFileInfo(proposed).fileName());
        });
        const TfrmDoalog::TestResponder answers([this](const QString& text, int type) {
            if (type == TfrmDoalog::mtConfirmation)
                return int(TfrmDoalog::mrYes);
            fProblems << QStringLiteral("message: ") + text;
            return int(TfrmDoalog::mrOk);
        });
        const PickerDialog::ScopedShownHook pickers(
            [this](PickerDialog& picker) { workPicker(picker); });
        qApp->installEventFilter(this);
        const int code = RunProgram();
        qApp->removeEventFilter(this);
        PdfSaveDialog::setTestChooser({});
        if (code != 0)
            fProblems << QStringLiteral("the program returned %1").arg(code);
        const QDir out(fFolder);
        if (!fOpened.contains(out.filePath(QStringLiteral("Картка.pdf"))) ||
            !fOpened.contains(out.filePath(QStringLiteral("Опис.pdf"))))
            fProblems << QStringLiteral("opened with the viewer: ") + fOpened.join(u", ");
        if (!QFileInfo::exists(printed + QStringLiteral("/Office laser.pdf")))
            fProblems << QStringLiteral("nothing was printed");
        return fProblems.join(u"; ");
    }

    // The files handed to the viewer in the last run.
    QStringList opened() const { return fOpened; }

protected:
    // A benchmark measures the program by overriding these.
    // Runs at each step the round reaches (100, 110, ... 900), with the main window shown,
    // before the round works the page.
    virtual void reached(int step) { Q_UNUSED(step); }
    // Presses a navigation button of the main window.
    virtual void pressButton(QAbstractButton* button) { button->click(); }

    // The institution is found in the school picker's tree and list, the territorial unit in
    // the territory picker's tree, each by typing the beginning of its name.
    virtual void workPicker(PickerDialog& picker) {
        if (auto* school = qobject_cast<TfrmSchool*>(&picker)) {
            type(school->tlKOATUU, QStringLiteral("Залізничний р"));
            type(school->viewSchools, QStringLiteral("Сімферопольська гімназія № 8"));
        } else if (auto* address = qobject_cast<TfrmAddress*>(&picker)) {
            type(address->tlKOATUU, QStringLiteral("Залізничний р"));
        }
        if (picker.btnOk->isEnabled())
            picker.btnOk->click();
        else
            fProblems << picker.objectName() + QStringLiteral(": nothing to choose");
        if (picker.isVisible())
            picker.btnCancel->click();
    }

    // The card and the sheet are saved as PDFs, the instruction is printed.
    virtual void workPreview(ReportPreview& preview) {
        if (fPreviews++ % 3 == 1)
            preview.print();
        else
            preview.exportPdf();
        preview.reject();
    }

    // The main window's first showing starts the drive; a preview's showing works it. Both
    // run from the event loop, after the window's own showing is over.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show)
            return false;
        if (watched == frmMain && !fDriving) {
            fDriving = true;
            QTimer::singleShot(0, this, [this] {
                drive();
                fDriving = false;
            });
        } else if (auto* preview = qobject_cast<ReportPreview*>(watched)) {
            QTimer::singleShot(0, this, [this, window = QPointer<ReportPreview>(preview)] {
                if (window)
                    workPreview(*window);
            });
        }
        return false;
    }

private:
    static int step() { return StepPage::StepPageTag(frmMain->pcSteps->currentWidget()); }

    // Types the text into the widget key by key.
    static void type(QWidget* widget, const QString& text) {
        for (const QChar c : text) {
            const int key = c.toUpper().unicode();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &release);
        }
    }

    // Moves on by the button and checks that the step reached is the expected one.
    bool press(QAbstractButton* button, int expected) {
        if (!button->isEnabled()) {
            fProblems
                << QStringLiteral("%1 disabled on step %2").arg(button->objectName()).arg(step());
            return false;
        }
        pressButton(button);
        if (step() != expected) {
            fProblems << QStringLiteral("step %1 instead of %2").arg(step()).arg(expected);
            return false;
        }
        reached(expected);
        return true;
    }

    // Step 200: the applicant's data and the institution chosen in the school picker.
    void fillStep200() {
        TMemTable& student = *DM->mdStudent;
        student.setFieldValue(u"BirthDay", QDate(1994, 5, 15));
        student.setFieldValue(u"DocType", 1);
        student.setFieldValue(u"RegType", 101);
        student.setFieldValue(u"Phones", QStringLiteral("0501234567"));
        student.setFieldValue(u"SCID", TfrmSchool::GetSchool(QVariant(), QStringLiteral("01")));
        if (student.fieldText(u"SCID") != QStringLiteral("{C09372A6-03E6-5839-AD40-6A4A7A8AF13C}"))
            fProblems << QStringLiteral("institution ") + student.fieldText(u"SCID");
        frmMain->btnForward->setEnabled(true);
    }

    // Step 210: the territorial unit chosen in the territory picker and the rest of the
    // address; both questions answered "Ні".
    void fillStep210() {
        TMemTable& student = *DM->mdStudent;
        student.setFieldValue(u"TerPlace",
                              TfrmAddress::GetAddress(QVariant(), QStringLiteral("01")));
        if (student.fieldText(u"TerPlace") != QStringLiteral("0110136300"))
            fProblems << QStringLiteral("territory ") + student.fieldText(u"TerPlace");
        student.setFieldValue(u"PostIndex", QStringLiteral("95000"));
        student.setFieldValue(u"StreetType", 1);
        student.setFieldValue(u"StreetName", QStringLiteral("Садова"));
        student.setFieldValue(u"HouseNum", QStringLiteral("12"));
        student.setFieldValue(u"FlatNum", QStringLiteral("5"));
        student.setFieldValue(u"Umovi", 0);
        student.setFieldValue(u"Translate", 0);
        if (!frmMain->tsStep210->ValidPlaceAddress())
            fProblems << QStringLiteral("the address is not valid");
        DM->mdUmovi->locate(u"UMID", 0);
        frmMain->btnForward->setEnabled(true);
    }

    // Step 230: Ukrainian and mathematics.
    void tickSubjects() {
        for (const QString& name : {QStringLiteral("Step230cbx01"), QStringLiteral("Step230cbx03")})
            if (auto* box = frmMain->findChild<QAbstractButton*>(name))
                box->click();
            else
                fProblems << QStringLiteral("no ") + name;
    }

    void drivePages() {
        DM->SVDInitialDir = fFolder;
        reached(100);
        if (!press(frmMain->btnStart, 110) || !press(frmMain->btnForward, 120) ||
            !press(frmMain->btnForward, 200))
            return;
        fillStep200();
        if (!press(frmMain->btnForward, 210))
            return;
        fillStep210();
        if (!press(frmMain->btnForward, 230))
            return;
        tickSubjects();
        if (!press(frmMain->btnForward, 300))
            return;
        frmMain->tsStep300->Step300btnPrintCard->click();
        if (fPreviews != 3)
            fProblems << QStringLiteral("%1 documents shown instead of 3").arg(fPreviews);
        if (!press(frmMain->btnForward, 310) || !press(frmMain->btnForward, 900))
            return;
        frmMain->btnFinish->click(); // closes the window without a question: the program ends
    }

    // Whatever happened, the main window closes at the end, so that the program returns.
    void drive() {
        drivePages();
        if (frmMain) {
            DM->CardPending = false;
            frmMain->close();
        }
    }

    QString fFolder;
    QStringList fProblems;
    QStringList fOpened;
    int fPreviews = 0;
    bool fDriving = false;
};
