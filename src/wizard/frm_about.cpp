/*
 * Builds the About box by hand, placing every child in absolute pixels on a fixed 337×197 area: a
 * bordered background, a black strip with the information picture, a group box of three texts, the
 * close button and two links. The constructor ends with FormCreate(), which fills in the version.
 * When the data module's applicant has a regional centre, FormCreate also binds the second link to
 * DM->mdRegCenters, so the link is rewritten on each current-row or row change. Focus entering
 * either link sets an application-wide hand cursor that fHandCursor tracks, and done() and the
 * destructor put it back.
 */
#include "frm_about.h"

#include "data/applicant_reg_center.h"
#include "data/tdm.h"
#include "frm_main.h"
#include "game/ui/frm_tetris.h"
#include "platform/version_info.h"
#include "toolkit/hyperlink_edit.h"
#include "ui/accessible_names.h"
#include "ui/error_guard.h"
#include "ui/pictures.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Both links share this height; at tops 153 and 171 they sit one pixel apart (153 + 17 = 170).
constexpr int linkHeight = 17;

// The label is a child of parent, so the parent deletes it; wrap decides whether long text breaks
// into lines inside the fixed geometry.
QLabel* makeText(QWidget* parent, const QString& name, const QRect& geometry,
                 Qt::Alignment alignment, bool wrap) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    label->setWordWrap(wrap);
    return label;
}

} // namespace

QString TfrmAbout::portalAddress() {
    return u"http://ormis.example.org"_s;
}

QString TfrmAbout::organisationLine() {
    return u"Центр тестування ОРМІС (приклад) © 2012"_s;
}

void TfrmAbout::Appear() {
    // Destroyed on every way out, an exception while it is shown included.
    auto box = std::make_unique<TfrmAbout>();
    // exec() runs a nested event loop and returns only once done() has ended the box.
    box->exec();
}

TfrmAbout::TfrmAbout(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(u"frmAbout"_s);
    // Not shown (the box has no caption bar): a screen reader names the box after the menu
    // command that opens it.
    setWindowTitle(u"Про програму"_s);
    AccessibleNames::name(this, windowTitle());
    QFont font(u"Tahoma"_s);
    font.setPixelSize(11);
    setFont(font);
    // Every child below is placed in absolute pixels inside this area, so changing the size means
    // moving them too.
    setFixedSize(clientWidth, clientHeight);

    Shape1 = new QFrame(this);
    Shape1->setObjectName(u"Shape1"_s);
    Shape1->setGeometry(0, 0, clientWidth, clientHeight);
    Shape1->setStyleSheet(u"QFrame#Shape1 { background-color: palette(button); "
                          u"border: 1px solid black; }"_s);
    Shape2 = new QFrame(this);
    Shape2->setObjectName(u"Shape2"_s);
    // The strip is inset 8 pixels at the left, top and bottom: its height clientHeight − 16 = 181
    // keeps the bottom margin.
    Shape2->setGeometry(8, 8, 68, clientHeight - 16);
    Shape2->setStyleSheet(u"QFrame#Shape2 { background-color: black; border: none; }"_s);

    imInfo = new QLabel(this);
    imInfo->setObjectName(u"imInfo"_s);
    imInfo->setGeometry(24, 24, 32, 32);
    imInfo->setPixmap(Pictures::info());
    imInfo->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so the filter routes the picture's double clicks to
    // eventFilter.
    imInfo->installEventFilter(this);

    cxGroupBox1 = new QGroupBox(this);
    cxGroupBox1->setObjectName(u"cxGroupBox1"_s);
    cxGroupBox1->setGeometry(84, 3, 245, 149);
    // The spaces put the word on a line of its own.
    cxLabel2 = makeText(cxGroupBox1, u"cxLabel2"_s, QRect(5, 11, 235, 61), Qt::AlignHCenter, true);
    cxLabel2->setText(QString(22, u' ') + u"ПРОГРАМА"_s + QString(20, u' ') +
                      u"створення заяви-реєстраційної картки особи,яка бажає пройти ОРМІС в "
                      u"2012 році"_s);
    lbvi = makeText(cxGroupBox1, u"lbvi"_s, QRect(5, 78, 235, 17), Qt::AlignHCenter, false);
    lbvi->setText(u"Версія"_s);
    cxLabel1 = makeText(cxGroupBox1, u"cxLabel1"_s, QRect(5, 101, 235, 38), Qt::AlignCenter, true);
    cxLabel1->setText(organisationLine());

    cxButton1 = new QPushButton(u"Закрити"_s, this);
    cxButton1->setObjectName(u"cxButton1"_s);
    cxButton1->setGeometry(256, 164, 73, 25);
    cxButton1->setDefault(true);
    cxButton1->setCursor(Qt::PointingHandCursor);
    // Result 1 goes through the overridden done(), which also restores the cursor.
    connect(cxButton1, &QPushButton::clicked, this, [this] { done(1); });

    hlPortal = makeLink(u"hlPortal"_s, 82, 153, 143);
    hlPortal->setText(portalAddress());
    hlRegCenter = makeLink(u"hlRegCenter"_s, 82, 171, 168);
    // Stays hidden unless FormCreate finds the applicant's regional centre.
    hlRegCenter->hide();
    // Tab goes from the button to the portal link, then to the regional-centre link; Qt skips that
    // link while it is hidden.
    setTabOrder(cxButton1, hlPortal);
    setTabOrder(hlPortal, hlRegCenter);

    FormCreate();
}

TfrmAbout::~TfrmAbout() {
    // The links may lose the focus while the box is taken apart: nothing of it may run then.
    hlPortal->disconnect(this);
    hlRegCenter->disconnect(this);
    // The disconnects above stop a focus loss from calling hlPortalExit, so a hand cursor still
    // set is restored here.
    hlPortalExit();
}

HyperlinkEdit* TfrmAbout::makeLink(const QString& name, int left, int top, int width) {
    auto* link = new HyperlinkEdit(this);
    link->setObjectName(name);
    link->setGeometry(left, top, width, linkHeight);
    // Both links share the same handlers; fHandCursor keeps the override set only once, however
    // often the focus moves between them.
    connect(link, &HyperlinkEdit::focusEntered, this, &TfrmAbout::hlPortalEnter);
    connect(link, &HyperlinkEdit::focusLeft, this, &TfrmAbout::hlPortalExit);
    return link;
}

void TfrmAbout::FormCreate() {
    try {
        // fileVersion() may throw; the label is then cleared rather than left showing the bare
        // word set in the constructor.
        lbvi->setText(u"Версія "_s + VersionInfo::fileVersion());
    } catch (const std::exception&) {
        lbvi->clear();
    }
    // With no DM, or when the applicant's centre is not located, the box shows only the portal
    // link.
    if (DM && LocateApplicantRegCenter(*DM)) {
        showRegCenterSite();
        // The link follows the current regional centre like a bound field.
        connect(DM->mdRegCenters, &TMemTable::currentChanged, this, &TfrmAbout::showRegCenterSite);
        connect(DM->mdRegCenters, &TMemTable::rowChanged, this, &TfrmAbout::showRegCenterSite);
        hlRegCenter->show();
    }
}

void TfrmAbout::showRegCenterSite() {
    // With no current stored row the text is empty instead of a field read from nothing; the
    // cursor returns to 0 so a long address shows from its start.
    hlRegCenter->setText(DM->mdRegCenters->currentStoredRow() < 0
                             ? QString()
                             : DM->mdRegCenters->fieldText(u"WebSite"));
    hlRegCenter->setCursorPosition(0);
}

void TfrmAbout::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred on the main window, or on the screen when there is none.
    QRect over = frmMain ? frmMain->frameGeometry()
                         : (screen() ? screen()->geometry() : QRect(QPoint(), size()));
    // Puts the box's centre on the rectangle's centre: over a main window at 100,100 sized 800×555
    // (centre 499,377) with the box's centre at 168,98, the top-left becomes 331,279.
    move(over.center() - rect().center());
    // The close button, which is also the default, takes the focus on each show, so Enter closes
    // the box straight away.
    cxButton1->setFocus(Qt::OtherFocusReason);
}

void TfrmAbout::hlPortalEnter() {
    // Qt's override cursors stack, so this guard pairs each set with exactly one restore; a second
    // set would leave a hand behind.
    if (fHandCursor)
        return;
    QGuiApplication::setOverrideCursor(Qt::PointingHandCursor);
    fHandCursor = true;
}

void TfrmAbout::hlPortalExit() {
    if (!fHandCursor)
        return;
    QGuiApplication::restoreOverrideCursor();
    fHandCursor = false;
}

void TfrmAbout::imInfoDblClick() {
    TfrmTetris::Appear();
}

void TfrmAbout::reject() {
}

void TfrmAbout::done(int result) {
    hlPortalExit();
    QDialog::done(result);
}

bool TfrmAbout::eventFilter(QObject* watched, QEvent* event) {
    // Only a left double click on the picture is taken. It is consumed so the label sees nothing,
    // and the game is opened through RunGuarded.
    if (watched == imInfo && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        RunGuarded([this] { imInfoDblClick(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
