#pragma once

#include "ui/frm_doalog.h"

#include <QList>
#include <QString>

// Answers every message dialog while it lives, instead of showing it, and keeps what was
// asked. The dialog shows again when the guard ends, also after a failed check.
class ScopedDialogResponder {
public:
    struct Message {
        QString text;
        int type;
    };

    explicit ScopedDialogResponder(int answer = TfrmDoalog::mrOk);
    // Answers through the function (which may also look at the program's state).
    explicit ScopedDialogResponder(TfrmDoalog::Responder responder);
    ~ScopedDialogResponder();
    ScopedDialogResponder(const ScopedDialogResponder&) = delete;
    ScopedDialogResponder& operator=(const ScopedDialogResponder&) = delete;

    const QList<Message>& messages() const { return fMessages; }

private:
    QList<Message> fMessages;
};
