/*
 * Sends synthetic key events straight to a widget. TypeKeys presses and releases one key per
 * character, using Backspace for '\b'. TypeAsAPerson also wraps each capital in its own Shift
 * press and release, and turns a name in braces into a key without text, taken from a fixed table.
 * sendEvent delivers each event synchronously to the given widget, bypassing focus.
 */
#include "typing.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

void send(QWidget* widget, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
          const QString& text) {
    // The event lives on the stack; sendEvent does not take ownership of it.
    QKeyEvent event(type, key, modifiers, text);
    QApplication::sendEvent(widget, &event);
}

void click(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    send(widget, QEvent::KeyPress, key, modifiers, text);
    send(widget, QEvent::KeyRelease, key, modifiers, text);
}

// A key's code is its upper-case character (QTest types only ASCII).
int keyOf(QChar c) {
    // Example: 'a' and 'A' both give 65, which is Qt::Key_A.
    return c.toUpper().unicode();
}

int namedKey(const QString& name) {
    // Group maps to 0, so its events carry no key code at all.
    static const QHash<QString, int> keys = {{u"Shift"_s, Qt::Key_Shift},
                                             {u"Ctrl"_s, Qt::Key_Control},
                                             {u"Alt"_s, Qt::Key_Alt},
                                             {u"AltGr"_s, Qt::Key_AltGr},
                                             {u"Meta"_s, Qt::Key_Meta},
                                             {u"Super"_s, Qt::Key_Super_L},
                                             {u"CapsLock"_s, Qt::Key_CapsLock},
                                             {u"Group"_s, 0},
                                             {u"DeadAcute"_s, Qt::Key_Dead_Acute},
                                             {u"F5"_s, Qt::Key_F5},
                                             {u"Home"_s, Qt::Key_Home}};
    const auto found = keys.constFind(name);
    // An unknown name aborts the whole test program, not just the current test.
    if (found == keys.cend())
        qFatal("TypeAsAPerson: no key named %s", qPrintable(name));
    return *found;
}

} // namespace

void TypeKeys(QWidget* widget, const QString& keys) {
    for (const QChar c : keys) {
        if (c == u'\b') {
            // QTest sends both the press and the release of Backspace.
            QTest::keyClick(widget, Qt::Key_Backspace);
            continue;
        }
        click(widget, keyOf(c), Qt::NoModifier, QString(c));
    }
}

void TypeAsAPerson(QWidget* widget, const QString& keys) {
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QChar c = keys[i];
        if (c == u'{') {
            const qsizetype end = keys.indexOf(u'}', i);
            // Example: for "{F5}x" at i 0, end is 3 and the name is mid(1, 2), "F5"; i becomes 3,
            // so the loop goes on at 'x'.
            click(widget, namedKey(keys.mid(i + 1, end - i - 1)), Qt::NoModifier, QString());
            i = end;
        } else if (c.isUpper()) {
            // The Shift press carries no modifier and its release carries ShiftModifier, as a
            // keyboard reports them.
            send(widget, QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier, QString());
            click(widget, keyOf(c), Qt::ShiftModifier, QString(c));
            send(widget, QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier, QString());
        } else {
            // Lower-case letters, digits and punctuation are sent without any modifier.
            click(widget, keyOf(c), Qt::NoModifier, QString(c));
        }
    }
}
