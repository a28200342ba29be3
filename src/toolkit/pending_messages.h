#pragma once

// Lets the window messages that are waiting run (painting, timers, posted events) but not the
// user's input, so that a click or a key cannot start another handler half-way through the
// one that calls this.
void LetPendingMessagesRun();
