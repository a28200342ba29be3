/*
 * Implements signalled/unsignalled events whose flags are guarded by their hub's shared mutex, so
 * one condition variable wakes every waiter of a window and multi-event waits see one consistent
 * snapshot. set and reset notify all waiters, and the single and two-event waits are thin calls to
 * waitAllOrStop.
 */
#include "thread_event.h"

#include <algorithm>
#include <chrono>

ThreadEvent::ThreadEvent(std::shared_ptr<EventHub> hub, bool manualReset, bool signalled)
    : fHub(std::move(hub)), fManualReset(manualReset), fSignalled(signalled) {
}

void ThreadEvent::set() {
    {
        std::lock_guard lock(fHub->mutex);
        fSignalled = true;
    }
    // Notifies after unlocking, and uses notify_all because waiters on different events share one
    // condition variable.
    fHub->changed.notify_all();
}

void ThreadEvent::reset() {
    {
        std::lock_guard lock(fHub->mutex);
        fSignalled = false;
    }
    fHub->changed.notify_all();
}

bool ThreadEvent::isSet() const {
    std::lock_guard lock(fHub->mutex);
    return fSignalled;
}

bool ThreadEvent::wait(int timeoutMs) {
    return waitAllOrStop({this}, nullptr, timeoutMs) == Outcome::Signalled;
}

bool ThreadEvent::waitUnsignalled(int timeoutMs) {
    std::unique_lock lock(fHub->mutex);
    const auto taken = [this] { return !fSignalled; };
    if (timeoutMs < 0) {
        fHub->changed.wait(lock, taken);
        return true;
    }
    return fHub->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), taken);
}

bool ThreadEvent::waitAll(ThreadEvent& a, ThreadEvent& b, int timeoutMs) {
    return waitAllOrStop({&a, &b}, nullptr, timeoutMs) == Outcome::Signalled;
}

ThreadEvent::Outcome ThreadEvent::waitAllOrStop(std::initializer_list<ThreadEvent*> all,
                                                const ThreadEvent* stop, int timeoutMs) {
    // The hub is taken from the first event, so the list must not be empty and every event must
    // share that hub.
    EventHub& hub = *(*all.begin())->fHub;
    std::unique_lock lock(hub.mutex);
    const auto allSet = [&] {
        return std::all_of(all.begin(), all.end(),
                           [](const ThreadEvent* e) { return e->fSignalled; });
    };
    const auto ready = [&] { return allSet() || (stop && stop->fSignalled); };
    if (timeoutMs < 0)
        hub.changed.wait(lock, ready);
    else if (!hub.changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready))
        return Outcome::TimedOut;
    // Woken by stop while the events are not all set, so nothing is consumed; if all are set and
    // stop is too, the events win.
    if (!allSet())
        return Outcome::Stopped;
    // Only auto-reset events are cleared here; manual-reset ones stay signalled for other waiters.
    bool taken = false;
    for (ThreadEvent* event : all)
        if (!event->fManualReset) {
            event->fSignalled = false;
            taken = true;
        }
    lock.unlock();
    if (taken) // whoever waits for an event to be taken
        hub.changed.notify_all();
    return Outcome::Signalled;
}
