#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QAction;
class QHelpEvent;
class QKeyEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTextBrowser;
class StepPage;
class Step200Page;
class Step210Page;
class Step230Page;
class Step300Page;
class TableModel;

// The main window: the wizard's step engine. One page per step in a fixed order, the step
// list on the left, the menu below it and the navigation buttons below the pages. Pages
// change only through the navigation buttons; closing the window ends the program.
class TfrmMain : public QWidget {
    Q_OBJECT
public:
    // Builds the window (FormCreate). The data module's catalogues must be loaded.
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // ---- page control and pages ------------------------------------------------------------
    QStackedWidget* pcSteps;
    StepPage* tsStep100;
    StepPage* tsStep110;
    StepPage* tsStep120;
    Step200Page* tsStep200;
    Step210Page* tsStep210;
    Step230Page* tsStep230;
    Step300Page* tsStep300;
    StepPage* tsStep310;
    StepPage* tsStep900;
    QList<StepPage*> pages() const;

    // Read-only views of the current mdProcess row's page text (null where a page has none).
    QTextBrowser* Step100reInfo;
    QTextBrowser* Step110reInfo;
    QTextBrowser* Step120reInfo;
    QTextBrowser* Step300reInfo;
    QTextBrowser* Step310reSheet;
    QTextBrowser* Step900reInfo;
    QLabel* Step900imFinish;

    // ---- step list and menu ---------------------------------------------------------------------
    QTableView* grdProcess;
    QMenuBar* mnuMain;  // the information materials
    QMenuBar* mnuAbout; // "Про програму", below them on the left
    QMenuBar* mnuExit;  // "Вихід", on the right
    QMenu* mnuDocs;
    QAction* btnDoc1;
    QAction* btnDoc2;
    QAction* btnDoc3;
    QAction* btnAbout;
    QAction* btnExit;

    // ---- navigation
    // ------------------------------------------------------------------------------
    QPushButton* btnStart;
    QPushButton* btnForward;
    QPushButton* btnRewind;
    QPushButton* btnFinish;

    // Sets which navigation buttons are visible for the page about to become current.
    void pcStepsPageChanging(int newIndex);
    // Runs each time a page becomes the current page: the information steps here, the
    // data-entry steps through their page's enterPage().
    void CurrStepShow(QWidget* page);
    // One page forward (tag > 0) or back (tag <= 0); nothing when there is no such page.
    void NavigateButtonClick(QPushButton* button);
    void btnFinishClick();
    void btnExitClick();
    // Lets the user move the borderless window as if by its title bar.
    void StartWindowDrag();
    // Replaces the first occurrence of the placeholder (any letter case, also inside words)
    // in the text the step-310 page shows; the stored page text keeps its placeholders.
    void ReplaceSheetText(const QString& placeholder, const QString& value);
    // Fills the step-310 page's placeholders with the applicant's current values.
    void FillStep310Sheet();
    // Makes Enter in a single-line editor or a drop-down list move to the next field
    // (ControlKeyPress); an editor's typed text is validated first.
    void attachControlKeyPress(QWidget* editor);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    bool FormCloseQuery();
    bool ControlKeyPress(QWidget* editor, QKeyEvent* event);
    static bool takesControlKeyPress(const QObject* editor);
    bool showMenuHint(QMenuBar* menuBar, QHelpEvent* event);
    // The three menu bars are one menu to the keyboard, as they are one menu on the screen:
    // Right (or Tab) after a bar's last command goes on to the next bar's first, Left back;
    // Enter, the space bar and Escape in the bars reached so end as in the first bar.
    bool menuBarKeyPress(QMenuBar* menuBar, QKeyEvent* event);
    void moveToMenuBar(QMenuBar* menuBar);
    void leaveMenuBar(QMenuBar* menuBar);
    StepPage* addPage(int step, const QString& name);
    QTextBrowser* addInfoView(QWidget* page, const QString& name);
    void buildStepList();
    // Selects the current step's row for a screen reader (the user cannot select in the list).
    void markCurrentStep();
    void buildMenu(QWidget* bar);
    void buildButtons(QWidget* bar);
    QPushButton* makeNavigateButton(QWidget* bar, const QString& name, const QString& caption,
                                    int tag, int left, const QPixmap& picture, bool pictureRight);
    void showInfoTexts();
    void setCurrentPage(int index);
    // Sets the filled step-310 text smaller, only as far as needed, so that all of it shows
    // in its view: the view is disabled and cannot scroll.
    void fitStep310Sheet();

    TableModel* fProcessModel;
    QList<QTextBrowser*> fInfoViews;
    bool fShownOnce = false;
    QPointer<QWidget> fFocusBeforeMenu; // where the focus goes back when the menu is left
};

// The main window of the run (null before it is created and after it is destroyed).
extern TfrmMain* frmMain;
