#pragma once

#include <condition_variable>
#include <initializer_list>
#include <memory>
#include <mutex>

// The mutex and condition variable that the events of one wait window share, so that a thread
// can wait on several of them at once.
struct EventHub {
    std::mutex mutex;
    std::condition_variable changed;
};

// An event in the old thread sense: signalled or not; an auto-reset event lets exactly one
// waiter through and resets itself, a manual-reset event stays signalled until reset.
class ThreadEvent {
public:
    ThreadEvent(std::shared_ptr<EventHub> hub, bool manualReset, bool signalled);

    void set();
    void reset();
    bool isSet() const;
    // Waits until the event is signalled (consuming it when auto-reset); timeoutMs < 0 waits
    // without limit. False on time-out.
    bool wait(int timeoutMs);
    // Waits until the event is not signalled: taken by a waiter (auto-reset) or reset. False on
    // time-out.
    bool waitUnsignalled(int timeoutMs);
    // Waits until both events (of one hub) are signalled at the same moment and consumes the
    // auto-reset ones. False on time-out.
    static bool waitAll(ThreadEvent& a, ThreadEvent& b, int timeoutMs);

    enum class Outcome { Signalled, Stopped, TimedOut };
    // Waits until all the events are signalled at the same moment (then consumes the auto-reset
    // ones: Signalled) or until stop, when given, is signalled (Stopped, nothing consumed), at
    // most timeoutMs (< 0: without limit). All the events and stop belong to one hub.
    static Outcome waitAllOrStop(std::initializer_list<ThreadEvent*> all, const ThreadEvent* stop,
                                 int timeoutMs);

private:
    std::shared_ptr<EventHub> fHub;
    bool fManualReset;
    bool fSignalled;
};
