/*
 * Turns the list of the program's mapped windows into a ProgramScene. of() takes the frontmost
 * ordinary window, names it with nameOf(), and records the frontmost override-redirect window as
 * the pop-up. The main window's name carries its step, which currentStep() reads from screen
 * pixels of its step list.
 */
#include "program_scene.h"

#include "x11_screen_grab.h"

#include <QImage>
#include <QMap>

using namespace Qt::StringLiterals;

namespace {

const QString MainTitle = u"ОРМІС 2012 - Реєстрація"_s;
// The step list's rows from the top, 40 pixels each from y = 2.
constexpr int Steps[] = {100, 110, 120, 200, 210, 230, 300, 310, 900};
constexpr int AboutWidth = 337;

} // namespace

int ProgramScene::currentStep(const QRect& mainWindow) {
    const int rows = int(std::size(Steps));
    // A pixel near each row's top right corner, where no text or picture is drawn.
    const QImage column =
        X11ScreenGrab::grab(QRect(mainWindow.x() + 200, mainWindow.y() + 2, 1, rows * 40));
    if (column.isNull())
        return 0;
    QMap<QRgb, int> counts;
    // Each sample is 3 pixels into its row: row 2 is read at y 83 of the column, which is y 85 of
    // the window.
    for (int row = 0; row < rows; ++row)
        ++counts[column.pixel(0, row * 40 + 3)];
    // Exactly two colours must appear, and the row whose colour is seen once is current. Eight
    // grey rows and one other at row 4 give step 210. Two odd rows, or a 7–2 split, give 0.
    if (counts.size() != 2)
        return 0;
    for (int row = 0; row < rows; ++row)
        if (counts.value(column.pixel(0, row * 40 + 3)) == 1)
            return Steps[row];
    return 0;
}

QString ProgramScene::nameOf(const X11ProgramWindows::Window& window, bool mainShown) {
    static const QMap<QString, QString> titled = {
        {u"Визначення розташування"_s, u"address picker"_s},
        {u"Визначення навчального закладу"_s, u"school picker"_s},
        {u"Попередній перегляд"_s, u"preview"_s},
        {u"Демотиватор"_s, u"game"_s},
        {u"Експорт у PDF"_s, u"export"_s},
    };
    if (window.title == MainTitle) {
        const int step = currentStep(window.geometry);
        return step ? u"step %1"_s.arg(step) : u"step ?"_s;
    }
    if (titled.contains(window.title))
        return titled.value(window.title);
    if (!window.title.isEmpty())
        return u"dialog \"%1\""_s.arg(window.title);
    if (window.geometry.width() == AboutWidth && mainShown)
        return u"About box"_s;
    return mainShown ? u"message"_s : u"start"_s;
}

ProgramScene ProgramScene::of(const QList<X11ProgramWindows::Window>& windows) {
    ProgramScene scene;
    const bool mainShown = std::any_of(windows.begin(), windows.end(), [](const auto& window) {
        return window.title == MainTitle;
    });
    // Walks from the front. Pop-ups 1 pixel or less in width or height are skipped, and if every
    // window is override-redirect the scene stays empty.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (it->overrideRedirect) {
            if (scene.popUp.isNull() && it->geometry.width() > 1 && it->geometry.height() > 1)
                scene.popUp = it->geometry;
            continue;
        }
        scene.name = nameOf(*it, mainShown);
        scene.window = it->geometry;
        scene.id = it->id;
        scene.modal = it->modal;
        return scene;
    }
    return scene;
}
