#pragma once

#include <exception>
#include <utility>

// Runs a clean-up when the scope ends, on every way out. An error of the clean-up propagates
// when the scope ends normally; while another error is already propagating it is dropped, so
// that a destructor never throws during unwinding (which would end the program). Clean-ups of
// one scope run in the reverse order of their declaration.
template <typename CleanUp> class ScopeExit {
public:
    explicit ScopeExit(CleanUp cleanUp)
        : fCleanUp(std::move(cleanUp)), fUncaught(std::uncaught_exceptions()) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

    ~ScopeExit() noexcept(false) {
        if (std::uncaught_exceptions() > fUncaught) {
            try {
                fCleanUp();
            } catch (...) {
                // The error already propagating is the one the caller must see.
            }
        } else {
            fCleanUp();
        }
    }

private:
    CleanUp fCleanUp;
    int fUncaught;
};
