/*
 * A mutex-guarded FIFO of serial-numbered messages plus a list of repeating timers, sharing one
 * condition variable. get returns posted messages first; only on an empty deque does it scan the
 * timers, return a tick for the first due one, and otherwise sleep until the earliest due time or
 * a post. remove withdraws a message by serial while it is still queued. killTimerLocked expects
 * fMutex to be held.
 */
#include "thread_message_queue.h"

#include <algorithm>

std::uint64_t ThreadMessageQueue::post(TMessage message) {
    std::uint64_t serial;
    {
        std::lock_guard lock(fMutex);
        // Serials are given under the lock starting at 1, so each is unique and remove can match
        // on it.
        serial = ++fSerial;
        message.serial = serial;
        fMessages.push_back(message);
    }
    fPosted.notify_one();
    return serial;
}

TMessage ThreadMessageQueue::get() {
    std::unique_lock lock(fMutex);
    for (;;) {
        if (!fMessages.empty()) {
            TMessage message = fMessages.front();
            fMessages.pop_front();
            return message;
        }
        const auto now = Clock::now();
        auto next = Clock::time_point::max();
        for (Timer& timer : fTimers) {
            if (timer.due <= now) {
                // Rescheduling from now, not from the old due time, means a late timer yields one
                // tick rather than a burst.
                timer.due = now + timer.interval;
                TMessage tick;
                tick.Msg = wm::Timer;
                tick.WParam = timer.id;
                tick.Wnd = timer.wnd;
                return tick;
            }
            next = std::min(next, timer.due);
        }
        // With no timers the wait has no limit; after any wakeup the loop checks everything again.
        if (next == Clock::time_point::max())
            fPosted.wait(lock);
        else
            fPosted.wait_until(lock, next);
    }
}

bool ThreadMessageQueue::tryGet(TMessage& message) {
    std::lock_guard lock(fMutex);
    if (fMessages.empty())
        return false;
    message = fMessages.front();
    fMessages.pop_front();
    return true;
}

bool ThreadMessageQueue::remove(std::uint64_t serial) {
    std::lock_guard lock(fMutex);
    const auto it = std::find_if(fMessages.begin(), fMessages.end(),
                                 [serial](const TMessage& m) { return m.serial == serial; });
    if (it == fMessages.end())
        return false;
    fMessages.erase(it);
    return true;
}

void ThreadMessageQueue::setTimer(std::uint32_t id, int intervalMs, std::uintptr_t wnd) {
    {
        std::lock_guard lock(fMutex);
        // Removing first keeps at most one timer per id.
        killTimerLocked(id);
        // A zero or negative interval becomes 1 ms.
        const std::chrono::milliseconds interval(std::max(intervalMs, 1));
        fTimers.push_back({id, interval, Clock::now() + interval, wnd});
    }
    // Wakes a get that may sleep with no deadline or a later one.
    fPosted.notify_one();
}

void ThreadMessageQueue::killTimer(std::uint32_t id) {
    std::lock_guard lock(fMutex);
    killTimerLocked(id);
}

void ThreadMessageQueue::killTimerLocked(std::uint32_t id) {
    std::erase_if(fTimers, [id](const Timer& t) { return t.id == id; });
}
