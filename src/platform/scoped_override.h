#pragma once

#include <mutex>
#include <utility>

// Puts a value into a process-wide setting for the guard's lifetime: the hooks that tests use
// (a fixed date, an opener instead of the file viewer, a dialog responder, lock names, a
// shorter wait ...). The value before it comes back when the guard ends, also after a failed
// check. A setting that other threads read is given with the mutex they read it under.
template <class T> class ScopedOverride {
public:
    ScopedOverride(T& setting, T value, std::mutex* mutex = nullptr)
        : fSetting(setting), fMutex(mutex) {
        const auto lock = locked();
        fPrevious = std::exchange(fSetting, std::move(value));
    }
    ~ScopedOverride() {
        const auto lock = locked();
        fSetting = std::move(fPrevious);
    }
    ScopedOverride(const ScopedOverride&) = delete;
    ScopedOverride& operator=(const ScopedOverride&) = delete;

private:
    std::unique_lock<std::mutex> locked() const {
        return fMutex ? std::unique_lock(*fMutex) : std::unique_lock<std::mutex>();
    }

    T& fSetting;
    std::mutex* fMutex;
    T fPrevious{};
};
