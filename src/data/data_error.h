#pragma once

#include <QString>
#include <stdexcept>

// An internal error of the data layer (a field that does not exist, a write outside edit
// mode, a catalogue that cannot be loaded). The text is meant for the message dialog.
class DataError : public std::runtime_error {
public:
    explicit DataError(const QString& message)
        : std::runtime_error(message.toStdString()), fMessage(message) {}
    const QString& message() const { return fMessage; }

private:
    QString fMessage;
};
