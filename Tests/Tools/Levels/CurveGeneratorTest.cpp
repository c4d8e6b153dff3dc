/*
 * Makes short runs of levels to a planned difficulty curve and checks them from outside the
 * generator. The stored scores are measured again, the stored solutions are played through the
 * game's replay, and the averages are checked for a fall. Other tests compare runs with different
 * numbers of jobs, look at the exit status and messages when targets are missed, and read ranges
 * from text. The plans share a fixed seed, so a run can be repeated.
 */
#include "CurveGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "DifficultyCurve.h"
#include "DifficultyMeter.h"
#include "GameReplay.h"

namespace Tools::Levels {
namespace {

using Src::Framework::GameBoard::Rules::Board;

// Twelve levels are just enough to include the breather at the tenth place and something after it.
// Only the number of jobs is left to the caller, so two plans can differ in nothing else.
CurvePlan SmallPlan(int jobs) {
    CurvePlan plan;
    plan.count = 12;
    plan.firstPosition = 0;
    plan.easiest = 0.5;
    plan.hardest = 4.0;
    plan.tolerance = 1.0;
    plan.breatherDrop = 3.0;
    plan.fewestTiles = 5;
    plan.mostTiles = 12;
    plan.games = 400;
    plan.mostPresets = 5;
    plan.attempts = 30;
    plan.seed = 5;
    plan.jobs = jobs;
    return plan;
}

// Levels made to a curve are winnable in the game with their stored shots, measure as stored, rise
// by the ten-level average, and have an easier breather at the tenth place.
TEST(CurveGeneratorTest, LevelsFollowThePlannedCurveAndAreWonInTheGame) {
    std::ostringstream log;
    const auto levels = CurveGenerator(SmallPlan(1)).Generate(log);
    ASSERT_TRUE(levels) << log.str();
    ASSERT_EQ(levels->size(), 12u);
    std::vector<double> scores;
    for (std::size_t position = 0; position < levels->size(); ++position) {
        SCOPED_TRACE(position);
        const CurveLevel& made = (*levels)[position];
        ASSERT_TRUE(made.difficulty.Score().has_value());
        scores.push_back(*made.difficulty.Score());
        EXPECT_LE(made.level.presetNumbers.size(), 5u);

        const auto board = Board::FromEncoded(made.level.encodedLevel);
        ASSERT_TRUE(board);
        // The number of games must be the plan's 400. With another number the score could differ,
        // and the exact comparison below would fail.
        const LevelDifficulty again =
            DifficultyMeter(400).Measure(*board, made.level.presetNumbers, made.level.remainingMoves);
        EXPECT_DOUBLE_EQ(*again.Score(), scores.back());

        const nlohmann::json json = {{"encodedLevel", made.level.encodedLevel}, {"levelNo", static_cast<int>(position)},
                                     {"remainingMoves", made.level.remainingMoves},
                                     {"presetNumbers", made.level.presetNumbers}};
        // The stored solution is played on the level as JSON, so a win shows that the stored
        // fields are enough for the game.
        const auto lines = Replays::Play(json, made.level.solution);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().at("result"), "win") << json.dump();
    }
    EXPECT_FALSE(DifficultyCurve::FirstFall(scores).has_value());
    // Index 9 is the tenth level. It must be easier than the average of the first step, and the
    // next check lets it lie above its own target by no more than the tolerance of 1.0. Being
    // easier than the target is not held against it.
    EXPECT_LT(scores[9], *DifficultyCurve::StepAverage(scores, 0)) << "the breather";
    EXPECT_LE(scores[9], (*levels)[9].target + 1.0);
}

TEST(CurveGeneratorTest, TheLevelsDoNotDependOnHowManyJobsMadeThem) {
    std::ostringstream log;
    CurvePlan plan = SmallPlan(1);
    plan.count = 4;
    const auto alone = CurveGenerator(plan).Generate(log);
    // Four levels do not divide evenly among three jobs, so the jobs finish out of step, and the
    // order of the results must not show it.
    plan.jobs = 3;
    const auto together = CurveGenerator(plan).Generate(log);
    ASSERT_TRUE(alone && together);
    for (std::size_t index = 0; index < alone->size(); ++index) {
        EXPECT_EQ((*alone)[index].level.encodedLevel, (*together)[index].level.encodedLevel);
        EXPECT_EQ((*alone)[index].level.presetNumbers, (*together)[index].level.presetNumbers);
    }
}

// A level that could not be brought close enough to its target still comes out, but the run fails and
// names it, so a script that makes levels does not ship it unawares.
TEST(CurveGeneratorTest, ALevelOutsideTheToleranceFailsTheRunAndIsNamed) {
    struct Case {
        const char* what;
        double target;
        int exit;
    };
    // Boards of five tiles never come near 40; a sensible player wins almost all of them.
    const Case cases[] = {{"out of reach", 40.0, 1}, {"within reach", 0.0, 0}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        CurvePlan plan = SmallPlan(1);
        plan.count = 2;
        // Equal ends make the curve flat, so both levels get the same target. With only two levels
        // the breather at the tenth place does not come into play.
        plan.easiest = plan.hardest = test.target;
        plan.fewestTiles = plan.mostTiles = 5;
        plan.attempts = 3;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(CurveGenerator::Print(plan, false, out, err), test.exit) << err.str();
        EXPECT_EQ(nlohmann::json::parse(out.str()).at("levels").size(), 2u);
        // The message gives the place in the list and the level number. It must be there exactly
        // when the run fails, so a good run is not allowed to name a level.
        const bool named = err.str().find("levels[0] (levelNo 0): difficulty") != std::string::npos;
        EXPECT_EQ(named, test.exit == 1) << err.str();
        if (test.exit == 1) {
            EXPECT_NE(err.str().find("2 of 2 levels missed their target"), std::string::npos) << err.str();
        }
    }
}

TEST(CurveGeneratorTest, RangesReadAsOneNumberOrTwo) {
    struct Case {
        const char* text;
        bool read;
        double from;
        double to;
    };
    // A single number is both ends of its range: "12" gives 12 to 12. A missing end, a word or
    // text left over after the number is refused. So is "nan", which common number parsers accept
    // but which cannot bound a range.
    const Case cases[] = {{"12", true, 12, 12},  {"10:40.5", true, 10, 40.5}, {"", false, 0, 0},
                          {"10:", false, 0, 0}, {"a:3", false, 0, 0},        {"3:4x", false, 0, 0},
                          {"nan", false, 0, 0}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        double from = 0.0;
        double to = 0.0;
        EXPECT_EQ(CurveGenerator::ReadRange(test.text, from, to), test.read);
        // After a refusal the two ends are not looked at, so callers should go by the return value
        // alone.
        if (test.read) {
            EXPECT_DOUBLE_EQ(from, test.from);
            EXPECT_DOUBLE_EQ(to, test.to);
        }
    }
}

}  // namespace
}  // namespace Tools::Levels
