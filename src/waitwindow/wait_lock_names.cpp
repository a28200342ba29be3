/*
 * Keeps the two lock names in one function-local static record guarded by its own mutex. Each
 * getter copies its name while holding that lock, and Override hands the record and the same mutex
 * to ScopedOverride.
 */
#include "wait_lock_names.h"

#include <mutex>

namespace {

struct Current {
    std::mutex mutex;
    WaitLockNames::Names names;
};

Current& current() {
    static Current value;
    return value;
}

} // namespace

QString WaitLockNames::Allocate() {
    std::lock_guard lock(current().mutex);
    return current().names.allocate;
}

QString WaitLockNames::Make() {
    std::lock_guard lock(current().mutex);
    return current().names.make;
}

WaitLockNames::Override::Override(Names names)
    : ScopedOverride(current().names, std::move(names), &current().mutex) {
}
