// Every list that searches by typing, fed keys as a keyboard sends them: a capital letter after
// a press of Shift of its own, and the other keys a person presses between letters without
// typing anything.
#include "data/mem_table.h"
#include "data/tree_model.h"
#include "support/typing.h"
#include "toolkit/grid_view.h"
#include "toolkit/lookup_combo.h"
#include "toolkit/tree_list.h"
#include "ui/interface_texts.h"

#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

enum class List { Tree, Grid, Combo };

} // namespace

Q_DECLARE_METATYPE(List)

// Names from the catalogues: a district's villages and the district after it (the tree), a
// district's institutions (the list) and places with a shared beginning (the drop-down list).
class TypingSearchTest : public QObject {
    Q_OBJECT
private:
    TMemTable units{u"units"_s,
                    {FieldDef::text(u"Id"_s, 10), FieldDef::text(u"Parent"_s, 10),
                     FieldDef::text(u"Name"_s, 100)}};
    TMemTable schools{u"schools"_s, {FieldDef::text(u"Id"_s, 4), FieldDef::text(u"Name"_s, 255)}};
    TMemTable places{u"places"_s, {FieldDef::text(u"Id"_s, 2), FieldDef::text(u"Name"_s, 50)}};

    // Types into a fresh list of the kind standing on its first row; the text of the row it
    // ends on.
    QString typeInto(List list, const QString& keys);

private slots:
    void initTestCase();
    void keysBetweenLettersKeepTheSearch_data();
    void keysBetweenLettersKeepTheSearch();
};

void TypingSearchTest::initTestCase() {
    LocalizeInterfaceTexts();
    const QList<QVariantList> unitRows = {
        {u"6120800000"_s, u"61"_s, u"Борщівський район"_s},
        {u"6120881801"_s, u"6120800000"_s, u"с.Вигода"_s},
        {u"6120883201"_s, u"6120800000"_s, u"с.Іване-Пусте"_s},
        {u"6124600000"_s, u"61"_s, u"Підволочиський район"_s},
        {u"6124655100"_s, u"6124600000"_s, u"смт Підволочиськ"_s},
    };
    for (const QVariantList& row : unitRows)
        units.appendLoadedRow(row);
    units.open();
    const QStringList schoolNames = {
        u"Борщівська загальноосвітня школа І-ІІІ ступенів № 1"_s,
        u"Загальноосвітня школа І-ІІІ ступенів смт Мельниця-Подільська"_s,
        u"Загальноосвітня школа І-ІІІ ступенів с.Вигода"_s,
        u"Загальноосвітня школа І-ІІІ ступенів с.Залісся"_s,
        u"Вербівська загальноосвітня школа І-ІІІ ступенів"_s,
    };
    for (int i = 0; i < schoolNames.size(); ++i)
        schools.appendLoadedRow({QString::number(i + 1), schoolNames[i]});
    schools.open();
    const QStringList placeNames = {u"Вінницька область"_s, u"м.Київ"_s, u"м.Севастополь"_s,
                                    u"Севастопольська міська рада"_s};
    for (int i = 0; i < placeNames.size(); ++i)
        places.appendLoadedRow({QString::number(i + 1), placeNames[i]});
    places.open();
}

QString TypingSearchTest::typeInto(List list, const QString& keys) {
    std::unique_ptr<QWidget> widget;
    std::function<QString()> focused;
    switch (list) {
    case List::Tree: {
        units.first();
        auto* tree = new TreeList(&units, u"Id"_s, u"Parent"_s, u"Name"_s);
        tree->collapseAll();
        focused = [tree] { return tree->currentIndex().data().toString(); };
        widget.reset(tree);
        break;
    }
    case List::Grid: {
        schools.first();
        auto* grid = new GridView(&schools, {u"Name"_s});
        focused = [grid] { return grid->currentIndex().data().toString(); };
        widget.reset(grid);
        break;
    }
    case List::Combo: {
        auto* combo = new LookupCombo(&places, u"Id"_s, u"Name"_s);
        combo->setValue(u"1"_s);
        focused = [combo] { return combo->currentText(); };
        widget.reset(combo);
        break;
    }
    }
    widget->show();
    if (!QTest::qWaitForWindowExposed(widget.get()))
        return u"(not shown)"_s;
    TypeAsAPerson(widget.get(), keys);
    return focused();
}

void TypingSearchTest::keysBetweenLettersKeepTheSearch_data() {
    QTest::addColumn<List>("list");
    QTest::addColumn<QString>("keys"); // see TypeAsAPerson
    QTest::addColumn<QString>("found");
    const QString village = u"с.Іване-Пусте"_s;
    const QString school = u"Загальноосвітня школа І-ІІІ ступенів с.Вигода"_s;
    const QString city = u"м.Севастополь"_s;
    // Capitals as a person types them: Shift comes before "І", "П", "З" and "В".
    QTest::newRow("tree: capitals") << List::Tree << u"с.Іване-П"_s << village;
    QTest::newRow("list: capitals")
        << List::Grid << u"Загальноосвітня школа І-ІІІ ступенів с.В"_s << school;
    QTest::newRow("drop-down: capitals") << List::Combo << u"м.С"_s << city;
    // Each key on its own, in the middle of lower-case typing.
    const QStringList alone = {u"Shift"_s, u"Ctrl"_s,     u"Alt"_s,   u"AltGr"_s,    u"Meta"_s,
                               u"Super"_s, u"CapsLock"_s, u"Group"_s, u"DeadAcute"_s};
    for (const QString& key : alone) {
        const QString pressed = u"{%1}"_s.arg(key);
        QTest::addRow("tree: %s", qPrintable(key))
            << List::Tree << u"с.іване-%1п"_s.arg(pressed) << village;
        QTest::addRow("list: %s", qPrintable(key))
            << List::Grid << u"загальноосвітня школа і-ііі ступенів с.%1в"_s.arg(pressed) << school;
        QTest::addRow("drop-down: %s", qPrintable(key))
            << List::Combo << u"м.%1с"_s.arg(pressed) << city;
    }
    // A key that is not typed between letters still ends the search: the letter after it
    // starts a new one.
    QTest::newRow("tree: F5 ends the search")
        << List::Tree << u"с.іване-{F5}п"_s << u"Підволочиський район"_s;
    QTest::newRow("list: F5 ends the search")
        << List::Grid << u"загальноосвітня школа і-ііі ступенів с.{F5}в"_s
        << u"Вербівська загальноосвітня школа І-ІІІ ступенів"_s;
}

void TypingSearchTest::keysBetweenLettersKeepTheSearch() {
    QFETCH(List, list);
    QFETCH(QString, keys);
    QFETCH(QString, found);
    QCOMPARE(typeInto(list, keys), found);
}

QTEST_MAIN(TypingSearchTest)
#include "typing_search_test.moc"
