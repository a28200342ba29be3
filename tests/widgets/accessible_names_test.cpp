// What a screen reader hears of every window: each control the Tab key reaches has a name (the
// text the applicant sees, trimmed), the step list speaks the steps' captions and which one is
// current, the message dialog is an alert that speaks its text, and the read-only texts can
// be read.
#include "data/tdm.h"
#include "support/catalogue_module.h"
#include "support/window_walk.h"
#include "toolkit/grid_lookup_combo.h"
#include "toolkit/lookup_combo.h"
#include "toolkit/mask_edit.h"
#include "toolkit/tag_check_box.h"
#include "toolkit/tag_radio_button.h"
#include "ui/frm_doalog.h"
#include "wizard/frm_main.h"
#include "wizard/step200_page.h"
#include "wizard/step210_page.h"
#include "wizard/step230_page.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QtTest>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

QString accessibleText(QObject* object, QAccessible::Text kind) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(kind) : QString();
}

// The controls the Tab key reaches in a window, in their order: visible, enabled, taking the
// focus by Tab, and of the window itself (not the list of a closed drop-down).
QList<QWidget*> tabChain(QWidget* window) {
    QList<QWidget*> chain;
    QWidget* widget = window;
    do {
        if (widget->window() == window && widget->isVisible() && widget->isEnabled() &&
            (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy())
            chain << widget;
        widget = widget->nextInFocusChain();
    } while (widget && widget != window);
    return chain;
}

// Each control of the Tab chain without a name a screen reader can speak: none, or one with
// padding spaces. Prints the window's count.
QStringList unnamedControls(QWidget* window, const QString& title) {
    const QList<QWidget*> chain = tabChain(window);
    QStringList unnamed;
    for (QWidget* control : chain) {
        const QString name = accessibleText(control, QAccessible::Name);
        if (name.isEmpty() || name != name.trimmed())
            unnamed << u"%1 %2 \"%3\""_s.arg(
                QString::fromLatin1(control->metaObject()->className()), control->objectName(),
                name);
    }
    qInfo("%s: %lld controls in the Tab chain, %lld unnamed", qPrintable(title),
          static_cast<long long>(chain.size()), static_cast<long long>(unnamed.size()));
    return unnamed;
}

// Checks the window's Tab chain: at least one control, every one named.
void verifyNamed(QWidget& window, const QString& title) {
    QVERIFY2(!tabChain(&window).isEmpty(), qPrintable(title));
    const QStringList unnamed = unnamedControls(&window, title);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u"; "_s)));
}

} // namespace

using WindowWalk::PageState;
Q_DECLARE_METATYPE(PageState)

class AccessibleNamesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void mainWindowSteps_data();
    void mainWindowSteps();
    void buttonsSpeakTheirTextsTrimmed();
    void editorsSpeakTheirLabelsAndHints_data();
    void editorsSpeakTheirLabelsAndHints();
    void step210AnswersSpeakTheirQuestion();
    void step230LanguageSelectorsNameTheirSubject();
    void openedListSpeaksItsBoxName();
    void stepListSpeaksCaptionsAndTheCurrentStep();
    void readOnlyTextsCanBeRead();
    void pickers_data();
    void pickers();
    void messageDialogIsAnAlertThatSpeaksItsText_data();
    void messageDialogIsAnAlertThatSpeaksItsText();
    void preview();
    void saveDialog();
    void aboutBox();
    void game();

private:
    void goToStep(int step);
    std::unique_ptr<TfrmMain> fWindow;
    std::optional<TfrmDoalog::TestResponder> fResponder;
};

void AccessibleNamesTest::initTestCase() {
    CatalogueModule();
    QAccessible::setActive(true);
}

void AccessibleNamesTest::init() {
    // Any message is answered "Ні" without being shown.
    fResponder.emplace([](const QString&, int) { return int(TfrmDoalog::mrNo); });
    DM->CardPending = false;
    fWindow = std::make_unique<TfrmMain>();
    fWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(fWindow.get()));
}

void AccessibleNamesTest::cleanup() {
    DM->CardPending = false;
    fWindow.reset();
    fResponder.reset();
}

void AccessibleNamesTest::goToStep(int step) {
    WindowWalk::goToStep(*fWindow, step);
}

void AccessibleNamesTest::mainWindowSteps_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<PageState>("state");
    for (const WindowWalk::Stop& stop : WindowWalk::mainWindowStops())
        QTest::newRow(qPrintable(stop.title)) << stop.step << stop.state;
}

void AccessibleNamesTest::mainWindowSteps() {
    QFETCH(int, step);
    QFETCH(PageState, state);
    goToStep(step);
    WindowWalk::setPageState(*fWindow, state);
    if (QTest::currentTestFailed())
        return;
    verifyNamed(*fWindow, QString::fromLatin1(QTest::currentDataTag()));
}

void AccessibleNamesTest::buttonsSpeakTheirTextsTrimmed() {
    // The captions are padded with spaces to place them beside their pictures.
    TfrmMain& w = *fWindow;
    QCOMPARE(accessibleText(w.btnStart, QAccessible::Name), u"СТАРТ"_s);
    QCOMPARE(accessibleText(w.btnForward, QAccessible::Name), u"Далі"_s);
    QCOMPARE(accessibleText(w.btnRewind, QAccessible::Name), u"Повернутись"_s);
    QCOMPARE(accessibleText(w.btnFinish, QAccessible::Name), u"ФІНІШ"_s);
    // The texts themselves stay as they are.
    QCOMPARE(w.btnForward->text(), u"Далі               "_s);
    QCOMPARE(w.btnRewind->text(), u"   Повернутись"_s);
}

void AccessibleNamesTest::editorsSpeakTheirLabelsAndHints_data() {
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("description");
    QTest::newRow("region") << u"Step200edRegion"_s
                            << u"Укажіть назву регіону, у якому Ви проживаєте:"_s << QString();
    QTest::newRow("birth date") << u"Step200edBirthDay"_s
                                << u"Зазначте дату Вашого народження (у форматі дд.мм.рррр):"_s
                                << u"Уведіть дату народження у форматі дд.мм.рррр, \nтобто "
                                   u"запишіть її лише за допомогою цифр, наприклад:  17.04.1980"_s;
    QTest::newRow("document type")
        << u"Step200edDocType"_s
        << u"Укажіть тип документа, на підставі якого будете реєструватися:"_s
        << u"Виберіть із списку тип реєстраційного документа"_s;
    // The notes below the editor are its description.
    QTest::newRow("telephone")
        << u"Step200edPhones"_s << u"Уведіть номер контактного телефону:"_s
        << u"Номер слід уводити з кодом оператора/кодом території. Декілька номерів розділяйте "
           u"знаком \";\" (крапка з комою). Пам’ятайте! У разі ненадання номера контактного "
           u"телефону ми не зможемо оперативно зв’язатися з Вами!"_s;
    QTest::newRow("category") << u"Step200edRegType"_s << u"Виберіть категорію випускника:"_s
                              << QString();
    // A button is named by its own text.
    QTest::newRow("institution button")
        << u"Step200btnGetSchool"_s << QString()
        << u"Виберіть із довідника навчальний заклад, у якому Ви навчаєтеся"_s;
    QTest::newRow("post index") << u"Step210edPostIndex"_s << u"Поштовий індекс"_s
                                << u"Уведіть п'ятизначний код поштового індексу"_s;
    QTest::newRow("street type") << u"Step210edStreetType"_s << u"Тип вулиці"_s
                                 << u"Виберіть із списку тип вулиці"_s;
    QTest::newRow("conclusion date")
        << u"Step210edOtherDate"_s << u"Дата видачі висновку (у форматі дд.мм.рррр)"_s << QString();
}

void AccessibleNamesTest::editorsSpeakTheirLabelsAndHints() {
    QFETCH(QString, editor);
    QFETCH(QString, label);
    QFETCH(QString, description);
    auto* control = fWindow->findChild<QWidget*>(editor);
    QVERIFY(control);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Description), description);
    if (label.isEmpty()) {
        QCOMPARE(iface->text(QAccessible::Name), qobject_cast<QAbstractButton*>(control)->text());
        return;
    }
    // The label is what a screen reader reads out as the editor's label.
    QStringList labels;
    for (const auto& [other, relation] : iface->relations(QAccessible::Label))
        labels << other->text(QAccessible::Name);
    QCOMPARE(labels, QStringList{label});
    // A drop-down list with a value is named by its value on this platform (the label comes
    // with it through the relation); otherwise the label names the editor.
    auto* list = qobject_cast<QComboBox*>(control);
    QCOMPARE(iface->text(QAccessible::Name),
             list && !list->currentText().isEmpty() ? list->currentText() : label);
    // The label names the editor only: it gains no mnemonic.
    for (QLabel* label : fWindow->findChildren<QLabel*>())
        QVERIFY2(!label->text().contains(u'&'), qPrintable(label->objectName()));
}

void AccessibleNamesTest::step210AnswersSpeakTheirQuestion() {
    // Four "Так"/"Ні" answers in two groups: each group speaks its question, so that an answer
    // is heard with the question it answers.
    Step210Page& page = *fWindow->tsStep210;
    const struct {
        QGroupBox* group;
        QList<TagRadioButton*> answers;
    } questions[] = {
        {page.Step210gbxUmovi, {page.Step210rbtHaveConclusion, page.Step210rbtWithOutConclusion}},
        {page.Step210gbxTranslate, {page.Step210rbtHaveTranslate, page.Step210rbtNoTranslate}},
    };
    QSet<QString> heard;
    for (const auto& [group, answers] : questions) {
        auto* title = group->findChild<QLabel*>(group->objectName() + u"Title"_s);
        QVERIFY(title);
        const QString question = title->text().trimmed();
        QCOMPARE(accessibleText(group, QAccessible::Name), question);
        for (TagRadioButton* answer : answers) {
            QCOMPARE(accessibleText(answer, QAccessible::Name), answer->text());
            QCOMPARE(accessibleText(answer, QAccessible::Description), question);
            heard << accessibleText(answer, QAccessible::Name) + u" — "_s + question;
        }
    }
    QCOMPARE(heard.size(), 4);
}

void AccessibleNamesTest::step230LanguageSelectorsNameTheirSubject() {
    Step230Page& page = *fWindow->tsStep230;
    const QList<int> subjects = {2, 3, 12, 16};
    for (int subjID : subjects) {
        LookupCombo* selector = page.languageSelector(subjID);
        QVERIFY(selector);
        QCOMPARE(accessibleText(selector, QAccessible::Name),
                 u"Мова перекладу тесту: "_s + page.subjectBox(subjID)->text());
    }
    QCOMPARE(accessibleText(page.languageSelector(12), QAccessible::Name),
             u"Мова перекладу тесту: Англійська мова"_s);
}

void AccessibleNamesTest::openedListSpeaksItsBoxName() {
    // Tab into the empty category box opens its list, which takes the focus: a screen reader
    // heard a bare, unnamed table.
    goToStep(200);
    QVERIFY(QTest::qWaitForWindowActive(fWindow.get()));
    Step200Page& page = *fWindow->tsStep200;
    page.Step200edRegType->setValue(QVariant()); // an earlier case may have chosen one
    page.Step200edPhones->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(page.Step200edPhones, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), page.Step200edRegType);
    QAbstractItemView* list = page.Step200edRegType->view();
    QTRY_VERIFY(list->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), list);
    QCOMPARE(accessibleText(list, QAccessible::Name), u"Виберіть категорію випускника:"_s);
    page.Step200edRegType->hidePopup();
    // Every drop-down list box's list is named as its box is.
    QCOMPARE(accessibleText(page.Step200edRegion->view(), QAccessible::Name),
             u"Укажіть назву регіону, у якому Ви проживаєте:"_s);
    QCOMPARE(accessibleText(fWindow->tsStep230->languageSelector(12)->view(), QAccessible::Name),
             u"Мова перекладу тесту: Англійська мова"_s);
}

void AccessibleNamesTest::stepListSpeaksCaptionsAndTheCurrentStep() {
    TfrmMain& w = *fWindow;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(w.grdProcess);
    QVERIFY(list);
    QAccessibleTableInterface* table = list->tableInterface();
    QVERIFY(table);
    TMemTable& process = *DM->mdProcess;
    const int captionField = process.requireField(u"PageName");
    QCOMPARE(table->rowCount(), process.storedRowCount());
    // Each cell speaks its step's caption, the picture's cell too (never its image number);
    // only the current step's row is selected.
    auto verifyRows = [&](int currentRow) {
        for (int row = 0; row < table->rowCount(); ++row) {
            const QString caption = process.textAt(row, captionField);
            QVERIFY(!caption.isEmpty());
            for (int column = 0; column < table->columnCount(); ++column) {
                QAccessibleInterface* cell = table->cellAt(row, column);
                QVERIFY(cell);
                QCOMPARE(cell->text(QAccessible::Name), caption);
                QCOMPARE(bool(cell->state().selected), row == currentRow);
            }
        }
    };
    verifyRows(0);
    QCOMPARE(table->cellAt(0, 1)->text(QAccessible::Name), u"СТАРТ"_s);
    goToStep(200);
    verifyRows(w.pcSteps->currentIndex());
    w.NavigateButtonClick(w.btnRewind);
    verifyRows(w.pcSteps->currentIndex());
    // The selection is for a screen reader only: the list looks the same without it.
    const QImage marked = w.grdProcess->grab().toImage();
    w.grdProcess->selectionModel()->clearSelection();
    QCOMPARE(w.grdProcess->grab().toImage(), marked);
}

void AccessibleNamesTest::readOnlyTextsCanBeRead() {
    TfrmMain& w = *fWindow;
    // The information pages: the page text through the text interface, named after the step.
    for (int step : {100, 110, 120, 300, 310, 900}) {
        goToStep(step);
        auto* view = w.pcSteps->currentWidget()->findChild<QTextBrowser*>();
        QVERIFY(view);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
        QVERIFY(iface);
        QVERIFY(!iface->state().invisible);
        QAccessibleTextInterface* text = iface->textInterface();
        QVERIFY2(text, qPrintable(view->objectName()));
        const QString plain = view->document()->toPlainText();
        QVERIFY(!plain.trimmed().isEmpty());
        // Line breaks inside a paragraph come as line separators, which a screen reader reads
        // as breaks.
        QString read = text->text(0, text->characterCount());
        read.replace(QChar::LineSeparator, u'\n');
        QCOMPARE(read, plain);
        const QString caption = DM->mdProcess->fieldText(u"PageName").trimmed();
        QCOMPARE(iface->text(QAccessible::Name), caption);
    }
    // The chosen territory's text: named by its label, the text as its value.
    Step210Page& page210 = *w.tsStep210;
    QCOMPARE(accessibleText(page210.Step210mTerAddress, QAccessible::Name),
             u"Назва адміністративно-територіальної одиниці:"_s);
    QCOMPARE(accessibleText(page210.Step210mTerAddress, QAccessible::Value),
             page210.Step210mTerAddress->toPlainText());
    // The chosen institution's text: named by its group's title.
    Step200Page& page200 = *w.tsStep200;
    QCOMPARE(accessibleText(page200.Step200mSchool, QAccessible::Name),
             page200.Step200mSchool->text());
    QCOMPARE(accessibleText(page200.gbxEOInfo, QAccessible::Name), u"Навчальний заклад:"_s);
}

void AccessibleNamesTest::pickers_data() {
    QTest::addColumn<bool>("school");
    QTest::newRow("territory") << false;
    QTest::newRow("institution") << true;
}

void AccessibleNamesTest::pickers() {
    QFETCH(bool, school);
    WindowWalk::visitPicker(school, verifyNamed);
}

void AccessibleNamesTest::messageDialogIsAnAlertThatSpeaksItsText_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("error, two lines")
        << int(TfrmDoalog::mtError)
        << u"Неправильно введена інформація!\rТелефонний номер не може бути менше 5-ти знаків."_s
        << u"Неправильно введена інформація!\nТелефонний номер не може бути менше 5-ти знаків."_s;
    QTest::newRow("confirmation") << int(TfrmDoalog::mtConfirmation)
                                  << u"Контрольно-інформаційний лист роздруковано?"_s
                                  << u"Контрольно-інформаційний лист роздруковано?"_s;
}

void AccessibleNamesTest::messageDialogIsAnAlertThatSpeaksItsText() {
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QString, spoken);
    fResponder.reset();
    fWindow.reset();
    WindowWalk::visitMessageDialog(text, type, [&](QWidget& window, const QString& title) {
        auto& dialog = static_cast<TfrmDoalog&>(window);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&dialog);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::AlertMessage);
        QCOMPARE(iface->text(QAccessible::Name), dialog.lbTitle->text());
        QCOMPARE(iface->text(QAccessible::Description), spoken);
        // The focus holder has the focus when the dialog opens: it speaks the message.
        QTRY_VERIFY(dialog.edEnter->hasFocus());
        QCOMPARE(accessibleText(dialog.edEnter, QAccessible::Name), spoken);
        verifyNamed(dialog, title);
    });
}

void AccessibleNamesTest::preview() {
    fWindow.reset();
    WindowWalk::visitPreview(verifyNamed);
}

void AccessibleNamesTest::saveDialog() {
    fWindow.reset();
    WindowWalk::visitSaveDialog(verifyNamed);
}

void AccessibleNamesTest::aboutBox() {
    WindowWalk::visitAboutBox([](QWidget& box, const QString& title) {
        // The box was heard as a dialog without a name.
        QCOMPARE(accessibleText(&box, QAccessible::Name), u"Про програму"_s);
        verifyNamed(box, title);
    });
}

void AccessibleNamesTest::game() {
    fWindow.reset();
    WindowWalk::visitGame(verifyNamed);
}

QTEST_MAIN(AccessibleNamesTest)
#include "accessible_names_test.moc"
