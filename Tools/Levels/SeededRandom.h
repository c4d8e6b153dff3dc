#pragma once

#include <cstdint>

namespace Tools::Levels {

// A small random generator (splitmix64) whose numbers are the same on every machine and library, so a
// measured figure can be stored and measured again to the last digit.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : state(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // From 0 to `bound` - 1; `bound` must be positive. The bias of the modulo is below 1 in 10^17.
    int Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint64_t>(bound)); }

private:
    std::uint64_t state;
};

}  // namespace Tools::Levels
