/*
 * Keeps the one live listener in a process-wide atomic pointer, which the constructor sets and the
 * destructor clears, both under gListenerMutex. record() holds that mutex for its whole run, so
 * the listener cannot be destroyed while a count is added. Inside it, record() takes the
 * listener's own fMutex to bump one count and the change counter, releases it, and only then wakes
 * the waiters. waitFor() and waitForCounts() both sleep on that same condition variable.
 */
#include "x11_surface_activity.h"

#include <atomic>
#include <chrono>

namespace {

std::atomic<X11SurfaceActivity*> gListener{nullptr};
std::mutex gListenerMutex; // held while a surface records, so the listener cannot go meanwhile

} // namespace

X11SurfaceActivity::X11SurfaceActivity() {
    std::lock_guard lock(gListenerMutex);
    gListener = this;
}

X11SurfaceActivity::~X11SurfaceActivity() {
    std::lock_guard lock(gListenerMutex);
    gListener = nullptr;
}

bool X11SurfaceActivity::listening() {
    // Read without the mutex, so the answer can be stale by the time the caller acts; record()
    // checks the pointer again under the lock.
    return gListener.load() != nullptr;
}

void X11SurfaceActivity::record(Kind kind) {
    std::lock_guard listenerLock(gListenerMutex);
    X11SurfaceActivity* listener = gListener.load();
    if (!listener)
        return;
    {
        std::lock_guard lock(listener->fMutex);
        Counts& c = listener->fCounts;
        switch (kind) {
        case Kind::Shown:
            ++c.shown;
            break;
        case Kind::Drawn:
            ++c.drawn;
            break;
        case Kind::Destroyed:
            ++c.destroyed;
            break;
        case Kind::Raised:
            ++c.raised;
            break;
        case Kind::Covered:
            ++c.covered;
            break;
        }
        ++listener->fChanges;
    }
    listener->fChanged.notify_all();
}

X11SurfaceActivity::Counts X11SurfaceActivity::counts() const {
    std::lock_guard lock(fMutex);
    return fCounts;
}

bool X11SurfaceActivity::waitFor(const std::function<bool()>& ready, int ceilingMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ceilingMs);
    std::unique_lock lock(fMutex);
    for (;;) {
        // The count is noted before ready() runs unlocked, so a change counted while ready() ran
        // ends the wait at once instead of being missed.
        const std::uint64_t seen = fChanges;
        lock.unlock(); // ready() may look at the display for as long as it takes
        const bool done = ready();
        lock.lock();
        if (done)
            return true;
        // Returns false only when the deadline passes with fChanges still equal to seen; any
        // change, even of an unrelated count, loops back to ask ready() again.
        if (!fChanged.wait_until(lock, deadline, [&] { return fChanges != seen; }))
            return false;
    }
}

bool X11SurfaceActivity::waitForCounts(const std::function<bool(const Counts&)>& ready,
                                       int ceilingMs) {
    std::unique_lock lock(fMutex);
    return fChanged.wait_for(lock, std::chrono::milliseconds(ceilingMs),
                             [&] { return ready(fCounts); });
}
