#pragma once

#include <QString>
#include <functional>

class QKeyEvent;

// Incremental search by typing, as the tree list and the grid do it: each typed character
// extends the search text, Backspace shortens it, Escape forgets it. An item matches when its
// displayed text starts with the search text, ignoring letter case. The search runs forward
// from the focused item, the focused item included, and wraps round; a character that would
// make the text match nothing is refused and the text stays as it was. Any other key ends the
// search, except the keys a person presses between the letters of a word without typing
// anything: a modifier or a lock alone, the keyboard-layout switch, a dead key.
//
// The view owns one of these, hands it its key presses and tells it when its focus moved, so
// that a move by any other means forgets the text.
class IncrementalSearch {
public:
    // The items in display order: how many there are, and the text of one of them.
    struct Items {
        int count = 0;
        std::function<QString(int item)> text;
    };

    const QString& text() const { return fText; }

    // Handles a key press given the focused item (-1 when none), calling focus(item) for an
    // item found. False when the key is not the search's: the view then handles it as usual.
    bool handleKey(const QKeyEvent& event, const Items& items, int focusedItem,
                   const std::function<void(int item)>& focus);

    // The view's focus moved: forgets the text unless the search itself moved it.
    void focusMoved();

    // The first item at or after `from` (wrapping round) whose text starts with `text`,
    // ignoring case; -1 when none does.
    static int findFrom(const Items& items, int from, const QString& text);

private:
    QString fText;
    bool fFocusing = false;
};
