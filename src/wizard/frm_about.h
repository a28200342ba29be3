#pragma once

#include <QDialog>

class HyperlinkEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

// The About box: a small borderless modal window centred on the main window that names the
// program, shows its version and links to the portal and, once the applicant's place of
// residence is known, to the regional centre that serves it. A double click on the
// information picture opens the game. It closes only by "Закрити" or Enter.
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    // Creates the box, shows it modally and destroys it when it closes (also when showing
    // raised an error).
    static void Appear();

    // Builds the box (FormCreate): reads the version and positions the regional centre of
    // the data module's applicant, when there is one.
    explicit TfrmAbout(QWidget* parent = nullptr);
    ~TfrmAbout() override;

    static constexpr int clientWidth = 337;
    static constexpr int clientHeight = 197;
    // Ours: any address and organisation line serve.
    static QString portalAddress();
    static QString organisationLine();

    QFrame* Shape1;
    QFrame* Shape2;
    QLabel* imInfo;
    QGroupBox* cxGroupBox1;
    QLabel* cxLabel2;
    QLabel* lbvi;
    QLabel* cxLabel1;
    QPushButton* cxButton1;
    HyperlinkEdit* hlPortal;
    HyperlinkEdit* hlRegCenter;

    // The focus entered / left either link: the application's cursor becomes the hand / the
    // default again.
    void hlPortalEnter();
    void hlPortalExit();
    void imInfoDblClick();

public slots:
    // Escape and the system's close command do nothing: "Закрити" and Enter close the box.
    void reject() override;
    // Every close puts the application's cursor back, so it never stays a hand.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    HyperlinkEdit* makeLink(const QString& name, int left, int top, int width);
    void showRegCenterSite();

    bool fHandCursor = false;
};
