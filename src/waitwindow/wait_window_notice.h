#pragma once

#include "cwindow_thread.h"
#include "data/wait_notice.h"

// The data module's wait notice: the wait-window component wtWait with the program's settings
// (a 285 × 58 window in light blue, shown 10 ms after it is asked for, fading in).
// Destroy it before the QApplication: that ends the window's thread.
class WaitWindowNotice : public WaitNotice {
public:
    WaitWindowNotice();

    // Canceled, Enabled off, the text, an empty progress bar, then shown.
    void initNotEnabled(const QString& text) override;
    // Hidden, then Enabled and Canceled off, no progress bar, 100 s and the plain text back.
    void reset() override;

    TCWindowThread wtWait;
};
