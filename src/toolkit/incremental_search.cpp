#include "incremental_search.h"

#include <QKeyEvent>

namespace {

// A key that types nothing and moves nothing on its own: a modifier or a lock pressed alone
// (Shift before a capital letter, AltGr before a symbol), the keyboard-layout switch, a dead
// key before the letter it accents. A person presses these in the middle of a word, so they
// neither end nor change the search. The layout switch has no key code of Qt's own (0).
bool isKeyboardStateKey(const QKeyEvent& event) {
    if (!event.text().isEmpty())
        return false;
    switch (event.key()) {
    case 0:
    case Qt::Key_unknown:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
    case Qt::Key_Multi_key:
        return true;
    default:
        return event.key() >= Qt::Key_Dead_Grave && event.key() <= Qt::Key_Dead_Longsolidusoverlay;
    }
}

bool isSearchText(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event.text();
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (!c.isPrint())
            return false;
    return true;
}

} // namespace

int IncrementalSearch::findFrom(const Items& items, int from, const QString& text) {
    if (items.count <= 0)
        return -1;
    const int start = from < 0 || from >= items.count ? 0 : from;
    for (int step = 0; step < items.count; ++step) {
        const int item = (start + step) % items.count;
        if (items.text(item).startsWith(text, Qt::CaseInsensitive))
            return item;
    }
    return -1;
}

void IncrementalSearch::focusMoved() {
    if (!fFocusing)
        fText.clear();
}

bool IncrementalSearch::handleKey(const QKeyEvent& event, const Items& items, int focusedItem,
                                  const std::function<void(int item)>& focus) {
    if (event.key() == Qt::Key_Backspace && event.modifiers() == Qt::NoModifier) {
        if (fText.isEmpty())
            return false;
        fText.chop(1); // the focused item starts with the shorter text as well
        return true;
    }
    if (event.key() == Qt::Key_Escape) {
        if (fText.isEmpty())
            return false;
        fText.clear();
        return true;
    }
    if (isKeyboardStateKey(event))
        return false;
    if (!isSearchText(event)) {
        fText.clear();
        return false;
    }
    const QString wanted = fText + event.text();
    const int found = findFrom(items, focusedItem, wanted);
    if (found < 0)
        return true;
    fText = wanted;
    fFocusing = true;
    focus(found);
    fFocusing = false;
    return true;
}
