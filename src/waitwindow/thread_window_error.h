#pragma once

#include <QString>
#include <stdexcept>

// An error of the wait window and its thread. The text is the system's own message.
class EThreadWindow : public std::runtime_error {
public:
    explicit EThreadWindow(const QString& message)
        : std::runtime_error(message.toStdString()), fMessage(message) {}
    const QString& message() const { return fMessage; }

    // "Неверное значение параметра %s (%s)"
    static EThreadWindow invalidParameter(const QString& name, const QString& value) {
        return EThreadWindow(
            QStringLiteral("Неверное значение параметра %1 (%2)").arg(name, value));
    }
    // "Время ожидания истекло"
    static EThreadWindow timeout() {
        return EThreadWindow(QStringLiteral("Время ожидания истекло"));
    }

private:
    QString fMessage;
};

// Stops what a handler is doing without reporting anything: swallowed by the message
// processing and never reported when it ends the thread.
class EAbort : public std::exception {
public:
    const char* what() const noexcept override { return "EAbort"; }
};
