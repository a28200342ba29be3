// Presses go through the window, as a real click does, so an editor sees them before the
// focus moves.
#define QTEST_QPA_MOUSE_HANDLING

#include "data/table_model.h"
#include "data/tdm.h"
#include "support/typing.h"
#include "toolkit/grid_lookup_combo.h"
#include "toolkit/grid_view.h"
#include "toolkit/lookup_combo.h"
#include "toolkit/mask_edit.h"
#include "toolkit/tag_check_box.h"
#include "toolkit/tag_radio_button.h"
#include "toolkit/typed_date_edit.h"
#include "wizard/step200_page.h"
#include "wizard/step210_page.h"

#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A window holding the editor under test, a second editor and a button, the editor focused.
struct Form {
    QWidget window;
    QVBoxLayout* layout = new QVBoxLayout(&window);
    QLineEdit* other = new QLineEdit(&window);
    QPushButton* button = new QPushButton(u"Повернутись"_s, &window);

    void add(QWidget* editor) {
        layout->insertWidget(0, editor);
        layout->addWidget(other);
        layout->addWidget(button);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        editor->setFocus();
        QTRY_VERIFY(editor->hasFocus());
    }
};

// Records each validate event and answers it the way the wizard's pages do for a rejected
// value: no error of the toolkit's own, the editor emptied, a message shown.
struct Validations {
    QStringList shown;  // display values received
    QList<bool> errors; // error flags received
    bool reject = false;
    int messages = 0;

    void attach(MaskEdit& edit) {
        QObject::connect(&edit, &MaskEdit::validate, &edit, [this, &edit](EditValidation& v) {
            shown << v.displayValue.toString();
            errors << v.error;
            if (reject || v.error) {
                v.error = false;
                v.displayValue = QString();
                edit.clear();
                ++messages;
            }
        });
    }
};

} // namespace

class DataEditorsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        fDM = std::make_unique<TDM>();
        fDM->loadOtherCatalogues();
    }
    void init() { fDM->createApplicantRecord(); }

    void typingIsLimitedByTheMask_data();
    void typingIsLimitedByTheMask();
    void undoneAndRedoneReplacementKeepsTheMask();
    void emptiedTextWritesNull();
    void fieldValueIsShownAndChangesAreReal();
    void hiddenEditorDrivesByItsChangeEvent();
    void validateOnlyAfterAChange();
    void rejectedEnterKeepsTheFocus();
    void keptTextIsValidatedAgain();
    void rejectedPressIsDropped();
    void dateValueChangesOnlyWhenValidated_data();
    void dateValueChangesOnlyWhenValidated();
    void dateClearEmptiesTheValue();
    void dateDotsComeByThemselves_data();
    void dateDotsComeByThemselves();
    void fixedListThroughItsBinding();
    void registrationTypeGrid();
    void radioButtonClickOnTheChosenOne();
    void checkBoxClickAlsoWhenTheProgramUnticks();

private:
    std::unique_ptr<TDM> fDM;
};

void DataEditorsTest::typingIsLimitedByTheMask_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("upperCase");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // also what the field holds
    const QString phones = Step200Page::PhonesMask;
    const QString index = Step210Page::PostIndexMask;
    const QString street = Step210Page::StreetNameMask;
    QTest::newRow("telephone: digits and semicolons")
        << phones << false << u"Phones"_s << u"044-123;0501234567"_s << u"044123;0501234567"_s;
    QTest::newRow("telephone: 26 characters at most")
        << phones << false << u"Phones"_s << QString(27, u'7') << QString(26, u'7');
    QTest::newRow("post index: five digits")
        << index << false << u"PostIndex"_s << u"0a1б00123"_s << u"01001"_s;
    QTest::newRow("street: Cyrillic, digits, signs")
        << street << false << u"StreetName"_s << u"Вул. 8-го Березня (ІІ), б/н \\ 'Ї'"_s
        << u"Вул. 8-го Березня (ІІ), б/н \\ 'Ї'"_s;
    // The Ukrainian layout's apostrophe key gives ' and, with Shift, ʼ; its third level and
    // names pasted from elsewhere bring ’ (a mask of ' alone made them untypable).
    QTest::newRow("street: every apostrophe")
        << street << false << u"StreetName"_s << u"Памʼяті Пам’яті Пам‘яті"_s
        << u"Памʼяті Пам’яті Пам‘яті"_s;
    QTest::newRow("street: Latin only I, V, X")
        << street << false << u"StreetName"_s << u"Main XIV"_s << u" XIV"_s;
    QTest::newRow("street: 50 characters at most")
        << street << false << u"StreetName"_s << QString(51, u'я') << QString(50, u'я');
    QTest::newRow("house number in upper case")
        << QString() << true << u"HouseNum"_s << u"12а/b"_s << u"12А/B"_s;
}

void DataEditorsTest::typingIsLimitedByTheMask() {
    QFETCH(QString, mask);
    QFETCH(bool, upperCase);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Form form;
    auto* edit = new MaskEdit;
    edit->setMask(mask);
    edit->setUpperCase(upperCase);
    edit->bind(fDM->mdStudent, field);
    form.add(edit);
    TypeKeys(edit, typed);
    QCOMPARE(edit->text(), shown);
    QCOMPARE(fDM->mdStudent->fieldValue(field), QVariant(shown));
}

// Regression: after a replacement was undone and redone, a character the mask refuses left
// "1", a zero character and "1" in the editor instead of the text before.
void DataEditorsTest::undoneAndRedoneReplacementKeepsTheMask() {
    Form form;
    auto* edit = new MaskEdit;
    edit->setMask(Step200Page::PhonesMask);
    edit->bind(fDM->mdStudent, u"Phones"_s);
    form.add(edit);
    TypeKeys(edit, u";"_s);
    QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
    TypeKeys(edit, u"19"_s);
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), u";"_s);
    QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(edit->text(), u"19"_s);
    TypeKeys(edit, u"x"_s);
    QCOMPARE(edit->text(), u"19"_s);
    QCOMPARE(fDM->mdStudent->fieldValue(u"Phones"), QVariant(u"19"_s));
}

void DataEditorsTest::emptiedTextWritesNull() {
    // An erased house number must make the address incomplete again: null, not "".
    Form form;
    auto* edit = new MaskEdit;
    edit->bind(fDM->mdStudent, u"HouseNum"_s);
    form.add(edit);
    TypeKeys(edit, u"7"_s);
    QCOMPARE(fDM->mdStudent->fieldValue(u"HouseNum"), QVariant(u"7"_s));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QVERIFY(fDM->mdStudent->fieldIsNull(u"HouseNum"));
    QVERIFY(!edit->value().isValid());
}

void DataEditorsTest::fieldValueIsShownAndChangesAreReal() {
    TMemTable& student = *fDM->mdStudent;
    student.setFieldValue(u"FlatNum", u"15"_s);
    MaskEdit edit;
    QSignalSpy changes(&edit, &MaskEdit::editValueChanged);
    edit.bind(&student, u"FlatNum"_s);
    QCOMPARE(edit.text(), u"15"_s);
    QCOMPARE(changes.size(), 1);
    // A write into another field of the record is no change of this one.
    student.setFieldValue(u"HouseNum", u"3"_s);
    edit.setValue(u"15"_s);
    QCOMPARE(changes.size(), 1);
    student.clearField(u"FlatNum");
    QCOMPARE(edit.text(), QString());
    QCOMPARE(changes.size(), 2);
    // Detached, the editor keeps its values to itself.
    edit.unbind();
    edit.setValue(u"9"_s);
    QVERIFY(student.fieldIsNull(u"FlatNum"));
}

void DataEditorsTest::hiddenEditorDrivesByItsChangeEvent() {
    QWidget page;
    auto* edit = new MaskEdit(&page);
    edit->hide();
    edit->setEnabled(false);
    edit->bind(fDM->mdStudent, u"SCID"_s);
    QStringList seen;
    connect(edit, &MaskEdit::editValueChanged, &page,
            [&] { seen << fDM->mdStudent->fieldText(u"SCID"); });
    const QString id = u"{0A1B2C3D-0000-4000-8000-000000000001}"_s;
    edit->setValue(id);
    edit->setValue(id); // the value it holds: nothing
    edit->setValue(QVariant());
    QCOMPARE(seen, (QStringList{id, QString()}));
}

void DataEditorsTest::validateOnlyAfterAChange() {
    Form form;
    auto* edit = new MaskEdit;
    edit->setMask(Step210Page::PostIndexMask);
    edit->bind(fDM->mdStudent, u"PostIndex"_s);
    Validations validations;
    validations.attach(*edit);
    form.add(edit);
    // Entered and left untouched: nothing (an empty post index must not trap the applicant).
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(form.other->hasFocus());
    QVERIFY(validations.shown.isEmpty());
    // A changed, incomplete text: the mask flags it once; the handler empties the editor and
    // the focus stays.
    edit->setFocus();
    TypeKeys(edit, u"0100"_s);
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(validations.shown, QStringList{u"0100"_s});
    QCOMPARE(validations.errors, QList<bool>{true});
    QVERIFY(edit->hasFocus());
    QVERIFY(fDM->mdStudent->fieldIsNull(u"PostIndex"));
    // Emptied by the handler and left untouched: nothing again.
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(form.other->hasFocus());
    QCOMPARE(validations.shown.size(), 1);
    // The mask never flags an empty text.
    edit->setFocus();
    TypeKeys(edit, u"1"_s);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(validations.errors, (QList<bool>{true, false}));
    // A complete text passes and is kept.
    edit->setFocus();
    TypeKeys(edit, u"01001"_s);
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(validations.errors, (QList<bool>{true, false, false}));
    QVERIFY(form.other->hasFocus());
    QCOMPARE(fDM->mdStudent->fieldValue(u"PostIndex"), QVariant(u"01001"_s));
}

void DataEditorsTest::rejectedEnterKeepsTheFocus() {
    Form form;
    auto* edit = new MaskEdit;
    edit->setMask(Step200Page::PhonesMask);
    Validations validations;
    validations.attach(*edit);
    form.add(edit);
    TypeKeys(edit, u"1234"_s);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(validations.messages, 1);
    QVERIFY(edit->hasFocus());
    QCOMPARE(edit->text(), QString());
    QVERIFY(!edit->isChangedSinceValidation()); // emptied: nothing more to validate
}

void DataEditorsTest::keptTextIsValidatedAgain() {
    // A rejected text that stayed in the editor once slipped through: the focus coming back
    // counted as receiving it anew, so leaving again validated nothing.
    Form form;
    auto* edit = new MaskEdit;
    edit->setMask(Step210Page::PostIndexMask);
    int validations = 0;
    connect(edit, &MaskEdit::validate, edit, [&](EditValidation&) { ++validations; });
    form.add(edit);
    TypeKeys(edit, u"010"_s);
    form.other->setFocus(); // the program moves the focus: validated once the move is over
    QTRY_COMPARE(validations, 1);
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(edit->text(), u"010"_s);
    QVERIFY(edit->isChangedSinceValidation());
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(validations, 2);
    QVERIFY(edit->hasFocus());
    // Completed, it passes and the focus moves on.
    TypeKeys(edit, u"01"_s);
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(validations, 3);
    QVERIFY(form.other->hasFocus());
}

void DataEditorsTest::rejectedPressIsDropped() {
    // A message shown from the focus change of a press used to leave the pressed button down,
    // and it fired later.
    Form form;
    auto* edit = new MaskEdit;
    edit->setMask(Step210Page::PostIndexMask);
    Validations validations;
    validations.attach(*edit);
    form.add(edit);
    QSignalSpy presses(form.button, &QPushButton::pressed);
    QSignalSpy clicks(form.button, &QPushButton::clicked);
    TypeKeys(edit, u"010"_s);
    QTest::mouseClick(form.button, Qt::LeftButton);
    QCOMPARE(validations.messages, 1);
    QVERIFY(edit->hasFocus());
    QVERIFY(!form.button->isDown());
    QCOMPARE(presses.size(), 0); // the button never saw the press
    QCOMPARE(clicks.size(), 0);
    // The next press is an ordinary one.
    QTest::mouseClick(form.button, Qt::LeftButton);
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(validations.messages, 1);
    // A press on a control after an accepted text goes through.
    edit->setFocus();
    TypeKeys(edit, u"01001"_s);
    QTest::mouseClick(form.button, Qt::LeftButton);
    QCOMPARE(clicks.size(), 2);
    QCOMPARE(validations.messages, 1);
}

void DataEditorsTest::dateValueChangesOnlyWhenValidated_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("error"); // flagged by the editor's own check
    QTest::addColumn<QDate>("value");
    QTest::newRow("complete date")
        << u"17.04.1980"_s << u"17.04.1980"_s << false << QDate(1980, 4, 17);
    QTest::newRow("incomplete") << u"17.04.19"_s << u"17.04.19"_s << true << QDate();
    QTest::newRow("complete but no date") << u"31.02.2000"_s << u"31.02.2000"_s << false << QDate();
    // Only the "dd.MM.yyyy" shape can be typed: a dot after one digit and a letter are refused.
    QTest::newRow("other shapes") << u"1.1.2000x"_s << u"11.20.00"_s << true << QDate();
    QTest::newRow("digits only") << u"17041980"_s << u"17.04.1980"_s << false << QDate(1980, 4, 17);
}

void DataEditorsTest::dateValueChangesOnlyWhenValidated() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, error);
    QFETCH(QDate, value);
    TMemTable& student = *fDM->mdStudent;
    student.setFieldValue(u"BirthDay", QDate(1994, 3, 2));
    Form form;
    auto* edit = new TypedDateEdit;
    edit->bind(&student, u"BirthDay"_s);
    QList<bool> errors;
    connect(edit, &MaskEdit::validate, edit, [&](EditValidation& v) {
        errors << v.error;
        v.error = false; // keep what was typed
    });
    form.add(edit);
    QSignalSpy changes(edit, &MaskEdit::editValueChanged);
    edit->clear();
    TypeKeys(edit, typed);
    QCOMPARE(edit->text(), shown);
    // Typing changes neither the value nor the record.
    QCOMPARE(changes.size(), 0);
    QCOMPARE(student.fieldValue(u"BirthDay").toDate(), QDate(1994, 3, 2));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(errors, QList<bool>{error});
    QCOMPARE(edit->date(), value);
    QCOMPARE(student.fieldValue(u"BirthDay").toDate(), value);
    QCOMPARE(changes.size(), 1);
}

void DataEditorsTest::dateDotsComeByThemselves_data() {
    // Each step: "type:keys" ("\b" Backspace), "paste:text", "home", "right:N", "delete",
    // "selectAll".
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("cursor");
    const QString full = u"type:17041980"_s;
    QTest::newRow("digits only") << QStringList{full} << u"17.04.1980"_s << 10;
    QTest::newRow("with its dots") << QStringList{u"type:17.04.1980"_s} << u"17.04.1980"_s << 10;
    QTest::newRow("pasted with dots")
        << QStringList{u"paste:17.04.1980"_s} << u"17.04.1980"_s << 10;
    QTest::newRow("pasted as digits") << QStringList{u"paste:17041980"_s} << u"17.04.1980"_s << 10;
    QTest::newRow("a dot typed after the month stays")
        << QStringList{u"type:1704."_s} << u"17.04."_s << 6;
    QTest::newRow("Backspace takes that dot") << QStringList{u"type:17.04.\b"_s} << u"17.04"_s << 5;
    QTest::newRow("then a digit brings it back")
        << QStringList{u"type:17.04.\b1"_s} << u"17.04.1"_s << 7;
    QTest::newRow("whole text selected and typed over")
        << QStringList{full, u"selectAll"_s, u"type:2"_s} << u"2"_s << 1;
    QTest::newRow("Delete in the middle takes a digit")
        << QStringList{full, u"home"_s, u"right:3"_s, u"delete"_s} << u"17.41.980"_s << 3;
    QTest::newRow("Delete on a dot keeps it")
        << QStringList{full, u"home"_s, u"right:2"_s, u"delete"_s} << u"17.04.1980"_s << 2;
    QTest::newRow("Backspace after a dot keeps it")
        << QStringList{full, u"home"_s, u"right:3"_s, u"type:\b"_s} << u"17.04.1980"_s << 2;
    QTest::newRow("a ninth digit is refused")
        << QStringList{u"type:170419801"_s} << u"17.04.1980"_s << 10;
    QTest::newRow("letters are refused") << QStringList{u"type:17a04b"_s} << u"17.04"_s << 5;
    QTest::newRow("pasted text with a letter is refused")
        << QStringList{u"paste:17.04.198O"_s} << QString() << 0;
}

void DataEditorsTest::dateDotsComeByThemselves() {
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    QFETCH(int, cursor);
    Form form;
    auto* edit = new TypedDateEdit;
    form.add(edit);
    for (const QString& step : steps) {
        const QString argument = step.section(u':', 1);
        if (step.startsWith(u"type:")) {
            TypeKeys(edit, argument);
        } else if (step.startsWith(u"paste:")) {
            QApplication::clipboard()->setText(argument);
            edit->paste();
        } else if (step == u"home") {
            QTest::keyClick(edit, Qt::Key_Home);
        } else if (step.startsWith(u"right:")) {
            for (int i = argument.toInt(); i > 0; --i)
                QTest::keyClick(edit, Qt::Key_Right);
        } else if (step == u"delete") {
            QTest::keyClick(edit, Qt::Key_Delete);
        } else {
            QCOMPARE(step, u"selectAll"_s);
            edit->selectAll();
        }
    }
    QCOMPARE(edit->text(), shown);
    QCOMPARE(edit->cursorPosition(), cursor);
}

void DataEditorsTest::dateClearEmptiesTheValue() {
    TMemTable& student = *fDM->mdStudent;
    student.setFieldValue(u"ConclusionDate", QDate(2011, 6, 1));
    Form form;
    auto* edit = new TypedDateEdit;
    edit->bind(&student, u"ConclusionDate"_s);
    form.add(edit);
    QCOMPARE(edit->text(), u"01.06.2011"_s);
    QString caption;
    QTimer::singleShot(0, edit, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction* clear = menu->findChild<QAction*>(u"clearDate"_s);
        QVERIFY(clear);
        caption = clear->text();
        clear->trigger();
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                            edit->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(edit, &event);
    QCOMPARE(caption, QCoreApplication::translate("Toolkit", "Clear"));
    QCOMPARE(edit->text(), QString());
    QVERIFY(student.fieldIsNull(u"ConclusionDate"));
}

void DataEditorsTest::fixedListThroughItsBinding() {
    TMemTable& student = *fDM->mdStudent;
    Form form;
    auto* list = new LookupCombo(fDM->mdDocTypes, u"DocTypeID"_s, u"DocTypeName"_s);
    list->bind(&student, u"DocType"_s);
    QSignalSpy changes(list, &LookupCombo::valueChanged);
    form.add(list);
    QCOMPARE(list->currentText(), QString()); // null shows nothing
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentText(), u"паспорт"_s);
    QCOMPARE(student.fieldValue(u"DocType"), QVariant(1)); // posted at once
    student.setFieldValue(u"DocType", 2);
    QCOMPARE(list->currentText(), u"свідоцтво про народження"_s);
    student.clearField(u"DocType");
    QCOMPARE(list->currentText(), QString());
    QVERIFY(!list->value().isValid());
    QCOMPARE(changes.size(), 3);
    // The program's value goes into the field as the user's does.
    list->setValue(3);
    QCOMPARE(student.fieldValue(u"DocType"), QVariant(3));
}

void DataEditorsTest::registrationTypeGrid() {
    TMemTable& types = *fDM->mdRegTypes;
    types.setFiltered(true); // type 104 is never offered
    Form form;
    auto* list = new GridLookupCombo(&types, u"RegTypeID"_s, u"RegTypeName"_s, u"RegTypeDesc"_s);
    list->setFixedWidth(420);
    list->bind(fDM->mdStudent, u"RegType"_s);
    // The hook runs before the list opens: an empty box takes type 101 as the pages do.
    connect(list, &GridLookupCombo::initPopup, list, [list] {
        if (!list->value().isValid())
            list->setValue(101);
    });
    form.add(list);
    QList<int> keys;
    for (int row = 0; row < list->count(); ++row)
        keys << list->keyAt(row).toInt();
    QCOMPARE(keys, (QList<int>{101, 102, 103, 109}));

    list->showPopup();
    GridView* grid = list->grid();
    QTRY_VERIFY(grid->isVisible());
    QCOMPARE(fDM->mdStudent->fieldValue(u"RegType"), QVariant(101));
    QCOMPARE(types.fieldValue(u"RegTypeID"), QVariant(101));
    QCOMPARE(grid->window()->size(), QSize(420, 250));
    QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
    QVERIFY(grid->horizontalHeader()->isHidden());
    // The name alone is the row's text; the description is a line of its own beneath it.
    QCOMPARE(list->currentText(), types.fieldText(u"RegTypeName"));
    QVERIFY(grid->rowHeight(0) >= 2 * grid->fontMetrics().height());
    // Down to the last type and Enter: chosen, posted, and the catalogue stands on it. (Closing
    // the list used to move the catalogue back to the old type before the choice was taken.)
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Return);
    QTRY_VERIFY(!grid->isVisible());
    QCOMPARE(fDM->mdStudent->fieldValue(u"RegType"), QVariant(109));
    QCOMPARE(types.fieldValue(u"RegTypeID"), QVariant(109));
    // Moving through the open list and leaving it by Escape keeps the chosen type's row.
    list->showPopup();
    QTRY_VERIFY(grid->isVisible());
    QTest::keyClick(grid, Qt::Key_Up);
    QTest::keyClick(grid, Qt::Key_Escape);
    QTRY_VERIFY(!grid->isVisible());
    QCOMPARE(list->value(), QVariant(109));
    QTRY_COMPARE(types.fieldValue(u"RegTypeID"), QVariant(109));
    types.setFiltered(false);
}

void DataEditorsTest::radioButtonClickOnTheChosenOne() {
    QWidget box;
    auto* layout = new QVBoxLayout(&box);
    auto* yes = new TagRadioButton(u"Так"_s, 9, &box);
    auto* no = new TagRadioButton(u"Ні"_s, 0, &box);
    layout->addWidget(yes);
    layout->addWidget(no);
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    QList<int> clicked;
    for (TagRadioButton* button : {yes, no})
        connect(button, &TagRadioButton::Click, &box, [&, button] { clicked << button->tag(); });
    QList<bool> wasChosen;
    for (TagRadioButton* button : {yes, no})
        connect(button, &TagRadioButton::Click, &box,
                [&, button] { wasChosen << button->wasChosen(); });
    yes->click();
    yes->click();         // already chosen: the handler runs all the same, and knows it
    no->setChecked(true); // the program's choice is no click
    no->click();
    // The keyboard and the mouse click the chosen button without changing its state.
    yes->setFocus();
    QTest::keyClick(yes, Qt::Key_Space);
    QTest::keyClick(yes, Qt::Key_Space);
    QTest::mouseClick(yes, Qt::LeftButton);
    QCOMPARE(clicked, (QList<int>{9, 9, 0, 9, 9, 9}));
    QCOMPARE(wasChosen, (QList<bool>{false, true, true, false, true, true}));
}

void DataEditorsTest::checkBoxClickAlsoWhenTheProgramUnticks() {
    TagCheckBox box(u"документ"_s, 2);
    int clicks = 0;
    connect(&box, &TagCheckBox::Click, &box, [&] { ++clicks; });
    box.click();
    box.setChecked(false);
    box.setChecked(false); // no change: no click
    QCOMPARE(clicks, 2);
    QCOMPARE(box.tag(), 2);
}

QTEST_MAIN(DataEditorsTest)
#include "data_editors_test.moc"
