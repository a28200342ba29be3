/*
 * Checks the Ukrainian translator that LocalizeInterfaceTexts() installs into the application. It
 * tests which context and source pairs are shown in Ukrainian and which stay in English. It also
 * checks that installing again reuses the one instance, and that the menus of Qt's own line and
 * text editors and the labels of its file dialog come out translated. QtTest runs the slots in
 * declaration order, so englishBeforeInstalling sees the application before any install and every
 * later test finds the translator in place.
 */
#include "ui/interface_texts.h"
#include "ui/interface_translator.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

class InterfaceTextsTest : public QObject {
    Q_OBJECT
private slots:
    void englishBeforeInstalling();
    void texts_data();
    void texts();
    void installingTwiceEqualsOnce();
    void lineEditMenuSpeaksUkrainian();
    void textViewMenuSpeaksUkrainian();
    void fileDialogSpeaksUkrainian();
};

// Must stay the first slot: it is the only one that sees no translator installed.
void InterfaceTextsTest::englishBeforeInstalling() {
    QCOMPARE(QCoreApplication::translate("Toolkit", "Clear"), u"Clear"_s);
    QVERIFY(!InstalledInterfaceTranslator());
    LocalizeInterfaceTexts();
    QVERIFY(InstalledInterfaceTranslator());
    QVERIFY(!InstalledInterfaceTranslator()->isEmpty());
}

void InterfaceTextsTest::texts_data() {
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("shown");
    // Takes plain C strings so that each row reads as context, source text and expected display.
    auto row = [](const char* name, const char* context, const char* source, QString shown) {
        QTest::newRow(name) << QByteArray(context) << QByteArray(source) << shown;
    };
    row("date editor clear", "Toolkit", "Clear", u"Очистити"_s);
    row("empty list", "Toolkit", "<No data to display>", u"Відсутні дані"_s);
    row("invalid date", "Toolkit", "Invalid Date", u"Невірне значення дати"_s);
    row("editor OK", "Toolkit", "OK", u"Так"_s);
    row("key field", "Toolkit", "Key Field not found", u"Не знайдено ключового поля"_s);
    row("record index", "Toolkit", "RecordIndex out of range",
        u"Індекс запису за межами діапазону"_s);
    row("dialog cancel", "QPlatformTheme", "Cancel", u"Відмінити"_s);
    row("gnome save", "QGnomeTheme", "&Save", u"&Зберегти"_s);
    // Outside the table: stays as the toolkit has it.
    row("value out of bounds", "Toolkit", "Value out of bounds", u"Value out of bounds"_s);
    row("conversion error", "Toolkit", "Could not convert to date", u"Could not convert to date"_s);
    row("editor close", "Toolkit", "&Close", u"&Close"_s);
    // The translation is keyed by context too: "Cancel" is translated under QPlatformTheme but not
    // under QColorDialog.
    row("unknown context", "QColorDialog", "Cancel", u"Cancel"_s);
}

void InterfaceTextsTest::texts() {
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);
    QFETCH(QString, shown);
    // Called in each data row, which also exercises repeated installs.
    LocalizeInterfaceTexts();
    QCOMPARE(QCoreApplication::translate(context.constData(), source.constData()), shown);
}

void InterfaceTextsTest::installingTwiceEqualsOnce() {
    LocalizeInterfaceTexts();
    const InterfaceTranslator* first = InstalledInterfaceTranslator();
    const int size = first->size();
    LocalizeInterfaceTexts();
    QCOMPARE(InstalledInterfaceTranslator(), first);
    QCOMPARE(first->size(), size);
    // A second install that added another translator object would show up as a second child here.
    QCOMPARE(QCoreApplication::instance()->findChildren<InterfaceTranslator*>().size(), 1);
}

void InterfaceTextsTest::lineEditMenuSpeaksUkrainian() {
    LocalizeInterfaceTexts();
    QLineEdit edit;
    // The caller owns the menu createStandardContextMenu() returns, so unique_ptr deletes it.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text().section(u'\t', 0, 0); // without the shortcut
    for (const QString& expected :
         {u"Вирізати"_s, u"Копіювати"_s, u"Вставити"_s, u"Видалити"_s, u"Виділити все"_s})
        QVERIFY2(texts.contains(expected), qPrintable(texts.join(u'|')));
}

void InterfaceTextsTest::textViewMenuSpeaksUkrainian() {
    LocalizeInterfaceTexts();
    QTextEdit edit;
    // The editor is given text before the menu is built.
    edit.setPlainText(u"текст"_s);
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text().section(u'\t', 0, 0); // without the shortcut
    QVERIFY2(texts.contains(u"Копіювати"_s), qPrintable(texts.join(u'|')));
    // The English entry must not appear beside the Ukrainian one.
    QVERIFY2(!texts.contains(u"&Copy"_s), qPrintable(texts.join(u'|')));
}

void InterfaceTextsTest::fileDialogSpeaksUkrainian() {
    LocalizeInterfaceTexts();
    QFileDialog dialog(nullptr, u"Збереження"_s, QDir::tempPath(), u"PDF (*.pdf)"_s);
    // Qt's own widget dialog is used instead of the platform one, so its labels come from Qt's
    // translatable texts and can be read back.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // In save mode the Accept button reads "Save", which is the text checked below.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QCOMPARE(dialog.labelText(QFileDialog::FileName), u"&Ім'я файлу:"_s);
    QCOMPARE(dialog.labelText(QFileDialog::FileType), u"Тип файлів:"_s);
    QCOMPARE(dialog.labelText(QFileDialog::LookIn), u"Папка:"_s);
    QCOMPARE(dialog.labelText(QFileDialog::Accept), u"&Зберегти"_s);
}

QTEST_MAIN(InterfaceTextsTest)
#include "interface_texts_test.moc"
