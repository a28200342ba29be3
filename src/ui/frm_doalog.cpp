/*
 * Builds a frameless message window with fixed geometry. Dlg fills it through prepare and runs it
 * modally, returning the result of the button chosen. prepare sets the title, colours and visible
 * buttons by message kind and changes the window's height by the change in the wrapped message's
 * height. The focus starts on a borderless edit field, and the event filter keeps Return and Enter
 * from reaching the buttons. A drag on the frame, icon or labels moves the window. While a test
 * responder is set, Dlg returns its answer instead of showing the window.
 */
#include "frm_doalog.h"

#include "pictures.h"
#include "platform/beep.h"
#include "ui/accessible_names.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <array>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int clientWidth = 436;
constexpr int buttonHeight = 25;
constexpr int buttonBottomGap = 8;
// The message label's wrap width; captionHeight measures at this width.
constexpr int captionWidth = 340;

// When set through TestResponder, Dlg returns this function's answer instead of running the
// window.
TfrmDoalog::Responder testResponder;

// A screen reader announces the message dialog as an alert, speaking its title and message.
QAccessibleInterface* alertInterface(const QString& className, QObject* object) {
    // Applies to this dialog class only; other objects get null and so keep their usual
    // interfaces.
    if (className == u"TfrmDoalog" && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
    return nullptr;
}

void installAlertInterface() {
    // The static initialiser runs once, so the factory is installed once however many dialogs are
    // made.
    static const bool installed = [] {
        QAccessible::installFactory(alertInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

struct KindLook {
    QString title;
    QColor color;
};

// One title and colour per message kind, indexed by the kind's number in prepare.
const std::array<KindLook, 4>& kindLooks() {
    static const std::array<KindLook, 4> looks{{
        {u"Попередження"_s, QColor(0, 0, 255)},
        {u"Помилка"_s, QColor(255, 0, 0)},
        {u"Інформація"_s, QColor(0, 0, 128)},
        {u"Підтвердження"_s, QColor(0, 128, 0)},
    }};
    return looks;
}

QString frameStyle(const QColor& pen) {
    // Styles only the frame named sh; the border takes the given colour.
    return u"QFrame#sh { background-color: rgb(226,226,226); border: 2px solid %1; }"_s.arg(
        pen.name());
}

} // namespace

TfrmDoalog::TfrmDoalog(QWidget* AOwner) : QDialog(AOwner, Qt::Dialog | Qt::FramelessWindowHint) {
    installAlertInterface();
    setObjectName(u"frmDoalog"_s);
    // Dlg owns the dialog and deletes it, so closing must not delete it as well.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // A narrow sans serif of the same width as the one the layout was designed for.
    QFont font(u"Liberation Sans"_s);
    font.setPixelSize(11);
    setFont(font);
    // About 86 % opaque.
    setWindowOpacity(220.0 / 255.0);
    // Starts at the height designed for a one-line message; prepare adds what a longer message
    // needs.
    setFixedSize(clientWidth, baseHeight);

    sh = new QFrame(this);
    sh->setObjectName(u"sh"_s);
    // Green until prepare sets the kind's colour.
    sh->setStyleSheet(frameStyle(QColor(0, 128, 0)));
    sh->setGeometry(0, 0, clientWidth, baseHeight);

    im = new QLabel(this);
    im->setObjectName(u"im"_s);
    im->setGeometry(18, 16, 48, 48);

    lbTitle = new QLabel(this);
    lbTitle->setObjectName(u"lbTitle"_s);
    QFont titleFont = font;
    titleFont.setPixelSize(13);
    titleFont.setBold(true);
    lbTitle->setFont(titleFont);
    lbTitle->move(88, 14);

    lbCaption = new QLabel(this);
    lbCaption->setObjectName(u"lbCaption"_s);
    lbCaption->setWordWrap(true);
    lbCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Sized for the current empty text, which captionHeight measures as one line.
    lbCaption->setGeometry(88, 39, captionWidth, captionHeight());

    // Created before the buttons so that it lies under them: it only holds the focus.
    edEnter = new QLineEdit(this);
    edEnter->setObjectName(u"edEnter"_s);
    edEnter->setFrame(false);
    QFont tiny = font;
    tiny.setPixelSize(6);
    // The tiny font and the frame's own background keep the focus holder nearly unseen.
    edEnter->setFont(tiny);
    edEnter->setStyleSheet(u"QLineEdit { background-color: rgb(226,226,226); border: none; }"_s);
    // Starts in the button row; prepare moves it to the row of the shown buttons.
    edEnter->setGeometry(225, baseHeight - buttonBottomGap - buttonHeight, 34, buttonHeight);

    const QPixmap check = Pictures::glyph(Pictures::Glyph::Check, 16);
    // Yes spans 138 to 219 and No 225 to 304, side by side; OK sits alone between them at 180.
    // prepare shows either the pair or OK.
    bYes = makeButton(u"bYes"_s, u"&Так"_s, 138, 81, mrYes, check);
    bNo =
        makeButton(u"bNo"_s, u"&Ні"_s, 225, 79, mrNo, Pictures::glyph(Pictures::Glyph::Cross, 16));
    bOk = makeButton(u"bOk"_s, u"&OK"_s, 180, 79, mrOk, check);
    // Tab goes No, OK, Yes, then the focus holder; hidden buttons take no focus.
    setTabOrder(bNo, bOk);
    setTabOrder(bOk, bYes);
    setTabOrder(bYes, edEnter);

    // These parts of the window act as drag handles through eventFilter.
    for (QWidget* control : {static_cast<QWidget*>(sh), static_cast<QWidget*>(im),
                             static_cast<QWidget*>(lbTitle), static_cast<QWidget*>(lbCaption)})
        control->installEventFilter(this);
}

QPushButton* TfrmDoalog::makeButton(const QString& name, const QString& caption, int left,
                                    int width, int result, const QPixmap& glyph) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setGeometry(left, baseHeight - buttonBottomGap - buttonHeight, width, buttonHeight);
    button->setIcon(QIcon(glyph));
    // With neither default nor auto-default, no button takes Enter for the dialog.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFlat(true);
    // The tool tip is the caption without its mnemonic ampersand: "&Так" gives "Так".
    button->setToolTip(QString(caption).remove(u'&'));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        u"QPushButton { background-color: rgb(200,213,200); border: 1px solid rgb(150,165,150); }"
        u"QPushButton:hover, QPushButton:pressed { background-color: rgb(192,220,192); }"
        u"QPushButton:focus { border: 1px dotted black; }"_s);
    // Hidden until prepare shows the buttons the kind needs.
    button->hide();
    button->installEventFilter(this);
    // The button's result, such as mrYes, becomes exec's return value.
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    return button;
}

int TfrmDoalog::captionHeight() const {
    // One line of the message font is the height the window was designed for.
    const QString text = lbCaption->text().isEmpty() ? u"X"_s : lbCaption->text();
    // The tall rectangle leaves the height free; the result is the wrapped height at captionWidth.
    return QFontMetrics(lbCaption->font())
        .boundingRect(QRect(0, 0, captionWidth, 100000), Qt::TextWordWrap, text)
        .height();
}

void TfrmDoalog::prepare(const QString& MsgText, int MsgType) {
    // Taken before the text changes, so the window grows or shrinks by the difference.
    const int heightBefore = lbCaption->height();
    im->setPixmap(Pictures::message(MsgType));
    // A kind outside this range only gets its icon; title, text, colours and buttons stay as they
    // were.
    if (MsgType >= mtWarning && MsgType <= mtConfirmation) {
        const KindLook& look = kindLooks()[size_t(MsgType)];
        lbTitle->setStyleSheet(u"color: %1;"_s.arg(look.color.name()));
        sh->setStyleSheet(frameStyle(look.color));
        lbTitle->setText(look.title);
        lbTitle->adjustSize();
        // A carriage return separates the lines of a message.
        QString text = MsgText;
        // The pair is replaced first so that "\r\n" becomes one line break, not two.
        text.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
        lbCaption->setText(text);
        // The window is named by its title and described by its message.
        AccessibleNames::name(this, look.title);
        AccessibleNames::describe(this, text);
        // It has the focus when the window opens: the message is what a listener hears first.
        AccessibleNames::name(edEnter, text);
        lbCaption->resize(captionWidth, captionHeight());
        // A caption going from 13 to 39 pixels makes the window 26 pixels taller, and the buttons
        // keep their gap to its bottom.
        const int newHeight = height() + lbCaption->height() - heightBefore;
        setFixedSize(clientWidth, newHeight);
        sh->resize(clientWidth, newHeight);
        for (QPushButton* button : {bYes, bNo, bOk})
            button->move(button->x(), newHeight - buttonBottomGap - buttonHeight);
        const bool confirmation = MsgType == mtConfirmation;
        bYes->setVisible(confirmation);
        bNo->setVisible(confirmation);
        bOk->setVisible(!confirmation);
        // Only errors sound.
        if (MsgType == mtError)
            Beep::play();
    }
    // The focus holder follows the shown buttons into their row.
    if (!bYes->isHidden())
        edEnter->move(edEnter->x(), bYes->y());
    else if (!bOk->isHidden())
        edEnter->move(edEnter->x(), bOk->y());
}

int TfrmDoalog::Dlg(const QString& MsgText, int MsgType, QWidget* AOwner) {
    // Destroyed on every way out, an exception while it is shown included.
    auto dialog = std::make_unique<TfrmDoalog>(AOwner);
    dialog->prepare(MsgText, MsgType);
    // In tests the window is still built and prepared, errors beep included, but never shown.
    if (testResponder)
        return testResponder(MsgText, MsgType);
    // Centred on its screen's full geometry, when the dialog has a screen.
    if (QScreen* screen = dialog->screen())
        dialog->move(screen->geometry().center() - dialog->rect().center());
    // Returns the value passed to done: a button's result, or mrCancel from reject.
    return dialog->exec();
}

TfrmDoalog::TestResponder::TestResponder(Responder responder)
    : ScopedOverride(testResponder, std::move(responder)) {
}

void TfrmDoalog::reject() {
    // Any rejection, such as closing the window, answers mrCancel rather than QDialog's Rejected.
    done(mrCancel);
}

void TfrmDoalog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // No button has the focus at opening: Enter answers nothing until Tab reaches one.
    edEnter->setFocus(Qt::OtherFocusReason);
    // Announces the window as an alert once it is on screen.
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void TfrmDoalog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        // No is the cancel button; where it is hidden Escape does nothing.
        if (bNo->isVisible())
            bNo->click();
        // Accepted either way so QDialog does not reject on Escape; a message without No cannot be
        // dismissed by Escape.
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept(); // only a focused button answers Enter
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool TfrmDoalog::bOkKeyPress(QKeyEvent* event) {
    // True consumes Return and Enter before the button sees them; other keys go through.
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool TfrmDoalog::shMouseDown(QWidget* control, QMouseEvent* event) {
    // The grab sends the following moves to this control even when the pointer leaves it.
    control->grabMouse();
    // Keeps the pointer's offset from the window's top-left, so the window moves with the pointer
    // without jumping.
    ptDiscord = event->globalPosition().toPoint() - pos();
    return true;
}

bool TfrmDoalog::shMouseMove(QWidget* control, QMouseEvent* event) {
    // Only moves during a drag begun on this control count; plain hovering passes on.
    if (QWidget::mouseGrabber() != control)
        return false;
    move(event->globalPosition().toPoint() - ptDiscord);
    return true;
}

bool TfrmDoalog::shMouseUp(QWidget* control) {
    if (QWidget::mouseGrabber() == control)
        control->releaseMouse();
    return true;
}

bool TfrmDoalog::eventFilter(QObject* watched, QEvent* event) {
    // Buttons get only the key filter; their mouse events go on as usual, so clicks still work.
    if (qobject_cast<QPushButton*>(watched)) {
        if (event->type() == QEvent::KeyPress)
            return bOkKeyPress(static_cast<QKeyEvent*>(event));
        return QDialog::eventFilter(watched, event);
    }
    // Any other watched widget is a drag handle.
    auto* control = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return shMouseDown(control, static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove:
        return shMouseMove(control, static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
        return shMouseUp(control);
    default:
        return QDialog::eventFilter(watched, event);
    }
}

int InfoDlg(const QString& MsgText) {
    return TfrmDoalog::Dlg(MsgText, TfrmDoalog::mtInformation);
}

int ErrorDlg(const QString& MsgText) {
    return TfrmDoalog::Dlg(MsgText, TfrmDoalog::mtError);
}

bool ConfirmDlg(const QString& MsgText) {
    // Only Yes confirms; No, Escape (which clicks No) and mrCancel all give false.
    return TfrmDoalog::Dlg(MsgText, TfrmDoalog::mtConfirmation) == TfrmDoalog::mrYes;
}
