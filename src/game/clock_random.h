#pragma once

#include "game_random.h"

#include <random>

// The game's chance in the program: a generator seeded from the clock at each new game.
class ClockRandom : public GameRandom {
public:
    ClockRandom();
    void seed() override;
    int between(int low, int high) override;

private:
    std::mt19937 fEngine;
};
