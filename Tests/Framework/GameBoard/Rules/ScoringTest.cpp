/*
 * Checks the arithmetic of points and the decision that ends a game. The scoring figures are tried
 * first at ordinary sizes and then near the ends of the int range, where a result has to stop at
 * the limit. The game end is decided from two numbers, the tiles left and the moves left, and the
 * order in which they are judged matters.
 */
#include "Framework/GameBoard/Rules/Scoring.h"

#include <gtest/gtest.h>

#include <climits>

#include "Framework/GameBoard/Rules/GameEnd.h"

namespace Src::Framework::GameBoard::Rules {
namespace {

// The figures fit simple formulas: a landing pays (3 + 1) x 5 = 20, and a check pays the square of
// its number plus one times the multiplier, so check 2 at multiplier 3 gives 9 x 3 = 27 per tile.
TEST(Scoring, PaysLandingsChainsAndLeftOverMoves) {
    EXPECT_EQ(Scoring::LevelMultiplier(4), 5);
    EXPECT_EQ(Scoring::LandingPoints(3, 5), 20);       // all three neighbours and the number itself
    EXPECT_EQ(Scoring::BoardCheckPointsPerTile(1, 3), 12);
    EXPECT_EQ(Scoring::BoardCheckPointsPerTile(2, 3), 27);
    EXPECT_EQ(Scoring::BoardCheckPointsPerTile(3, 1), 16);
    EXPECT_EQ(Scoring::BonusPointsPerMove(3), 300);
    EXPECT_EQ(Scoring::Add(48, 54), 102);
}

// Huge level numbers and long chains stay at the largest score instead of wrapping round.
TEST(Scoring, HoldsEveryFigureToTheRangeOfAnInt) {
    struct Case {
        const char* name;
        int value;
        int expected;
    };
    // The lowest level number is no overflow, since adding one to INT_MIN fits, so it comes out
    // exact and unclamped.
    const Case cases[] = {
        {"multiplier of the last level number", Scoring::LevelMultiplier(INT_MAX), INT_MAX},
        {"multiplier of the lowest level number", Scoring::LevelMultiplier(INT_MIN), INT_MIN + 1},
        {"landing on a huge multiplier", Scoring::LandingPoints(3, INT_MAX), INT_MAX},
        {"chain on a huge multiplier", Scoring::BoardCheckPointsPerTile(5, INT_MAX / 2), INT_MAX},
        {"chain of a huge length", Scoring::BoardCheckPointsPerTile(INT_MAX, 1), INT_MAX},
        {"bonus on a huge multiplier", Scoring::BonusPointsPerMove(INT_MAX / 50), INT_MAX},
        {"score sum", Scoring::Add(INT_MAX - 5, 10), INT_MAX},
        {"negative sum", Scoring::Add(INT_MIN + 5, -10), INT_MIN},
        {"count times points", Scoring::Times(81, INT_MAX / 10), INT_MAX},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(test.value, test.expected);
    }
}

TEST(GameEnd, EmptyWinsFirstThenFullOrNoMovesLose) {
    struct Case {
        int tiles;
        int moves;
        GameOutcome outcome;
    };
    // No tiles is a win even with no moves left, and 81 tiles, nine columns of nine, lose even
    // with 4 moves to go. One tile fewer with one move left still continues, and a negative move
    // count is treated like zero.
    const Case cases[] = {
        {0, 0, GameOutcome::Win},      {0, 3, GameOutcome::Win},       {81, 4, GameOutcome::Lose},
        {12, 0, GameOutcome::Lose},    {12, -1, GameOutcome::Lose},    {80, 1, GameOutcome::Continue},
        {1, 1, GameOutcome::Continue},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.tiles) + " tiles, " + std::to_string(test.moves) + " moves");
        EXPECT_EQ(GameEnd::Decide(test.tiles, test.moves), test.outcome);
    }
    EXPECT_TRUE(GameEnd::LostByOutOfMoves(0));
    EXPECT_FALSE(GameEnd::LostByOutOfMoves(3));
}

}  // namespace
}  // namespace Src::Framework::GameBoard::Rules
