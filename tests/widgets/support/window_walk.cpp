/*
 * Brings each window of the program into view and hands it to a visit. The main window is paged to
 * a step and, where needed, put into an extra page state. A modal window is visited from a
 * zero-delay timer that fires inside its event loop and is then rejected. A modeless window is
 * shown on the stack and dies when its visit function returns. mainWindowStops and otherWindows
 * build the lists that data-driven tests iterate, each entry naming its window and how to reach
 * it.
 */
#include "window_walk.h"

#include "data/tdm.h"
#include "game/ui/frm_tetris.h"
#include "picker_driver.h"
#include "pickers/frm_address.h"
#include "pickers/frm_school.h"
#include "reports/ui/pdf_save_dialog.h"
#include "reports/ui/report_preview.h"
#include "toolkit/grid_lookup_combo.h"
#include "toolkit/lookup_combo.h"
#include "toolkit/mask_edit.h"
#include "toolkit/tag_check_box.h"
#include "toolkit/tag_radio_button.h"
#include "ui/frm_doalog.h"
#include "wizard/frm_about.h"
#include "wizard/frm_main.h"
#include "wizard/step200_page.h"
#include "wizard/step210_page.h"
#include "wizard/step230_page.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A report of one A4 page with one line of text.
PreparedReport onePageReport() {
    PreparedReport report;
    report.name = u"rptSample"_s;
    PageOp::Text text{u"Memo1"_s, QPointF(20, 20), 0, QRectF(0, 0, 100, 10), Qt::black, {}};
    text.runs << PageOp::Glyphs{u"Сторінка 1"_s, FontSpec{}, QPointF(0, 5)};
    // A page of 210 by 297 holding the single text operation.
    report.pages << ReportPage{QSizeF(210, 297), {text}};
    return report;
}

// Runs the visit on the modal window that `show` opens, then closes it.
template <typename Window, typename Show>
void visitModal(const QString& title, const WindowWalk::Visit& visit, Show show) {
    bool visited = false;
    // Queued before show(), the timer fires once the modal window's own event loop runs, where
    // activeModalWidget finds that window.
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        // A failed check returns only from this lambda, leaving visited false, so the check after
        // show() fails as well.
        QVERIFY2(window, qPrintable(title));
        visited = true;
        // Rejects the window on every exit from the lambda, including a failed check inside the
        // visit, so that show() returns.
        const auto closeIt = qScopeGuard([window] { window->reject(); });
        QVERIFY(QTest::qWaitForWindowExposed(window));
        visit(*window, title);
    });
    show();
    // visited is still false when the timer did not run before show() returned, or when the modal
    // widget was not a Window.
    QVERIFY2(visited, qPrintable(title));
}

template <typename Window>
void visitShown(Window& window, const QString& title, const WindowWalk::Visit& visit) {
    // The window belongs to the caller, so it is destroyed when the calling visit function
    // returns.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    visit(window, title);
}

} // namespace

QList<WindowWalk::Stop> WindowWalk::mainWindowStops() {
    QList<Stop> stops;
    // Each listed step gets a stop in its entered state; the extra states follow.
    for (int step : {100, 110, 120, 200, 210, 230, 300, 310, 900})
        stops << Stop{u"step %1"_s.arg(step), step, PageState::Entered};
    // The institution group shows for a school leaver.
    stops << Stop{u"step 200, school leaver"_s, 200, PageState::SchoolLeaver};
    // "Так" to both questions enables the conclusion editors and the document boxes.
    stops << Stop{u"step 210, both answers yes"_s, 210, PageState::AllAnswersYes};
    // A ticked subject whose test can be translated enables its language selector.
    stops << Stop{u"step 230, language subject ticked"_s, 230, PageState::LanguageSubjectTicked};
    return stops;
}

void WindowWalk::goToStep(TfrmMain& w, int step) {
    // Clicks Start on the first page and Forward on later ones until the page tag equals the step
    // or the last page is current.
    while (StepPage::StepPageTag(w.pcSteps->currentWidget()) != step &&
           w.pcSteps->currentIndex() < w.pcSteps->count() - 1)
        w.NavigateButtonClick(w.pcSteps->currentIndex() == 0 ? w.btnStart : w.btnForward);
    // Reaching the last page without meeting the step fails here.
    QCOMPARE(StepPage::StepPageTag(w.pcSteps->currentWidget()), step);
}

void WindowWalk::setPageState(TfrmMain& w, PageState state) {
    switch (state) {
    case PageState::Entered:
        break;
    case PageState::SchoolLeaver:
        w.tsStep200->Step200edRegType->setValue(SchoolLeaverRegType);
        // Confirms that the page reacted to the registration type by showing the school button.
        QVERIFY(w.tsStep200->Step200btnGetSchool->isVisible());
        break;
    case PageState::AllAnswersYes:
        w.tsStep210->Step210rbtHaveConclusion->click();
        w.tsStep210->Step210rbtHaveTranslate->click();
        QVERIFY(w.tsStep210->Step210edOtherNum->isEnabled());
        QVERIFY(w.tsStep210->Step210cbxSchool->isEnabled());
        break;
    case PageState::LanguageSubjectTicked:
        w.tsStep230->subjectBox(12)->click(); // English
        // Ticking the box must have enabled that same subject's language selector.
        QVERIFY(w.tsStep230->languageSelector(12)->isEnabled());
        break;
    }
}

void WindowWalk::visitMainWindow(const Stop& stop, const Visit& visit) {
    // Active for the whole visit, answering every dialog the window raises with mrNo.
    const TfrmDoalog::TestResponder responder(
        [](const QString&, int) { return int(TfrmDoalog::mrNo); });
    // Cleared before the window opens and again by the guard afterwards, so that a pending card
    // cannot carry over into the next stop.
    DM->CardPending = false;
    const auto noCardPending = qScopeGuard([] { DM->CardPending = false; });
    TfrmMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    goToStep(window, stop.step);
    // A failed check in the helpers returns only from them, so the failure is checked here before
    // the walk goes on.
    if (QTest::currentTestFailed())
        return;
    setPageState(window, stop.state);
    if (QTest::currentTestFailed())
        return;
    visit(window, stop.title);
}

void WindowWalk::visitPicker(bool school, const Visit& visit) {
    // choose is false, so the driver presses Cancel after the visit and GetSchool or GetAddress
    // returns; the title is the picker's object name.
    PickerDriver driver([&](PickerDialog& picker) { visit(picker, picker.objectName()); });
    if (school)
        TfrmSchool::GetSchool(QVariant(), u"80"_s);
    else
        TfrmAddress::GetAddress(QVariant(), u"80"_s);
    // Exactly one picker must have been shown.
    QCOMPARE(driver.visits(), 1);
}

void WindowWalk::visitMessageDialog(const QString& text, int type, const Visit& visit) {
    visitModal<TfrmDoalog>(u"message dialog"_s, visit, [&] { TfrmDoalog::Dlg(text, type); });
}

void WindowWalk::visitPreview(const Visit& visit) {
    ReportPreview preview(onePageReport());
    visitShown(preview, u"preview"_s, visit);
}

void WindowWalk::visitSaveDialog(const Visit& visit) {
    // Because visitModal rejects the dialog, ask must return an empty path.
    visitModal<QFileDialog>(u"save dialog"_s, visit,
                            [] { QCOMPARE(PdfSaveDialog::ask(nullptr, 0), QString()); });
}

void WindowWalk::visitAboutBox(const Visit& visit) {
    TfrmAbout box;
    visitShown(box, u"About box"_s, visit);
}

void WindowWalk::visitGame(const Visit& visit) {
    TfrmTetris game;
    visitShown(game, u"game"_s, visit);
}

QList<WindowWalk::Window> WindowWalk::otherWindows() {
    // The first two entries are the two pickers.
    QList<Window> windows{
        {u"territory picker"_s, [](const Visit& visit) { visitPicker(false, visit); }},
        {u"institution picker"_s, [](const Visit& visit) { visitPicker(true, visit); }},
    };
    const struct {
        QString title;
        int type;
        QString text;
    } messages[] = {
        {u"error"_s, TfrmDoalog::mtError,
         u"Неправильно введена інформація!\rТелефонний номер не може бути менше 5-ти знаків."_s},
        {u"information"_s, TfrmDoalog::mtInformation, u"Нажаль... Все..."_s},
        {u"confirmation"_s, TfrmDoalog::mtConfirmation,
         u"Процес створення заяви-реєстраційної картки не завершено!\rЗавершити роботу?"_s},
    };
    for (const auto& [title, type, text] : messages) {
        // type and text are captured by value, because the lambda outlives both the loop and the
        // array.
        windows << Window{u"message dialog, "_s + title, [type, text](const Visit& visit) {
                              visitMessageDialog(text, type, visit);
                          }};
    }
    // The visit functions convert directly to the std::function in Window.
    windows << Window{u"preview"_s, visitPreview} << Window{u"save dialog"_s, visitSaveDialog}
            << Window{u"About box"_s, visitAboutBox} << Window{u"game"_s, visitGame};
    return windows;
}
