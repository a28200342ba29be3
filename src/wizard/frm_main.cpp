/*
 * Builds the wizard's frameless, fixed 800×555 main window: a step list on the left, a stacked
 * widget of step pages on the right, a two-row menu at bottom left and navigation buttons at
 * bottom right. Each navigation click moves DM->mdProcess's current row and the shown page by one
 * together. Every information view follows the current row's page text. CurrStepShow does each
 * page's entry work; on step 310 it fills the sheet's placeholders from the data tables and
 * shrinks the text to fit. One event filter handles menu-bar hints, Enter-as-Tab in editors, and
 * dragging the window by page backgrounds and plain group boxes.
 */
#include "frm_main.h"

#include "data/table_model.h"
#include "data/tdm.h"
#include "frm_about.h"
#include "information_materials.h"
#include "platform/hint_settings.h"
#include "step200_page.h"
#include "step210_page.h"
#include "step230_page.h"
#include "step300_page.h"
#include "step_list_delegate.h"
#include "step_list_model.h"
#include "toolkit/mask_edit.h"
#include "toolkit/text_fit.h"
#include "ui/accessible_names.h"
#include "ui/error_guard.h"
#include "ui/frm_doalog.h"
#include "ui/keyboard_menu_bar.h"
#include "ui/menu_bar_keyboard.h"
#include "ui/pictures.h"

#include <QCloseEvent>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>
#include <QWindow>

using namespace Qt::StringLiterals;

// Set at the end of the constructor and cleared only by the window it points to; the About box
// centres itself on it when set.
TfrmMain* frmMain = nullptr;

namespace {

// The step list and menu take the left 209 pixels and the pages the rest (587 wide at x 211,
// leaving 2 on the right). Both bars take the bottom 51 pixels, starting at y 504, just below the
// 500-high pages at y 2.
constexpr int clientWidth = 800;
constexpr int clientHeight = 555;
constexpr int leftWidth = 209;
constexpr int barHeight = 51;
// A dynamic property on each navigation button: a positive value means forward, anything else
// means back.
const char* const tagProperty = "tag";
// The step-310 text is set no smaller than three quarters of its size (14 pt to 10.5 pt).
constexpr double smallestSheetScale = 0.75;

// The page text a rich-text value names (a resource path of an HTML document).
QString pageHtml(const QVariant& value) {
    // An invalid value and a file that cannot be opened both give an empty text, which clears the
    // views; the file is read whole as UTF-8.
    if (!value.isValid())
        return {};
    QFile file(value.toString());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QString currentText(TMemTable* table, QStringView field) {
    // Gives an empty text for an inactive table or one with no current stored row, so callers may
    // ask any table without checking first.
    if (!table->isActive() || table->currentStoredRow() < 0)
        return {};
    return table->fieldText(field);
}

} // namespace

TfrmMain::TfrmMain(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(u"frmMain"_s);
    setWindowTitle(u"ОРМІС 2012 - Реєстрація"_s);
    setFont(QFont(u"Tahoma"_s, 8));
    setFixedSize(clientWidth, clientHeight);
    setAttribute(Qt::WA_QuitOnClose, true);

    pcSteps = new QStackedWidget(this);
    pcSteps->setObjectName(u"pcSteps"_s);
    pcSteps->setGeometry(leftWidth + 2, 2, 587, 500);
    tsStep100 = addPage(100, u"tsStep100"_s);
    tsStep110 = addPage(110, u"tsStep110"_s);
    tsStep120 = addPage(120, u"tsStep120"_s);
    tsStep200 = new Step200Page(pcSteps);
    tsStep210 = new Step210Page(pcSteps);
    tsStep230 = new Step230Page(pcSteps);
    tsStep300 = new Step300Page(pcSteps);
    tsStep310 = addPage(310, u"tsStep310"_s);
    tsStep900 = addPage(900, u"tsStep900"_s);
    // Six pages get a full-size text view; addInfoView also records each one in fInfoViews so
    // showInfoTexts updates them together.
    Step100reInfo = addInfoView(tsStep100, u"Step100reInfo"_s);
    Step110reInfo = addInfoView(tsStep110, u"Step110reInfo"_s);
    Step120reInfo = addInfoView(tsStep120, u"Step120reInfo"_s);
    Step300reInfo = addInfoView(tsStep300, u"Step300reInfo"_s);
    Step310reSheet = addInfoView(tsStep310, u"Step310reSheet"_s);
    Step900reInfo = addInfoView(tsStep900, u"Step900reInfo"_s);

    Step900imFinish = new QLabel(tsStep900);
    Step900imFinish->setObjectName(u"Step900imFinish"_s);
    Step900imFinish->setGeometry(174, 42, 256, 256);
    Step900imFinish->setPixmap(Pictures::finish());
    // Mouse presses pass through the picture to the page beneath, so the window can be dragged
    // from it too.
    Step900imFinish->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The step list reads DM->mdProcess, and FormCreate uses DM throughout, so DM must exist
    // before this window is built.
    buildStepList();
    auto* menuBar = new QWidget(this);
    menuBar->setObjectName(u"pnlMenu"_s);
    menuBar->setGeometry(0, clientHeight - barHeight, leftWidth, barHeight);
    buildMenu(menuBar);
    auto* buttonBar = new QWidget(this);
    buttonBar->setObjectName(u"pnlButtons"_s);
    buttonBar->setGeometry(leftWidth, clientHeight - barHeight, clientWidth - leftWidth, barHeight);
    buildButtons(buttonBar);

    // Runs after every widget exists, because it sets the buttons for page 0 and installs filters
    // on the pages and editors built above.
    FormCreate();
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    frmMain = this;
}

TfrmMain::~TfrmMain() {
    // Clears the global only while it still points here, so this window cannot unregister a later
    // one.
    if (frmMain == this)
        frmMain = nullptr;
}

StepPage* TfrmMain::addPage(int step, const QString& name) {
    return new StepPage(step, name, pcSteps);
}

QTextBrowser* TfrmMain::addInfoView(QWidget* page, const QString& name) {
    auto* view = new QTextBrowser(page);
    view->setObjectName(name);
    view->setGeometry(0, 0, 587, 500);
    view->setFrameShape(QFrame::NoFrame);
    view->setReadOnly(true);
    view->setEnabled(false); // a disabled view passes mouse presses to its page (dragging)
    QPalette palette = view->palette();
    // All three colour groups get the page colour and the active text colour, so the views, kept
    // disabled, are not drawn greyed out.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, StepPage::pageColor());
        palette.setColor(group, QPalette::Text, palette.color(QPalette::Active, QPalette::Text));
    }
    view->setPalette(palette);
    fInfoViews << view;
    return view;
}

void TfrmMain::buildStepList() {
    grdProcess = new QTableView(this);
    grdProcess->setObjectName(u"grdProcess"_s);
    grdProcess->setGeometry(2, 2, 205, 500);
    // One row per step, 40 pixels high, with a 24-pixel first column and the second stretched over
    // the rest.
    fProcessModel = new StepListModel(DM->mdProcess, grdProcess);
    grdProcess->setModel(fProcessModel);
    grdProcess->setItemDelegate(new StepListDelegate(fProcessModel, grdProcess));
    grdProcess->horizontalHeader()->hide();
    grdProcess->verticalHeader()->hide();
    grdProcess->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdProcess->verticalHeader()->setDefaultSectionSize(40);
    grdProcess->horizontalHeader()->setMinimumSectionSize(24);
    grdProcess->setColumnWidth(0, 24);
    grdProcess->horizontalHeader()->setStretchLastSection(true);
    grdProcess->setShowGrid(false);
    grdProcess->setWordWrap(true);
    grdProcess->setFocusPolicy(Qt::NoFocus);
    grdProcess->setSelectionMode(QAbstractItemView::NoSelection);
    grdProcess->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdProcess->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdProcess->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdProcess->setAttribute(Qt::WA_TransparentForMouseEvents); // cannot be clicked
    QPalette palette = grdProcess->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    grdProcess->setPalette(palette);
    // Repaints on each current-row change so the delegate draws the new current step.
    connect(fProcessModel, &TableModel::currentRowChanged, grdProcess->viewport(),
            [this] { grdProcess->viewport()->update(); });
    // The current step's row is selected, which a screen reader says; the delegate paints
    // the rows without the selection's colours, so nothing changes on the screen.
    connect(fProcessModel, &TableModel::currentRowChanged, this, &TfrmMain::markCurrentStep);
    connect(fProcessModel, &TableModel::modelReset, this, &TfrmMain::markCurrentStep);
    markCurrentStep();
}

void TfrmMain::markCurrentStep() {
    // A row below zero means no current step; clearing the selection keeps a stale step from being
    // announced.
    const int row = fProcessModel->currentRow();
    QItemSelectionModel* selection = grdProcess->selectionModel();
    if (row < 0)
        selection->clearSelection();
    else
        selection->select(fProcessModel->index(row, 0),
                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TfrmMain::buildMenu(QWidget* bar) {
    // The caption also serves as tool tip and status tip; showMenuHint displays the tool tip when
    // the pointer rests on a command.
    auto makeAction = [](QObject* owner, const QString& name, const QString& caption) {
        auto* action = new QAction(caption, owner);
        action->setObjectName(name);
        action->setToolTip(caption);
        action->setStatusTip(caption);
        return action;
    };
    mnuMain = new KeyboardMenuBar(bar);
    mnuMain->setObjectName(u"mnuMain"_s);
    mnuMain->setGeometry(0, 0, leftWidth, 25);
    mnuDocs = mnuMain->addMenu(u"Інформаційні матеріали"_s);
    mnuDocs->setObjectName(u"mnuDocs"_s);
    mnuDocs->setToolTipsVisible(true);
    btnDoc1 = makeAction(this, u"btnDoc1"_s, u"Порядок проведення ОРМІС  в 2012р."_s);
    btnDoc2 = makeAction(this, u"btnDoc2"_s,
                         u"Бланк довідки з навчального закладу системи загальної середньої "
                         u"освіти"_s);
    btnDoc3 = makeAction(this, u"btnDoc3"_s,
                         u"Перелік захворювань, що можуть бути перешкодою для проходження "
                         u"громадянами ОРМІС"_s);
    btnAbout = makeAction(this, u"btnAbout"_s, u"Про програму"_s);
    btnExit = makeAction(this, u"btnExit"_s, u"Вихід"_s);
    // Each information material prepares its report afresh (btnDoc1Click … btnDoc3Click).
    const struct {
        QAction* action;
        QString report;
        int tag;
    } materials[] = {{btnDoc1, u"rptOrmisState"_s, 11},
                     {btnDoc2, u"rptSchoolBlank"_s, 13},
                     {btnDoc3, u"rptSickList"_s, 12}};
    // Each lambda captures its report name and tag by value, so every command keeps them after the
    // local array is gone.
    for (const auto& [action, report, tag] : materials) {
        mnuDocs->addAction(action);
        connect(action, &QAction::triggered, this,
                guarded([report, tag](bool) { ShowInformationMaterial(report, tag); }));
    }
    // The About box is wired by its own window.
    // The bar is two rows high: the items that do not fit the first row go to the second,
    // "Вихід" aligned right.
    mnuAbout = new KeyboardMenuBar(bar);
    mnuAbout->setObjectName(u"mnuAbout"_s);
    // The second row is split in two: "Про програму" takes the first 120 pixels and "Вихід" the
    // remaining 89, laid right-to-left so it sits at the right edge.
    mnuAbout->setGeometry(0, 25, 120, 25);
    mnuAbout->addAction(btnAbout);
    mnuExit = new KeyboardMenuBar(bar);
    mnuExit->setObjectName(u"mnuExit"_s);
    mnuExit->setGeometry(120, 25, leftWidth - 120, 25);
    mnuExit->setLayoutDirection(Qt::RightToLeft);
    mnuExit->addAction(btnExit);
    // A menu bar shows no hints of its own: show each command's hint like a control's.
    for (QMenuBar* menuBar : {mnuMain, mnuAbout, mnuExit})
        menuBar->installEventFilter(this);
    menuKeys = new MenuBarKeyboard(this, {mnuMain, mnuAbout, mnuExit});
    connect(btnExit, &QAction::triggered, this, &TfrmMain::btnExitClick);
    connect(btnAbout, &QAction::triggered, this, guarded([](bool) { TfrmAbout::Appear(); }));
}

QPushButton* TfrmMain::makeNavigateButton(QWidget* bar, const QString& name, const QString& caption,
                                          int tag, int left, const QPixmap& picture,
                                          bool pictureRight) {
    auto* button = new QPushButton(caption, bar);
    button->setObjectName(name);
    button->setProperty(tagProperty, tag);
    button->setGeometry(left, 11, 110, 30);
    button->setIcon(QIcon(picture));
    button->setIconSize(QSize(20, 20));
    button->setAutoDefault(false);
    AccessibleNames::name(button, caption); // without the spaces that place it by its picture
    // Right-to-left puts the picture after the caption.
    if (pictureRight)
        button->setLayoutDirection(Qt::RightToLeft);
    return button;
}

void TfrmMain::buildButtons(QWidget* bar) {
    const QPixmap forward = Pictures::glyph(Pictures::Glyph::ArrowRight, 20);
    // "СТАРТ", "Далі" and "ФІНІШ" share one place at x 469; pcStepsPageChanging shows only one of
    // them for any page.
    btnStart = makeNavigateButton(bar, u"btnStart"_s, u"СТАРТ"_s, 1, 469, forward, true);
    btnForward =
        makeNavigateButton(bar, u"btnForward"_s, u"Далі               "_s, 1, 469, forward, true);
    btnRewind = makeNavigateButton(bar, u"btnRewind"_s, u"   Повернутись"_s, -1, 337,
                                   Pictures::glyph(Pictures::Glyph::ArrowLeft, 20), false);
    btnFinish = makeNavigateButton(bar, u"btnFinish"_s, u"ФІНІШ"_s, 1, 469,
                                   Pictures::glyph(Pictures::Glyph::Finish, 20), true);
    // "ФІНІШ" is left out because it closes the window instead of moving to another page.
    for (QPushButton* button : {btnStart, btnForward, btnRewind})
        connect(button, &QPushButton::clicked, this,
                [this, button] { NavigateButtonClick(button); });
    connect(btnFinish, &QPushButton::clicked, this, &TfrmMain::btnFinishClick);
}

void TfrmMain::FormCreate() {
    // 1. Page 0 with only "СТАРТ".
    pcSteps->setCurrentIndex(0);
    pcStepsPageChanging(0);
    // 2. Plain group boxes move the window.
    for (QGroupBox* box : findChildren<QGroupBox*>())
        if (box->metaObject() == &QGroupBox::staticMetaObject)
            box->installEventFilter(this);
    // 3. Page backgrounds move the window.
    for (StepPage* page : pages())
        page->installEventFilter(this);
    // Single-line editors and drop-down lists of the data-entry steps: Enter moves to the next
    // field.
    for (StepPage* page : std::initializer_list<StepPage*>{tsStep200, tsStep210})
        for (QWidget* editor : page->findChildren<QWidget*>())
            if (takesControlKeyPress(editor))
                attachControlKeyPress(editor);
    // 4. The step list starts on the first step.
    DM->mdProcess->disableControls();
    DM->mdProcess->first();
    DM->mdProcess->enableControls();
    // Connected before the first explicit call, so each later change of step keeps the views in
    // step with it.
    connect(DM->mdProcess, &TMemTable::currentChanged, this, &TfrmMain::showInfoTexts);
    showInfoTexts();
    // 5. Each page's own part.
    for (StepPage* page : pages())
        page->createPage(btnForward);
    // 6. Apply the registration-type and institution filters.
    for (TMemTable* table : {DM->mdRegTypes, DM->mdSchools}) {
        // Turning the filter off and on again makes it apply afresh, even when it was already on.
        table->setFiltered(false);
        table->setFiltered(true);
    }
}

QList<StepPage*> TfrmMain::pages() const {
    return {tsStep100, tsStep110, tsStep120, tsStep200, tsStep210,
            tsStep230, tsStep300, tsStep310, tsStep900};
}

void TfrmMain::showInfoTexts() {
    // Every information view shows the current step's page text, as a bound view would.
    const QVariant rtf = DM->mdProcess->isActive() && DM->mdProcess->currentStoredRow() >= 0
                             ? DM->mdProcess->fieldValue(u"RTF")
                             : QVariant();
    const QString html = pageHtml(rtf);
    // A screen reader names the page after its step, as the step list shows it.
    const QString caption = currentText(DM->mdProcess, u"PageName");
    for (QTextBrowser* view : fInfoViews) {
        view->setHtml(html);
        AccessibleNames::name(view, caption);
    }
}

void TfrmMain::pcStepsPageChanging(int newIndex) {
    // With nine pages (last = 8), index 0 shows only "СТАРТ", indexes 1 to 7 show "Повернутись"
    // and "Далі", and index 8 shows only "ФІНІШ".
    const int last = pcSteps->count() - 1;
    btnStart->setVisible(newIndex == 0);
    btnRewind->setVisible(newIndex > 0 && newIndex < last);
    btnForward->setVisible(newIndex > 0 && newIndex < last);
    btnFinish->setVisible(newIndex == last);
}

void TfrmMain::setCurrentPage(int index) {
    // The buttons are set before the switch and CurrStepShow runs after it, so its focus calls
    // find the new page's buttons already visible.
    pcStepsPageChanging(index);
    pcSteps->setCurrentIndex(index);
    CurrStepShow(pcSteps->currentWidget());
}

void TfrmMain::NavigateButtonClick(QPushButton* button) {
    const bool forward = button->property(tagProperty).toInt() > 0;
    // Tag 1 moves forward and -1 back; an index outside the stack leaves both the page and
    // mdProcess untouched, which keeps the two in step.
    const int index = pcSteps->currentIndex() + (forward ? 1 : -1);
    if (index < 0 || index >= pcSteps->count())
        return;
    // The step row moves before the page, so showInfoTexts has already put the new step's text
    // into the views when the page comes up.
    if (forward)
        DM->mdProcess->next();
    else
        DM->mdProcess->prior();
    setCurrentPage(index);
}

void TfrmMain::CurrStepShow(QWidget* page) {
    // Steps 100, 110, 120, 310 and 900 are handled here; any other page that is a StepPage runs
    // its own enterPage().
    switch (StepPage::StepPageTag(page)) {
    case 100:
        // Back on the start page, the pending-card flag is dropped, so closing from there asks
        // nothing.
        DM->CardPending = false;
        StepPage::focusFirst({btnStart});
        break;
    case 110:
    case 120:
        btnForward->setEnabled(true);
        StepPage::focusFirst({btnForward});
        break;
    case 310:
        // Filling comes first so that the fit measures the text with the applicant's values in
        // place.
        FillStep310Sheet();
        fitStep310Sheet();
        break;
    case 900:
        // "Далі", which had the focus, is hidden on the last step: the focus goes to the one
        // command left, so that the keyboard and a screen reader are not left nowhere.
        StepPage::focusFirst({btnFinish});
        break;
    default:
        if (auto* stepPage = qobject_cast<StepPage*>(page))
            stepPage->enterPage();
        break;
    }
}

void TfrmMain::FillStep310Sheet() {
    // A field of an inactive or empty table puts in an empty text.
    const QList<QPair<QString, QString>> values = {
        {u"@@RegNum"_s, currentText(DM->mdStudent, u"RegNum")},
        {u"@@RCNameR"_s, currentText(DM->mdRegCenters, u"RCNameR")},
        {u"@@PlaceAddress"_s, currentText(DM->mdRegCenters, u"PlaceAddress")},
        {u"@@TerAddress"_s, currentText(DM->mdRegCenters, u"TerAddress")},
        {u"@@PostIndex"_s, currentText(DM->mdRegCenters, u"PostIndex")},
    };
    for (const auto& [placeholder, value] : values)
        ReplaceSheetText(placeholder, value);
    // The placeholders @@name1 to @@name6 take mdOther's fields name1 to name6.
    for (int i = 1; i <= 6; ++i)
        ReplaceSheetText(u"@@name%1"_s.arg(i), currentText(DM->mdOther, u"name%1"_s.arg(i)));
}

void TfrmMain::fitStep310Sheet() {
    TextFit::shrinkToHeight(*Step310reSheet->document(), Step310reSheet->viewport()->height(),
                            smallestSheetScale);
}

void TfrmMain::ReplaceSheetText(const QString& placeholder, const QString& value) {
    QTextDocument* document = Step310reSheet->document();
    QTextCursor found = document->find(placeholder, 0); // forward, any case, inside words
    // When the placeholder is absent, for example because an earlier visit to step 310 replaced
    // it, nothing changes.
    if (found.isNull())
        return;
    // insertText replaces the found selection, so only the first match of each placeholder
    // changes.
    found.insertText(value);
}

void TfrmMain::btnFinishClick() {
    // Cleared before close() so FormCloseQuery lets the window go without asking.
    DM->CardPending = false;
    close();
}

void TfrmMain::btnExitClick() {
    close();
}

bool TfrmMain::FormCloseQuery() {
    // Only an unfinished card asks; answering no keeps the window open.
    if (!DM->CardPending)
        return true;
    return ConfirmDlg(u"Процес створення заяви-реєстраційної картки не завершено!\rЗавершити "
                      u"роботу?"_s);
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

void TfrmMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The first page comes up with the window.
    if (!fShownOnce && !event->spontaneous()) {
        fShownOnce = true;
        CurrStepShow(pcSteps->currentWidget());
    }
}

void TfrmMain::attachControlKeyPress(QWidget* editor) {
    editor->installEventFilter(this);
}

bool TfrmMain::takesControlKeyPress(const QObject* editor) {
    return editor->inherits("QLineEdit") || editor->inherits("QComboBox");
}

bool TfrmMain::ControlKeyPress(QWidget* editor, QKeyEvent* event) {
    // Any other key goes on to the editor.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    // Typed text is validated first; a rejected one keeps the focus where it is.
    if (auto* edit = qobject_cast<MaskEdit*>(editor); edit && !edit->validateEdit())
        return true;
    // Like Tab: on to the next control in tab order; the key itself is dropped.
    QWidget* next = editor->nextInFocusChain();
    // Walks the focus chain to the next widget that takes Tab focus and that StepPage::canFocus
    // accepts; if none does, the loop ends back at the editor and the focus stays put.
    while (next != editor && !(next->focusPolicy() & Qt::TabFocus && StepPage::canFocus(next)))
        next = next->nextInFocusChain();
    next->setFocus(Qt::TabFocusReason);
    return true;
}

void TfrmMain::StartWindowDrag() {
    // A widget still holding the mouse grab would keep receiving the events, so it is released
    // before the window system's move starts; with no native window yet, nothing happens.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    if (QWindow* window = windowHandle())
        window->startSystemMove();
}

bool TfrmMain::showMenuHint(QMenuBar* menuBar, QHelpEvent* event) {
    QAction* action = menuBar->actionAt(event->pos());
    // Over a submenu title, an empty spot or a command without a hint, any visible hint is hidden;
    // returning true either way stops the menu bar from handling the event itself.
    if (!action || action->menu() || action->toolTip().isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    // The hint stays while the pointer is inside the command's rectangle and hides after
    // HintSettings::hidePauseMs.
    QToolTip::showText(event->globalPos(), action->toolTip(), menuBar,
                       menuBar->actionGeometry(action), HintSettings::hidePauseMs);
    return true;
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    // Menu bars are tested first, then editors; an object reaches the drag case only when it is
    // neither.
    if (auto* menuBar = qobject_cast<QMenuBar*>(watched)) {
        if (event->type() == QEvent::ToolTip)
            return showMenuHint(menuBar, static_cast<QHelpEvent*>(event));
        return QWidget::eventFilter(watched, event);
    }
    if (takesControlKeyPress(watched)) {
        if (event->type() == QEvent::KeyPress)
            return ControlKeyPress(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
        return QWidget::eventFilter(watched, event);
    }
    // Pages and plain group boxes.
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        StartWindowDrag();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
