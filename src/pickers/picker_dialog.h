#pragma once

#include "platform/scoped_override.h"
#include "ui/error_guard.h"

#include <QDialog>
#include <exception>
#include <functional>

class QPushButton;

// What the two catalogue pickers share: a borderless modal window of a fixed client size,
// centred on the program's main window (the active window), with the buttons "Обрати" (result
// OK) and "Відмовитися" (result Cancel). The window closes only through these buttons: the
// system's close command (Alt+F4) and Escape are refused (FormCloseQuery answers CanCloseForm).
// Enter in a list chooses as "Обрати" does, where the list's focused row can be chosen; it
// never presses "Відмовитися".
class PickerDialog : public QDialog {
    Q_OBJECT
public:
    QPushButton* btnOk;
    QPushButton* btnCancel;
    // False when the window is made; set by either button; the window may close only while it
    // is true.
    bool CanCloseForm = false;

    void btnOkClick();
    void btnCancelClick();

    // Shows the window modally; true when it closed with "Обрати".
    bool showModal();

    // Tests and benchmarks: a function run from the window's own event loop once it is shown,
    // in place of the user (it presses a button to end the call).
    using ShownHook = std::function<void(PickerDialog& picker)>;
    class ScopedShownHook : public ScopedOverride<ShownHook> {
    public:
        explicit ScopedShownHook(ShownHook hook);
    };

protected:
    // Runs a handler of the window's controls. Once the window is shown an error is reported
    // through the error guard and the window stays open; while the picker is being prepared
    // the first error is kept for rethrowHandlerError, so that it reaches the picker's caller.
    template <typename Handler> void runHandler(Handler&& handler) noexcept;
    // Raises the error a handler kept while the picker was being prepared, if any.
    void rethrowHandlerError();

    PickerDialog(const QString& name, const QString& title, QSize clientSize);

    // FormCloseQuery.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Every way of ending the modal loop goes through here; refused until CanCloseForm.
    void done(int result) override;

    // The row of the two buttons, right-aligned, for the window's layout.
    QWidget* buttonRow();

    // Enter reached the window from the control that has the focus (a list, which leaves
    // Enter to its window). Does nothing by default.
    virtual void enterPressed(QWidget* focused);

private:
    // Centred on the window it belongs to, on the screen when it belongs to none; kept on the
    // screen.
    void placeOnOwner();

    QWidget* fButtonRow;
    bool fPreparing = true; // until showModal
    std::exception_ptr fHandlerError;
};

template <typename Handler> void PickerDialog::runHandler(Handler&& handler) noexcept {
    if (!fPreparing) {
        RunGuarded(std::forward<Handler>(handler));
        return;
    }
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        if (!fHandlerError)
            fHandlerError = std::current_exception();
    }
}
