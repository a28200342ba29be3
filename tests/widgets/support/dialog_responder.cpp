/*
 * Installs a test responder in the message dialog that logs each text and type and returns the
 * chosen answer, and removes it on destruction.
 */
#include "dialog_responder.h"

ScopedDialogResponder::ScopedDialogResponder(int answer)
    : ScopedDialogResponder([answer](const QString&, int) { return answer; }) {
}

ScopedDialogResponder::ScopedDialogResponder(TfrmDoalog::Responder responder) {
    // The lambda captures this, so the guard must outlive every dialog raised while it is
    // installed.
    TfrmDoalog::setTestResponder([this, responder](const QString& text, int type) {
        fMessages.append({text, type});
        return responder(text, type);
    });
}

ScopedDialogResponder::~ScopedDialogResponder() {
    TfrmDoalog::setTestResponder({});
}
