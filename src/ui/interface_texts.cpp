/*
 * Builds one translator from four fixed tables of (context, English text, Ukrainian text) rows and
 * installs it into the application. LocalizeInterfaceTexts fills it table by table before
 * installing it. A guarded module pointer keeps a second call from installing another and lets
 * InstalledInterfaceTranslator hand out the same instance. The translator is a child of the
 * application object, so it lives as long as that object does. A row takes effect only when its
 * context and source exactly match what the caller passes to translate, mnemonic ampersands
 * included.
 */
#include "interface_texts.h"

#include "interface_translator.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

using Row = InterfaceTranslator::Row;

// Our toolkit's built-in texts: the editors, the empty list text and the data-controller
// errors it raises. Grid menus, filtering, the navigator, the print dialog, pivot grid,
// scheduler and colour editor do not exist in this program.
const Row toolkitRows[] = {
    {"Toolkit", "Now", u"Зараз"},
    {"Toolkit", "OK", u"Так"},
    {"Toolkit", "Today", u"Сьогодні"},
    {"Toolkit", "Invalid Date", u"Невірне значення дати"},
    {"Toolkit", "Error", u"Помилка"},
    {"Toolkit", "Cu&t", u"Вирізати"},
    {"Toolkit", "&Copy", u"Копіювати"},
    {"Toolkit", "&Paste", u"Вставити"},
    {"Toolkit", "&Delete", u"Видалити"},
    {"Toolkit", "&Load...", u"Завантажити..."},
    {"Toolkit", "Save &As...", u"Зберегти як..."},
    {"Toolkit", "Clear", u"Очистити"},
    {"Toolkit", "Cancel", u"Відмінити"},
    {"Toolkit", "<Filter is Empty>", u"<Фільтр не задано>"},
    {"Toolkit", "Drag a column header here to group by that column",
     u"Перетягніть сюди необхідну(і) колонку(и) для групування"},
    {"Toolkit", "Customize...", u"Налаштування..."},
    {"Toolkit", "<No data to display>", u"Відсутні дані"},
    {"Toolkit", "Click here to define a filter", u"натисніть тут для активації фільтру"},
    {"Toolkit", "DataController not in GridMode", u"Контролер даних не в табличному режимі"},
    {"Toolkit", "Key Field not found", u"Не знайдено ключового поля"},
    {"Toolkit", "Stream read error", u"Помилка читання потоку"},
    {"Toolkit", "Stream write error", u"Помилка запису потоку"},
    {"Toolkit", "Item already exists", u"Елемент уже існує"},
    {"Toolkit", "RecordIndex out of range", u"Індекс запису за межами діапазону"},
    {"Toolkit", "ItemIndex out of range", u"Індекс елемента за межами діапазону"},
    {"Toolkit", "This operation is not supported in provider mode",
     u"Ця операція не підтримується в режимі постачальника даних"},
    {"Toolkit", "Invalid stream format", u"Невірний формат потоку"},
    {"Toolkit", "RowIndex out of range", u"Індекс рядка за межами діапазону"},
    {"Toolkit", "DetailFilterController not found", u"Не знайдено контролера фільтра деталей"},
};

// Context menus of single-line and multi-line editors.
const Row editorMenuRows[] = {
    {"QLineEdit", "&Undo", u"Скасувати"},
    {"QLineEdit", "&Redo", u"Повторити"},
    {"QLineEdit", "Cu&t", u"Вирізати"},
    {"QLineEdit", "&Copy", u"Копіювати"},
    {"QLineEdit", "&Paste", u"Вставити"},
    {"QLineEdit", "Delete", u"Видалити"},
    {"QLineEdit", "Select All", u"Виділити все"},
    {"QWidgetTextControl", "&Undo", u"Скасувати"},
    {"QWidgetTextControl", "&Redo", u"Повторити"},
    {"QWidgetTextControl", "Cu&t", u"Вирізати"},
    {"QWidgetTextControl", "&Copy", u"Копіювати"},
    {"QWidgetTextControl", "&Paste", u"Вставити"},
    {"QWidgetTextControl", "Delete", u"Видалити"},
    {"QWidgetTextControl", "Select All", u"Виділити все"},
    {"QWidgetTextControl", "Copy &Link Location", u"Копіювати адресу посилання"},
};

// Dialog buttons, under both the generic and the GNOME platform theme.
const Row buttonRows[] = {
    {"QPlatformTheme", "OK", u"ОК"},
    {"QPlatformTheme", "Save", u"Зберегти"},
    {"QPlatformTheme", "Save All", u"Зберегти все"},
    {"QPlatformTheme", "Open", u"Відкрити"},
    {"QPlatformTheme", "&Yes", u"&Так"},
    {"QPlatformTheme", "Yes to &All", u"Так для &всіх"},
    {"QPlatformTheme", "&No", u"&Ні"},
    {"QPlatformTheme", "N&o to All", u"Н&і для всіх"},
    {"QPlatformTheme", "Abort", u"Перервати"},
    {"QPlatformTheme", "Retry", u"Повторити"},
    {"QPlatformTheme", "Ignore", u"Пропустити"},
    {"QPlatformTheme", "Close", u"Закрити"},
    {"QPlatformTheme", "Cancel", u"Відмінити"},
    {"QPlatformTheme", "Discard", u"Відкинути"},
    {"QPlatformTheme", "Help", u"Довідка"},
    {"QPlatformTheme", "Apply", u"Застосувати"},
    {"QPlatformTheme", "Reset", u"Скинути"},
    {"QPlatformTheme", "Restore Defaults", u"Відновити типові"},
    {"QPlatformTheme", "Don't Save", u"Не зберігати"},
    {"QGnomeTheme", "&OK", u"&ОК"},
    {"QGnomeTheme", "&Save", u"&Зберегти"},
    {"QGnomeTheme", "&Cancel", u"&Відмінити"},
    {"QGnomeTheme", "&Close", u"&Закрити"},
    {"QGnomeTheme", "Close without Saving", u"Закрити без збереження"},
};

// The PDF save dialog speaks the user's language like the system's own would.
const Row fileDialogRows[] = {
    {"QFileDialog", "Look in:", u"Папка:"},
    {"QFileDialog", "Back", u"Назад"},
    {"QFileDialog", "Go back", u"Повернутися назад"},
    {"QFileDialog", "Forward", u"Вперед"},
    {"QFileDialog", "Go forward", u"Перейти вперед"},
    {"QFileDialog", "Parent Directory", u"Батьківська папка"},
    {"QFileDialog", "Go to the parent directory", u"Перейти до батьківської папки"},
    {"QFileDialog", "Create New Folder", u"Створити нову папку"},
    {"QFileDialog", "Create a New Folder", u"Створити нову папку"},
    {"QFileDialog", "List View", u"Список"},
    {"QFileDialog", "Change to list view mode", u"Показати списком"},
    {"QFileDialog", "Detail View", u"Таблиця"},
    {"QFileDialog", "Change to detail view mode", u"Показати з подробицями"},
    {"QFileDialog", "Sidebar", u"Бічна панель"},
    {"QFileDialog", "List of places and bookmarks", u"Місця та закладки"},
    {"QFileDialog", "Files", u"Файли"},
    {"QFileDialog", "File &name:", u"&Ім'я файлу:"},
    {"QFileDialog", "Files of type:", u"Тип файлів:"},
    {"QFileDialog", "Directory:", u"Папка:"},
    {"QFileDialog", "Save As", u"Зберегти як"},
    {"QFileDialog", "Open", u"Відкрити"},
    {"QFileDialog", "Find Directory", u"Вибір папки"},
    {"QFileDialog", "&Open", u"&Відкрити"},
    {"QFileDialog", "&Save", u"&Зберегти"},
    {"QFileDialog", "&Choose", u"&Вибрати"},
    {"QFileDialog", "&Rename", u"&Перейменувати"},
    {"QFileDialog", "&Delete", u"&Видалити"},
    {"QFileDialog", "Show &hidden files", u"Показувати при&ховані файли"},
    {"QFileDialog", "&New Folder", u"&Нова папка"},
    {"QFileDialog", "New Folder", u"Нова папка"},
    {"QFileDialog", "Recent Places", u"Недавні місця"},
    {"QFileDialog", "All Files (*)", u"Усі файли (*)"},
    {"QFileDialog", "All files (*)", u"Усі файли (*)"},
    {"QFileDialog", "Directories", u"Папки"},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?",
     u"%1 вже існує.\nЗамінити його?"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", u"Видалити «%1»?"},
    {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
     u"«%1» захищено від запису.\nВсе одно видалити?"},
    {"QFileDialog", "Could not delete directory.", u"Не вдалося видалити папку."},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     u"%1\nПапку не знайдено.\nПеревірте, чи правильно вказано її назву."},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     u"%1\nФайл не знайдено.\nПеревірте, чи правильно вказано його назву."},
    {"QFileSystemModel", "Name", u"Ім'я"},
    {"QFileSystemModel", "Size", u"Розмір"},
    {"QFileSystemModel", "Type", u"Тип"},
    {"QFileSystemModel", "Date Modified", u"Змінено"},
    {"QFileSystemModel", "Computer", u"Комп'ютер"},
    {"QFileSystemModel", "My Computer", u"Мій комп'ютер"},
    {"QAbstractFileIconProvider", "Drive", u"Диск"},
    {"QAbstractFileIconProvider", "Folder", u"Папка"},
    {"QAbstractFileIconProvider", "File", u"Файл"},
    {"QAbstractFileIconProvider", "%1 File", u"Файл %1"},
};

// Guarded pointer that turns null by itself when the translator is deleted, so neither the install
// check nor InstalledInterfaceTranslator can see a dangling object.
QPointer<InterfaceTranslator> installed;

// N is deduced from the array, so each table is walked in full with no separate count to keep in
// step; another table needs only one more call below.
template <size_t N> void addRows(InterfaceTranslator& translator, const Row (&rows)[N]) {
    // Each row becomes one hash entry keyed by its context and source, compared byte for byte. So
    // the file dialog needs both 'All Files (*)' and 'All files (*)', while 'Cu&t' in the toolkit
    // and editor tables does not collide because the contexts differ. A row that repeats an
    // earlier context and source replaces that row's text. fromUtf16 reads each char16_t literal
    // up to its terminating zero.
    for (const Row& row : rows)
        translator.add(row.context, row.source, QString::fromUtf16(row.text));
}

} // namespace

void LocalizeInterfaceTexts() {
    // The pointer itself is the guard, not a flag: once the translator has been deleted along with
    // the application object, a later call builds and installs a new one.
    if (installed)
        return;
    // Parented to the application object, which deletes it; with no application object it has no
    // parent.
    auto* translator = new InterfaceTranslator(QCoreApplication::instance());
    // All rows go in before installation, because once the translator is installed any
    // QCoreApplication::translate call may reach it, and installTranslator tells the application's
    // widgets that the language changed so they fetch their texts again.
    addRows(*translator, toolkitRows);
    addRows(*translator, editorMenuRows);
    addRows(*translator, buttonRows);
    addRows(*translator, fileDialogRows);
    // Qt asks the most recently installed translator first, so this table takes precedence over
    // translators installed before it. An empty answer passes the text on to them, and in the end
    // the English source is used.
    QCoreApplication::installTranslator(translator);
    // Recorded only after installation, so a non-null pointer means the table is already active.
    installed = translator;
}

const InterfaceTranslator* InstalledInterfaceTranslator() {
    // Null before the first call and again after deletion. The const pointer lets callers query
    // size() or translate but not add rows.
    return installed.data();
}
