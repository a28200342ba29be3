#pragma once

#include <QDialog>
#include <QList>
#include <functional>

class QLabel;
class QProgressBar;
class QTimer;

// The splash window: loads the catalogues stage by stage, one stage per timer tick, while
// it fades in; the last tick closes it. It cannot be closed before its last stage.
class TfrmStart : public QDialog {
    Q_OBJECT
public:
    struct Stage {
        QString text;               // shown before the work starts
        std::function<void()> work; // may throw DataError
    };

    static constexpr int StageCount = 5;
    static constexpr int TickMs = 1000;
    static constexpr int StartOpacity = 130;

    // Shows the splash modally with the program's loading stages and frees it when it
    // closes. True when every stage has run; false when a catalogue failed to load (the
    // error has then been shown).
    static bool Appear();
    // The program's stages 1..4: institutions, territories, the applicant record and the
    // other catalogues, keyboard layout and interface texts.
    static QList<Stage> programStages();

    // FormCreate. The four stages run at ticks 1..4; tick 5 closes the window. The ticks come
    // tickMs apart (tests run the real stages with 0: each tick as soon as the previous stage
    // is over).
    explicit TfrmStart(QList<Stage> stages, QWidget* parent = nullptr, int tickMs = TickMs);

    void timerTimer();
    int opacity() const { return fOpacity; }
    bool loaded() const { return fLoaded; }

    QLabel* imLogo;
    QLabel* lbInfo;
    QProgressBar* prbStatus;
    QTimer* timer;

public slots:
    void reject() override; // Escape and close requests wait for the last stage

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void runStage(const Stage& stage);
    void finish(bool loaded);

    QList<Stage> fStages;
    int fOpacity = StartOpacity;
    bool fLoaded = false;
    bool fFinished = false;
};
