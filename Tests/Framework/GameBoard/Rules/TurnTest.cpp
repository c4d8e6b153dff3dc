#include "Framework/GameBoard/Rules/Turn.h"

#include <gtest/gtest.h>

namespace Src::Framework::GameBoard::Rules {
namespace {

TEST(Turn, ResolvesLandingsClosesUpAndChainsBoardChecks) {
    struct Case {
        const char* name;
        const char* board;
        int column;
        int number;
        const char* after;
        TurnOutcome expected;
    };
    // Multiplier 3 throughout.
    const Case cases[] = {
        {"nothing matches: the number stays", "12;", 0, 4, "12;4;", {true, 0, 0, 0, 0}},
        {"the tile above goes with it; no gap, so no board check", "12;", 0, 9, "x2;", {true, 2, 0, 2, 6}},
        {"all three neighbours go, with nothing below them", "151;5x5;", 1, 5, "1x1;", {true, 4, 0, 4, 12}},
        {"a side tile with a tile below leaves a gap: one check finds nothing", "13;x7;x5;", 0, 7, "13;x5;",
         {true, 2, 1, 2, 6}},
        {"the first check pays 4 per tile and a second one runs after its slide", "13;x7;x2;x8;x4;", 0, 7,
         "13;x4;", {true, 2, 2, 4, 6 + 2 * 12}},
        {"into an empty column, against the first row beside it", "3x6;", 1, 7, "xx6;", {true, 2, 0, 2, 6}},
        {"a full column is not shot", "1;2;3;4;5;6;7;8;9;", 0, 9, "1;2;3;4;5;6;7;8;9;", {false, 0, 0, 0, 0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Board board = *Board::FromEncoded(test.board);
        const TurnOutcome outcome = Turn::Play(board, test.column, test.number, 3);
        EXPECT_EQ(board.EncodeCompact(), test.after);
        EXPECT_EQ(outcome.fired, test.expected.fired);
        EXPECT_EQ(outcome.landingRemoved, test.expected.landingRemoved);
        EXPECT_EQ(outcome.boardChecks, test.expected.boardChecks);
        EXPECT_EQ(outcome.tilesRemoved, test.expected.tilesRemoved);
        EXPECT_EQ(outcome.points, test.expected.points);
    }
}

// A landing that removes only tiles with nothing below them never starts a board-wide check, however
// the tiles are animated: here the third turn scores 2 x 3 and the board keeps its pairs of 9s and 7s.
TEST(Turn, LandingThatLeavesNoGapRunsNoBoardCheck) {
    Board board = *Board::FromEncoded("3318x41x7;8367x84xx;29x6x59xx;78xxx77xx;32xxx99xx;5xxxx67xx;1xxxxxxxx;");
    const int shots[] = {3, 4, 5};
    const int numbers[] = {3, 5, 6};
    const int points[] = {0, 0, 6};
    for (int turn = 0; turn < 3; ++turn) {
        SCOPED_TRACE(turn);
        const TurnOutcome outcome = Turn::Play(board, shots[turn], numbers[turn], 3);
        EXPECT_EQ(outcome.points, points[turn]);
        EXPECT_EQ(outcome.boardChecks, 0);
    }
    EXPECT_EQ(board.Encode(),
              "3318541x7;8367x84xx;29x6x59xx;78x3x77xx;32xxx99xx;5xxxxx7xx;1xxxxxxxx;xxxxxxxxx;xxxxxxxxx;");
}

}  // namespace
}  // namespace Src::Framework::GameBoard::Rules
