#pragma once

#include "ui/frm_doalog.h"

#include <QList>
#include <QString>
#include <QStringList>

// Answers every message dialog while it lives, instead of showing it, and keeps what was
// asked. The dialog shows again when the guard ends, also after a failed check.
class ScopedDialogResponder {
public:
    struct Message {
        QString text;
        int type;
    };

    explicit ScopedDialogResponder(int answer = TfrmDoalog::mrOk)
        : ScopedDialogResponder([answer](const QString&, int) { return answer; }) {}
    // Answers through the function (which may also look at the program's state).
    explicit ScopedDialogResponder(TfrmDoalog::Responder responder)
        : fGuard([this, responder = std::move(responder)](const QString& text, int type) {
              fMessages.append({text, type});
              return responder(text, type);
          }) {}

    const QList<Message>& messages() const { return fMessages; }
    QStringList texts() const {
        QStringList texts;
        for (const Message& message : fMessages)
            texts << message.text;
        return texts;
    }

private:
    QList<Message> fMessages;
    TfrmDoalog::TestResponder fGuard;
};
