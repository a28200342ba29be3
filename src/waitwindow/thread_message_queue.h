#pragma once

#include "wait_types.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

// The message queue of the wait window's thread: any thread posts, the window thread takes.
// Timers produce a timer message (first parameter = timer id) when the queue is otherwise
// empty and their interval has passed; a timer never piles up more than one message.
class ThreadMessageQueue {
public:
    // Returns the serial number given to the message.
    std::uint64_t post(TMessage message);
    // Blocks until a message is there or a timer is due.
    TMessage get();
    // Takes a posted message without waiting; false when there is none.
    bool tryGet(TMessage& message);
    // Takes back a posted message that has not been taken yet. False when it is gone.
    bool remove(std::uint64_t serial);
    void setTimer(std::uint32_t id, int intervalMs, std::uintptr_t wnd);
    void killTimer(std::uint32_t id);

private:
    using Clock = std::chrono::steady_clock;
    void killTimerLocked(std::uint32_t id);
    struct Timer {
        std::uint32_t id;
        std::chrono::milliseconds interval;
        Clock::time_point due;
        std::uintptr_t wnd;
    };

    std::mutex fMutex;
    std::condition_variable fPosted;
    std::deque<TMessage> fMessages;
    std::vector<Timer> fTimers;
    std::uint64_t fSerial = 0;
};
