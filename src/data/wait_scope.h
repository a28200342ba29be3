#pragma once

#include "scope_exit.h"

#include <QString>

// Shows the data module's wait notice (DM.InitWtWaitNotEnabled) with the text for as long as
// it lives and hides it again (DM.ResetWtWait) on every way out. ResetWtWait can fail (the
// wait window's settings not copied back in time): that error reaches the caller when the
// scope ends normally, and is dropped while another error propagates.
class WaitScope {
public:
    explicit WaitScope(const QString& text);
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

private:
    static void reset();
    ScopeExit<void (*)()> fReset{&WaitScope::reset};
};
