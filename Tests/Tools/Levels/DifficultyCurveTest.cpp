#include "DifficultyCurve.h"

#include <gtest/gtest.h>

namespace Tools::Levels {
namespace {

// Twenty scores that rise by one a level, the tenth of every ten a breather at 0.
std::vector<double> Rising(std::size_t count) {
    std::vector<double> scores;
    for (std::size_t position = 0; position < count; ++position) {
        scores.push_back(DifficultyCurve::IsBreather(position) ? 0.0 : 10.0 + static_cast<double>(position));
    }
    return scores;
}

TEST(DifficultyCurveTest, EveryTenthLevelIsABreather) {
    for (const std::size_t position : {9u, 19u, 199u}) EXPECT_TRUE(DifficultyCurve::IsBreather(position)) << position;
    for (const std::size_t position : {0u, 8u, 10u, 18u, 20u}) EXPECT_FALSE(DifficultyCurve::IsBreather(position)) << position;
}

TEST(DifficultyCurveTest, RunsOfTenAverageTheirLevelsWithoutTheBreather) {
    const std::vector<double> averages = DifficultyCurve::RollingAverages(Rising(12));
    ASSERT_EQ(averages.size(), 3u);
    EXPECT_DOUBLE_EQ(averages[0], 14.0);                                  // 10 to 18
    EXPECT_DOUBLE_EQ(averages[1], (11.0 + 12 + 13 + 14 + 15 + 16 + 17 + 18 + 20) / 9);
    EXPECT_TRUE(DifficultyCurve::RollingAverages(Rising(9)).empty());
    EXPECT_DOUBLE_EQ(*DifficultyCurve::StepAverage(Rising(20), 1), 24.0);  // 20 to 28
    EXPECT_FALSE(DifficultyCurve::StepAverage(Rising(20), 2).has_value());
}

TEST(DifficultyCurveTest, AFallIsFoundWhereALevelIsEasierThanTheOneTenBefore) {
    struct Case {
        const char* why;
        std::size_t position;  // the score changed
        double score;
        std::optional<std::size_t> fall;
    };
    const Case cases[] = {
        {"unchanged", 0, 10.0, std::nullopt},
        {"a breather may be as easy as it likes", 19, -50.0, std::nullopt},
        {"as hard as the level ten before is no fall", 13, 13.0, std::nullopt},
        // Level 14 now scores below level 4, so the run from 5 (4 dropped, 14 taken in) falls.
        {"easier than the level ten before", 14, 13.0, 5u},
        {"a hard level early makes the run after it fall", 2, 40.0, 3u},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.why);
        std::vector<double> scores = Rising(30);
        scores[test.position] = test.score;
        EXPECT_EQ(DifficultyCurve::FirstFall(scores), test.fall);
    }
}

}  // namespace
}  // namespace Tools::Levels
