#include "wait_scope.h"

#include "tdm.h"

WaitScope::WaitScope(const QString& text) {
    // The reset is armed by the member before this runs: a notice that fails half-way through
    // showing is put back as well.
    if (DM)
        DM->InitWtWaitNotEnabled(text);
}

void WaitScope::reset() {
    if (DM)
        DM->ResetWtWait();
}
