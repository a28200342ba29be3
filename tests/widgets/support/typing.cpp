#include "typing.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

void TypeKeys(QWidget* widget, const QString& keys) {
    for (const QChar c : keys) {
        if (c == u'\b') {
            QTest::keyClick(widget, Qt::Key_Backspace);
            continue;
        }
        // QTest types only ASCII; a key's code is its upper-case character.
        const int key = c.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}
