/*
 * Processes the queued events once and leaves user input queued for later.
 */
#include "pending_messages.h"

#include <QCoreApplication>

void LetPendingMessagesRun() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
