#pragma once

#include <QStringView>
#include <cstdint>

// A small deterministic random source (SplitMix64). Unlike the standard distributions its
// results are the same with every compiler and library, so the generated catalogue is too.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed) : fState(seed) {}
    // A source of its own for one key (e.g. a territory code), independent of draw order.
    RandomSource(std::uint64_t seed, QStringView key) : fState(seed) {
        for (QChar ch : key)
            fState = (fState ^ ch.unicode()) * 0x100000001B3ull;
    }

    std::uint64_t next() {
        std::uint64_t z = (fState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, bound).
    int below(int bound) { return int((unsigned __int128)next() * unsigned(bound) >> 64); }
    // Uniform in [low, high].
    int between(int low, int high) { return low + below(high - low + 1); }
    // Uniform in [0, 1).
    double unit() { return double(next() >> 11) * 0x1.0p-53; }
    bool chance(double probability) { return unit() < probability; }

    template <typename Container> const auto& pick(const Container& items) {
        return items[below(int(std::size(items)))];
    }

private:
    std::uint64_t fState;
};
