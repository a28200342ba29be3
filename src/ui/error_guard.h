#pragma once

#include <QString>
#include <concepts>
#include <utility>

// The boundary between Qt and a handler: no exception may leave a slot, an event handler or a
// lambda connected to a signal (that would end the program). A handler that can fail runs
// through RunGuarded, or is connected as guarded(handler):
//
//     connect(btnSelect, &QPushButton::clicked, this, guarded([this] { btnSelectClick(); }));
//
// An exception that reaches the guard is shown to the user with ErrorDlg. The program's own
// errors (DataError, ReportError, EThreadWindow: std::runtime_error with a UTF-8 what()) show
// their message; any other exception, or one without a text, shows UnknownErrorText() (the
// standard library's texts are English and mean nothing to the user). Nothing is rethrown. Controls
// the handler disabled are its own business: it re-enables them with a scope guard of its own,
// which has run by the time the guard reports.

// The message shown for an exception that has no text of its own.
QString UnknownErrorText();

// Runs the handler and reports any exception through the message dialog. True when the
// handler finished without an exception. Never throws.
template <typename Handler> bool RunGuarded(Handler&& handler) noexcept;

// A callable that runs the handler through RunGuarded with whatever arguments it is given; for
// connecting handlers to signals. It accepts only arguments the handler takes, so that a signal's
// trailing arguments the handler does not want (such as a timer's private tag) are left off.
template <typename Handler> class Guarded {
public:
    explicit Guarded(Handler handler) : fHandler(std::move(handler)) {}

    template <typename... Args>
    requires std::invocable<Handler&, Args...>
    void operator()(Args&&... args) {
        RunGuarded([&] { fHandler(std::forward<Args>(args)...); });
    }

private:
    Handler fHandler;
};

template <typename Handler> Guarded<Handler> guarded(Handler handler) {
    return Guarded<Handler>(std::move(handler));
}

// ---- implementation ------------------------------------------------------------------------

namespace error_guard_detail {
// Reports the exception being handled (called from inside a catch block). Never throws.
void reportCurrentException() noexcept;
} // namespace error_guard_detail

template <typename Handler> bool RunGuarded(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (...) {
        error_guard_detail::reportCurrentException();
        return false;
    }
}
