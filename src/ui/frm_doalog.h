#pragma once

#include "platform/scoped_override.h"

#include <QDialog>
#include <QPoint>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The program's message dialog: a small borderless, semi-transparent window with a coloured
// frame, a picture, a bold title, the word-wrapped message and one or two buttons. Every
// message and question of the program goes through it (see InfoDlg, ErrorDlg, ConfirmDlg).
class TfrmDoalog : public QDialog {
    Q_OBJECT
public:
    enum TMsgDlgType { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3 };
    // Modal results.
    enum { mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

    // Shows the message modally and returns the modal result: 1 OK, 6 Yes, 7 No, 2 when the
    // window was closed without a button. Message lines are separated by a carriage return.
    static int Dlg(const QString& MsgText, int MsgType, QWidget* AOwner = nullptr);

    using Responder = std::function<int(const QString& text, int type)>;

    // Tests: for the guard's lifetime Dlg prepares the window as usual (beep included) and
    // returns the responder's answer instead of showing it; the responder before it (or
    // showing) comes back when the guard ends, also after a failed check.
    class TestResponder : public ScopedOverride<Responder> {
    public:
        explicit TestResponder(Responder responder);
    };

    explicit TfrmDoalog(QWidget* AOwner = nullptr);

    // Steps of Dlg before the window is shown: picture, colours, texts, height and buttons.
    void prepare(const QString& MsgText, int MsgType);

    // The client height before the message grows it.
    static constexpr int baseHeight = 101;

    QFrame* sh;
    QLabel* im;
    QLabel* lbTitle;
    QLabel* lbCaption;
    QLineEdit* edEnter;
    QPushButton* bYes;
    QPushButton* bNo;
    QPushButton* bOk;
    QPoint ptDiscord;

public slots:
    // The system's close command (and any reject) answers 2.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override; // FormShow
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* makeButton(const QString& name, const QString& caption, int left, int width,
                            int result, const QPixmap& glyph);
    int captionHeight() const;
    // A carriage return that reaches a button goes no further (the focused button has answered
    // it: see ButtonEnterKey).
    bool bOkKeyPress(QKeyEvent* event);
    bool shMouseDown(QWidget* control, QMouseEvent* event);
    bool shMouseMove(QWidget* control, QMouseEvent* event);
    bool shMouseUp(QWidget* control);
};

// The three ways the program shows a message.
int InfoDlg(const QString& MsgText);
int ErrorDlg(const QString& MsgText); // beeps once before showing
// True exactly when the user answered "Так".
bool ConfirmDlg(const QString& MsgText);
