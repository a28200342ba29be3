#pragma once

#include <chrono>
#include <functional>
#include <thread>

// Blocks the calling thread until ready() holds, asking again every millisecond; false when
// ceilingMs pass first. For waits that cannot run Qt's event loop: a test hook inside the wait
// window's thread, or an interface thread that a test keeps blocked on purpose.
inline bool waitUntil(const std::function<bool()>& ready, int ceilingMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ceilingMs);
    while (!ready()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
