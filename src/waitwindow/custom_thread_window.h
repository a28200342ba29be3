#pragma once

#include "thread_window.h"

class TCWindowThread;

// The thread window that a TCWindowThread component shows: placed by the component's Position
// and BoundsRect. The owner outlives the window (the component frees it).
class TCustomThreadWindow : public TThreadWindow {
public:
    // Throws EThreadWindow when AOwner is missing. The thread is running and ready on return.
    static std::unique_ptr<TCustomThreadWindow> Show(TCWindowThread* AOwner,
                                                     const QString& AMessage);
    ~TCustomThreadWindow() override;

    TCWindowThread* Owner() const { return fOwner; }

protected:
    TCustomThreadWindow(TCWindowThread* AOwner, const QString& AMessage);
    // Runs in the window thread while the interface thread waits in a property call (or before
    // the window exists); reads and writes the owner's placement under its lock.
    void CalcDefaultRect(TRect& rect) override;

private:
    TCWindowThread* fOwner;
};
