/*
 * Runs the splash's loading stages one timer tick at a time. The constructor builds the fixed-size
 * window and starts the timer. Each timerTimer call stops the timer, advances the bar and the
 * opacity, runs the stage numbered by the new bar value and restarts the timer, until finish()
 * ends the modal loop. reject and closeEvent hold the window open until finish() has set
 * fFinished.
 */
#include "frm_start.h"

#include "data/data_error.h"
#include "data/tdm.h"
#include "platform/keyboard_layout.h"
#include "ui/frm_doalog.h"
#include "ui/interface_texts.h"
#include "ui/pictures.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

using namespace Qt::StringLiterals;

bool TfrmStart::Appear() {
    // The splash lives on the stack, so it is freed when this function returns; loaded() is read
    // just before that.
    TfrmStart splash(programStages());
    splash.exec();
    return splash.loaded();
}

// Activates the Ukrainian keyboard layout; the result is not needed.
static bool LoadUkrainianKeyboard() {
    return KeyboardLayout::activate(u"00000422"_s);
}

QList<TfrmStart::Stage> TfrmStart::programStages() {
    // There are four stages against a StageCount of five: ticks 1 to 4 run them in order and tick
    // 5 closes the window.
    return {
        {u"Завантаження довідника навчальних закладів"_s, [] { DM->loadSchools(); }},
        {u"Завантаження довідника територіального устрою України"_s, [] { DM->loadTerritories(); }},
        {u"Завантаження інших довідників"_s, [] { DM->loadOtherCatalogues(); }},
        {u"Запуск"_s,
         [] {
             LoadUkrainianKeyboard();
             LocalizeInterfaceTexts();
         }},
    };
}

TfrmStart::TfrmStart(QList<Stage> stages, QWidget* parent, int tickMs)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), fStages(std::move(stages)) {
    setObjectName(u"frmStart"_s);
    setFixedSize(339, 163);
    setFont(QFont(u"Tahoma"_s, 8));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(244, 248, 253));
    setPalette(background);

    imLogo = new QLabel(this);
    imLogo->setObjectName(u"imLogo"_s);
    imLogo->setGeometry(16, 21, 305, 80);
    imLogo->setAlignment(Qt::AlignCenter);
    imLogo->setPixmap(
        Pictures::logo().scaled(imLogo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));

    lbInfo = new QLabel(this);
    lbInfo->setObjectName(u"lbInfo"_s);
    lbInfo->setGeometry(16, 110, 305, 27);
    lbInfo->setWordWrap(true);
    lbInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    prbStatus = new QProgressBar(this);
    prbStatus->setObjectName(u"prbStatus"_s);
    prbStatus->setGeometry(16, 127, 305, 17);
    prbStatus->setTextVisible(false);
    prbStatus->setStyleSheet(
        u"QProgressBar { border: 1px solid rgb(120,140,180); background: white; padding: 1px; }"
        u"QProgressBar::chunk { margin: 0 1px; width: 8px; background: qlineargradient("
        u"x1:0, y1:0, x2:0, y2:1, stop:0 rgb(170,210,255), stop:0.5 rgb(40,110,220), "
        u"stop:1 rgb(20,60,160)); }"_s);

    timer = new QTimer(this);
    timer->setObjectName(u"timer"_s);
    connect(timer, &QTimer::timeout, this, &TfrmStart::timerTimer);

    // FormCreate
    timer->setInterval(tickMs);
    prbStatus->setRange(0, StageCount);
    prbStatus->setValue(0);
    setWindowOpacity(fOpacity / 255.0);
    QCoreApplication::processEvents();
    timer->start();
    lbInfo->setText(u"Перевірка пам'яті"_s);
}

void TfrmStart::timerTimer() {
    // The timer is stopped during the stage so that processEvents in runStage cannot deliver
    // another timeout and start the next stage early.
    timer->stop();
    if (fFinished)
        return;
    prbStatus->setValue(prbStatus->value() + 1);
    // 125 / 4 gives 31 per tick: from 130 the opacity goes to 161, 192, 223 and 254, and is then
    // capped at 255.
    fOpacity = qMin(255, fOpacity + 125 / (StageCount - 1));
    setWindowOpacity(fOpacity / 255.0);
    const int position = prbStatus->value();
    // With a shorter list, say two stages, tick 3 ends the run because the bar value exceeds the
    // list size.
    if (position >= StageCount || position > fStages.size()) {
        finish(true);
        return;
    }
    try {
        // Bar value 1 runs the first stage.
        runStage(fStages.at(position - 1));
    } catch (const DataError& error) {
        // finish() comes first so that fFinished is already set while the error is shown; other
        // exceptions are reported by their what() text, read in the local 8-bit encoding.
        finish(false);
        ErrorDlg(error.message());
        return;
    } catch (const std::exception& error) {
        finish(false);
        ErrorDlg(QString::fromLocal8Bit(error.what()));
        return;
    }
    timer->start();
}

void TfrmStart::runStage(const Stage& stage) {
    // The new text is painted before the stage's work starts.
    lbInfo->setText(stage.text);
    QCoreApplication::processEvents();
    if (stage.work)
        stage.work();
}

void TfrmStart::finish(bool loaded) {
    fFinished = true;
    fLoaded = loaded;
    done(loaded ? Accepted : Rejected);
}

void TfrmStart::reject() {
    if (fFinished)
        QDialog::reject();
}

void TfrmStart::closeEvent(QCloseEvent* event) {
    // The main window must never start with catalogues still unloaded.
    if (!fFinished) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
