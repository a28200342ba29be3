/*
 * Seeds a std::mt19937 from the system clock's tick count and draws uniform integers from it, both
 * bounds included.
 */
#include "clock_random.h"

#include <chrono>

ClockRandom::ClockRandom() {
    seed();
}

void ClockRandom::seed() {
    fEngine.seed(
        std::mt19937::result_type(std::chrono::system_clock::now().time_since_epoch().count()));
}

int ClockRandom::between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(fEngine);
}
