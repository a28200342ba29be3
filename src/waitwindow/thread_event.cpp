#include "thread_event.h"

#include <chrono>

ThreadEvent::ThreadEvent(std::shared_ptr<EventHub> hub, bool manualReset, bool signalled)
    : fHub(std::move(hub)), fManualReset(manualReset), fSignalled(signalled) {
}

void ThreadEvent::set() {
    {
        std::lock_guard lock(fHub->mutex);
        fSignalled = true;
    }
    fHub->changed.notify_all();
}

void ThreadEvent::reset() {
    std::lock_guard lock(fHub->mutex);
    fSignalled = false;
}

bool ThreadEvent::isSet() const {
    std::lock_guard lock(fHub->mutex);
    return fSignalled;
}

bool ThreadEvent::wait(int timeoutMs) {
    return waitFor(timeoutMs, nullptr);
}

bool ThreadEvent::waitAll(ThreadEvent& a, ThreadEvent& b, int timeoutMs) {
    return a.waitFor(timeoutMs, &b);
}

bool ThreadEvent::waitFor(int timeoutMs, ThreadEvent* other) {
    std::unique_lock lock(fHub->mutex);
    const auto ready = [&] { return fSignalled && (!other || other->fSignalled); };
    if (timeoutMs < 0)
        fHub->changed.wait(lock, ready);
    else if (!fHub->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready))
        return false;
    if (!fManualReset)
        fSignalled = false;
    if (other && !other->fManualReset)
        other->fSignalled = false;
    return true;
}
