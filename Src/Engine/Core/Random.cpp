#include "Engine/Core/Random.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <random>

namespace Engine {

namespace {

// std::mt19937 itself yields the same numbers everywhere; the std distributions do not, which is why
// the mapping to ranges below is our own.
struct SharedGenerator {
    std::mutex mutex;
    std::mt19937 engine{Random::DefaultSeed};
};

SharedGenerator& Generator() {
    static SharedGenerator generator;
    return generator;
}

std::uint32_t NextBits() {
    SharedGenerator& generator = Generator();
    std::lock_guard lock(generator.mutex);
    return static_cast<std::uint32_t>(generator.engine());
}

// Uniform in [0, span) for 0 < span <= 2^32. Draws past the last whole multiple of span are thrown
// away, otherwise the low values would come up slightly more often.
std::uint64_t BelowSpan(std::uint64_t span) {
    constexpr std::uint64_t drawCount = std::uint64_t{1} << 32;
    const std::uint64_t limit = drawCount - drawCount % span;
    std::uint64_t bits = NextBits();
    while (bits >= limit) bits = NextBits();
    return bits % span;
}

// Uniform in [0, 1], in double so the float result rounds the same way everywhere.
double UnitInterval() {
    return NextBits() / static_cast<double>(std::numeric_limits<std::uint32_t>::max());
}

}  // namespace

void Random::Seed(std::uint32_t seed) {
    SharedGenerator& generator = Generator();
    std::lock_guard lock(generator.mutex);
    generator.engine.seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(BelowSpan(span)));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (!(maxInclusive > minInclusive)) return minInclusive;
    const double value = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * UnitInterval();
    return std::clamp(static_cast<float>(value), minInclusive, maxInclusive);
}

float Random::Value() { return static_cast<float>(UnitInterval()); }

}  // namespace Engine
