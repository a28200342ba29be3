#pragma once

#include <QFileDevice>
#include <QString>

// The reason of a failed system call (an errno value) in Ukrainian words for the user: a
// phrase of its own for every failure that writing a file or taking a lock can meet, and
// "помилка системи N" for any other number. The system's own (English) texts are never shown.
class SystemError {
public:
    static QString text(int errnoValue);
    // The reason of a failed file operation that left no errno behind, from the file's own
    // error kind.
    static QString fileText(QFileDevice::FileError error);
};
