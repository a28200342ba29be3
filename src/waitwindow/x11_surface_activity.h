#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

// What the X11 surfaces of this process have done to the display, for tests that look at the
// display from outside: while one of these lives, each surface waits until the server has
// carried out its requests and then counts what it did here, so that a test can wait for the
// next change instead of asking the server again and again. At most one lives at a time.
class X11SurfaceActivity {
public:
    enum class Kind {
        Shown,     // the server reported a window mapped
        Drawn,     // a frame, or part of one, was copied onto a window
        Destroyed, // a window was destroyed
        Raised,    // a window raised itself above the others
        Covered,   // a window was told that something covers it, and has answered that
    };
    struct Counts {
        int shown = 0, drawn = 0, destroyed = 0, raised = 0, covered = 0;
    };

    X11SurfaceActivity();
    ~X11SurfaceActivity();
    X11SurfaceActivity(const X11SurfaceActivity&) = delete;
    X11SurfaceActivity& operator=(const X11SurfaceActivity&) = delete;

    Counts counts() const;
    // Blocks until ready() holds: asks it at once and again after each change the surfaces
    // count, never by the clock. False when it does not hold within ceilingMs.
    bool waitFor(const std::function<bool()>& ready, int ceilingMs);
    // Blocks until ready(counts) holds; false when it does not within ceilingMs.
    bool waitForCounts(const std::function<bool(const Counts&)>& ready, int ceilingMs);

    // For the surfaces: whether one is listening, and what happened.
    static bool listening();
    static void record(Kind kind);

private:
    mutable std::mutex fMutex;
    std::condition_variable fChanged;
    Counts fCounts;
    std::uint64_t fChanges = 0;
};
