#pragma once

#include <cstdint>

namespace Engine {

// The one random generator of the process. A given seed replays the same draws on every platform, so
// a shuffled board can be reproduced from its seed alone. Until someone seeds it, it starts from a
// fixed seed.
class Random {
public:
    static constexpr std::uint32_t DefaultSeed = 1;

    static void Seed(std::uint32_t seed);

    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);

    // A number in [minInclusive, maxInclusive]; minInclusive when the range is empty.
    static float Range(float minInclusive, float maxInclusive);

    // A number in [0, 1].
    static float Value();
};

}  // namespace Engine
