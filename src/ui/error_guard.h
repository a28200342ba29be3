#pragma once

#include <QString>
#include <type_traits>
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

// A callable that runs the handler through RunGuarded; for connecting handlers to signals. The
// handler gets the signal's arguments when it takes them, and none otherwise (a handler without
// parameters on clicked(bool), or on a signal whose last argument is Qt's private tag).
template <typename Handler> auto guarded(Handler handler) {
    return [handler = std::move(handler)](auto&&... args) mutable {
        RunGuarded([&] {
            if constexpr (std::is_invocable_v<Handler&, decltype(args)...>)
                handler(std::forward<decltype(args)>(args)...);
            else
                handler();
        });
    };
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
