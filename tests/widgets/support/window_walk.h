#pragma once

#include <QList>
#include <QString>
#include <functional>

class QWidget;
class TfrmMain;

// Every window of the program, each shown as the applicant meets it and handed to a visit:
// the main window at each step (and in the states that show more of a page), both pickers,
// the message dialog, the preview, the save dialog, the About box and the game. The visit
// looks at the window and may check it; the walk closes it afterwards. Needs the catalogue
// module (CatalogueModule) and no message responder of the test's own.
namespace WindowWalk {

using Visit = std::function<void(QWidget& window, const QString& title)>;

// A page state beyond what a step shows when it is entered.
enum class PageState { Entered, SchoolLeaver, AllAnswersYes, LanguageSubjectTicked };

struct Stop {
    QString title;
    int step;
    PageState state;
};

// The main window's stops: each step as it is entered, then the states that show more.
QList<Stop> mainWindowStops();

// Pages the main window forward to the step (fails the test when there is none).
void goToStep(TfrmMain& window, int step);
// Brings the current page into the state (fails the test when the page does not show what
// the state shows).
void setPageState(TfrmMain& window, PageState state);

// A shown main window at the stop; any message is answered "Ні" without being shown.
void visitMainWindow(const Stop& stop, const Visit& visit);
// The territory picker (school false) or the institution picker.
void visitPicker(bool school, const Visit& visit);
// The message dialog of the type (TfrmDoalog's mt…) with the text.
void visitMessageDialog(const QString& text, int type, const Visit& visit);
void visitPreview(const Visit& visit);
void visitSaveDialog(const Visit& visit);
void visitAboutBox(const Visit& visit);
void visitGame(const Visit& visit);

// The windows other than the main one, each with its title and the way to visit it: the
// pickers, the message dialog once of each type, the preview, the save dialog, the About box
// and the game.
struct Window {
    QString title;
    std::function<void(const Visit& visit)> visitWith;
};
QList<Window> otherWindows();

} // namespace WindowWalk
