/*
 * Seeds the shared generator behind Random with fixed numbers and checks its draws for
 * repeatability, bounds and rough uniformity. Random keeps its state between calls, so each test
 * that depends on the sequence seeds first and the order of draws after that decides every value.
 * Fixed seeds also make the statistical checks give the same answer on each run.
 */
#include "Engine/Core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using Engine::Random;

struct Draws {
    std::vector<int> whole;
    std::vector<float> fractions;
    // Compares both lists element by element, the floats exactly, since the same seed must give
    // identical values and not merely close ones.
    bool operator==(const Draws&) const = default;
};

Draws DrawMixture(std::uint32_t seed) {
    Random::Seed(seed);
    Draws draws;
    // Mixing the three kinds of draw also shows that they advance one sequence together in a
    // repeatable way.
    for (int i = 0; i < 100; ++i) {
        draws.whole.push_back(Random::Range(-1000, 1000));
        draws.fractions.push_back(Random::Range(-2.0f, 3.0f));
        draws.fractions.push_back(Random::Value());
    }
    return draws;
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    const Draws first = DrawMixture(1234);
    EXPECT_EQ(DrawMixture(1234), first);
    EXPECT_NE(DrawMixture(1235), first);
}

// The C++ standard fixes the 10000th output of a mt19937 seeded with 5489 at 4123659995. The full
// int range maps an output v to INT_MIN + v, so this pins the sequence on every standard library.
TEST(RandomTest, SequenceMatchesTheStandardMersenneTwister) {
    Random::Seed(5489);
    // Each Value call has to use up exactly one generator output, so that the Range call below
    // receives the 10000th.
    for (int i = 0; i < 9999; ++i) Random::Value();
    // Widened before the subtraction because the difference, 4123659995, does not fit in an int.
    EXPECT_EQ(static_cast<std::int64_t>(Random::Range(INT_MIN, INT_MAX)) - INT_MIN, 4123659995);
}

// 2000 draws from the range: a whole number stays below its maximum, a fraction may reach it.
template <class Number>
void ExpectRandomDrawsWithin(Number min, Number max) {
    SCOPED_TRACE(std::to_string(min) + ".." + std::to_string(max));
    for (int i = 0; i < 2000; ++i) {
        const Number value = Random::Range(min, max);
        ASSERT_GE(value, min);
        if constexpr (std::is_integral_v<Number>) {
            ASSERT_LT(value, max);
        } else {
            ASSERT_LE(value, max);
        }
    }
}

TEST(RandomTest, WholeRangeStaysWithinBounds) {
    // The widest case spans 4294967295 values, more than an int can count, and {INT_MAX - 1,
    // INT_MAX} has INT_MAX - 1 as its single possible result.
    const struct {
        int min;
        int max;
    } cases[] = {{0, 1}, {-5, 5}, {10, 13}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}, {INT_MIN, INT_MIN + 2}};
    Random::Seed(7);
    for (const auto& testCase : cases) ExpectRandomDrawsWithin(testCase.min, testCase.max);
}

TEST(RandomTest, EmptyRangesReturnTheMinimum) {
    Random::Seed(7);
    // Reversed bounds count as empty too: {5, 2} gives 5, the first argument, although it is the
    // larger one.
    const int wholeCases[][2] = {{3, 3}, {5, 2}, {INT_MAX, INT_MIN}, {-4, -4}};
    for (const auto& bounds : wholeCases) {
        SCOPED_TRACE(std::to_string(bounds[0]) + ".." + std::to_string(bounds[1]));
        EXPECT_EQ(Random::Range(bounds[0], bounds[1]), bounds[0]);
    }
    const float fractionCases[][2] = {{3.0f, 3.0f}, {5.0f, 2.0f}, {-1.5f, -1.5f}};
    for (const auto& bounds : fractionCases) {
        SCOPED_TRACE(std::to_string(bounds[0]) + ".." + std::to_string(bounds[1]));
        EXPECT_EQ(Random::Range(bounds[0], bounds[1]), bounds[0]);
    }
}

TEST(RandomTest, FractionRangesStayWithinBounds) {
    const struct {
        float min;
        float max;
    } cases[] = {{0.0f, 1.0f}, {-2.5f, -1.0f}, {100.0f, 100.001f}, {-1e30f, 1e30f}};
    Random::Seed(11);
    for (const auto& testCase : cases) ExpectRandomDrawsWithin(testCase.min, testCase.max);
    for (int i = 0; i < 2000; ++i) {
        const float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
    }
}

// 60000 draws over six faces: a fair die lands within about 450 (five standard deviations) of 10000.
TEST(RandomTest, WholeRangeIsRoughlyUniform) {
    Random::Seed(2024);
    std::vector<int> counts(6, 0);
    for (int i = 0; i < 60000; ++i) ++counts[Random::Range(0, 6)];
    for (int face = 0; face < 6; ++face) EXPECT_NEAR(counts[face], 10000, 600) << "face " << face;
}

TEST(RandomTest, ValueIsRoughlyUniform) {
    Random::Seed(99);
    std::vector<int> counts(10, 0);
    // Value may return exactly 1.0, which would give bin 10 and write past the vector; the clamp
    // puts it in bin 9.
    for (int i = 0; i < 50000; ++i) ++counts[std::min(static_cast<int>(Random::Value() * 10.0f), 9)];
    // One standard deviation is about 67 here, the root of 50000 * 0.1 * 0.9, so 400 allows
    // roughly six.
    for (int bin = 0; bin < 10; ++bin) EXPECT_NEAR(counts[bin], 5000, 400) << "bin " << bin;
}

}  // namespace
