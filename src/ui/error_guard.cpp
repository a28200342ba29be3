#include "error_guard.h"

#include "frm_doalog.h"

#include <stdexcept>

QString UnknownErrorText() {
    return QStringLiteral("Виникла непередбачена помилка. Операцію не виконано.");
}

namespace error_guard_detail {

namespace {

QString currentExceptionText() {
    try {
        throw;
    } catch (const std::runtime_error& error) {
        const QString text = QString::fromUtf8(error.what()).trimmed();
        return text.isEmpty() ? UnknownErrorText() : text;
    } catch (...) {
        return UnknownErrorText();
    }
}

} // namespace

void reportCurrentException() noexcept {
    try {
        ErrorDlg(currentExceptionText());
    } catch (...) {
        // The dialog itself failed (no memory, no display): nothing is left that could tell
        // the user, and the handler's caller must not see it either.
    }
}

} // namespace error_guard_detail
