#pragma once

#include "game/game_random.h"

#include <deque>

// The game's chance for tests: hands out the values a test puts in, the low end once they run
// out.
class ScriptedRandom : public GameRandom {
public:
    void seed() override { ++seeds; }
    int between(int low, int high) override {
        if (values.empty())
            return low;
        const int value = values.front();
        values.pop_front();
        return value < low || value > high ? low : value;
    }
    // The next figure drawn: figure 1..11, rotation 1..4, colour index 0..11.
    void queue(int figure, int rotation, int colour = 0) {
        values.insert(values.end(), {figure, rotation, colour});
    }

    std::deque<int> values;
    int seeds = 0;
};
