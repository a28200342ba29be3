#pragma once

// Where the game takes its chance from. The game draws the next figure, its rotation and its
// colour through this interface; tests give it the values they need.
class GameRandom {
public:
    virtual ~GameRandom() = default;
    // Starts a new sequence (each new game does so).
    virtual void seed() = 0;
    // A uniform choice from low..high, both included.
    virtual int between(int low, int high) = 0;
};
