/*
 * Checks the matching rules step by step: when two numbers match, which cells a landing number
 * touches, which tiles pair up across a whole board, and whether tiles slide after a removal.
 * Boards are written as text, one row per group ending in a semicolon, top row first, with one
 * character per column and x for no tile. Columns hang from row 0 and grow downwards, so a landing
 * cell is the first one under a column's last tile. Cells are compared as (column,row) text, which
 * makes the order a rule lists them in part of the check.
 */
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "Framework/GameBoard/Rules/BoardPairs.h"
#include "Framework/GameBoard/Rules/CellsText.h"
#include "Framework/GameBoard/Rules/CloseUp.h"
#include "Framework/GameBoard/Rules/Landing.h"
#include "Framework/GameBoard/Rules/MatchRule.h"

namespace Src::Framework::GameBoard::Rules {
namespace {

using Testing::CellsText;

// Summed in 32 bits, INT_MIN and INT_MIN + 10 would wrap round to exactly 10; the constant
// evaluation refuses to compile an overflowing sum at all.
static_assert(!MatchRule::Matches(INT_MIN, INT_MIN + 10));

// Equal numbers match and so do two that sum to ten: 3 goes with 3 and 7 but not with 6. At the
// ends of the int range the true sum decides, so INT_MAX and -INT_MAX + 10 match, while INT_MIN
// and INT_MIN + 10 do not in either order.
TEST(MatchRule, NumbersMatchWhenEqualOrMakingTenWithoutOverflow) {
    struct Case {
        int first;
        int second;
        bool matches;
    };
    const Case cases[] = {
        {5, 5, true},  {3, 7, true},  {7, 3, true},        {3, 3, true},       {1, 9, true},
        {0, 0, true},  {3, 6, false}, {2, 9, false},       {4, 5, false},      {0, 10, true},
        {INT_MAX, 3, false},          {INT_MAX, INT_MAX, true}, {INT_MAX, -INT_MAX + 10, true},
        {INT_MIN, -1, false},         {INT_MIN, INT_MIN + 10, false}, {INT_MIN + 10, INT_MIN, false},
        {INT_MAX, INT_MAX - 8, false}, {9, 9, true}, {1, 8, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.first) + " and " + std::to_string(test.second));
        EXPECT_EQ(MatchRule::Matches(test.first, test.second), test.matches);
    }
}

TEST(Landing, NeighbourhoodIsTheTileAboveThenLeftThenRightNeverDiagonal) {
    struct Case {
        const char* name;
        const char* board;
        int xCoord;
        const char* expected;
    };
    const Case cases[] = {
        {"empty column reaches row 0 beside it", "1x1;", 1, "(0,0)(2,0)"},
        {"tile above and both sides", "111;1x1;", 1, "(1,0)(0,1)(2,1)"},
        {"short side columns are not reached diagonally", "111;x1;x1;", 1, "(1,2)"},
        {"column 0 has no left neighbour", "11;1;", 0, "(0,1)"},
        {"column 8 has no right neighbour", "xxxxxxx11;xxxxxxx1x;", 8, "(8,0)(7,1)"},
        {"nothing around", "x;", 4, "none"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const Board board = *Board::FromEncoded(test.board);
        // Count - 1 is the row of the column's last tile, or -1 for an empty column, and the side
        // cells are read one row below it. For "111;1x1;" column 1 holds one tile, so 0 is passed
        // and the sides are looked up in row 1.
        EXPECT_EQ(CellsText(Landing::Neighbourhood(board, test.xCoord, board.Count(test.xCoord) - 1)), test.expected);
    }
}

TEST(Landing, MatchingKeepsOnlyNeighboursThatMatchTheNumber) {
    const Board board = *Board::FromEncoded("151;7x3;");
    // A 3 landing in column 1 (under the 5) meets the 5 above, a 7 to the left and a 3 to the right.
    EXPECT_EQ(CellsText(Landing::Matching(board, 1, 0, 3)), "(0,1)(2,1)");
    // A 5 equals the tile above but makes 12 with the 7 and 8 with the 3. A 6 makes 11, 13 and 9
    // with the three, so it takes nothing.
    EXPECT_EQ(CellsText(Landing::Matching(board, 1, 0, 5)), "(1,0)");
    EXPECT_EQ(CellsText(Landing::Matching(board, 1, 0, 6)), "none");
}

TEST(BoardPairs, FindsEveryTileOfEveryPairOnceSideBySideFirst) {
    struct Case {
        const char* name;
        const char* board;
        const char* expected;
    };
    // In "55;5;" the sideways pair lists (0,0) and (1,0) first, and the pair down column 0 then
    // adds just (0,1), because (0,0) is already in the list.
    const Case cases[] = {
        {"a run of three across goes whole", "xx555;", "(2,0)(3,0)(4,0)"},
        {"one tile with two partners is listed once", "55;5;", "(0,0)(1,0)(0,1)"},
        {"a shorter column has no tile beside", "46;4;", "(0,0)(1,0)(0,1)"},
        {"diagonals never match", "51;1;", "none"},
        {"pairs that make ten", "37;x;", "(0,0)(1,0)"},
        {"nothing", "12;34;", "none"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(CellsText(BoardPairs::Find(*Board::FromEncoded(test.board))), test.expected);
    }
}

TEST(BoardPairs, MarkingTakesExactlyTheTilesFindLists) {
    // Seeded boards of uneven columns, with lost tiles among the numbers, as a chain leaves them.
    std::mt19937 random(77);
    std::uniform_int_distribution<int> height(0, Board::RowCount);
    std::uniform_int_distribution<int> tile(-1, 9);
    for (int round = 0; round < 300; ++round) {
        Board board;
        for (int column = 0; column < Board::ColumnCount; ++column) {
            // The height is drawn once, when the loop starts, and then one number per tile, so row
            // is a countdown and not the row being filled.
            for (int row = height(random); row > 0; --row) board.Push(column, tile(random));
        }
        SCOPED_TRACE(board.Encode());
        CloseUp::Marks expected{};
        const CellList listed = BoardPairs::Find(board);
        for (const Cell& cell : listed) {
            expected[static_cast<std::size_t>(cell.Column)][static_cast<std::size_t>(cell.Row)] = true;
        }
        CloseUp::Marks marked{};
        // The count is compared as well as the marks because a tile listed twice would set the
        // same mark in expected again and go unnoticed there, while listed.Size() would be one too
        // high.
        EXPECT_EQ(BoardPairs::Mark(board, marked), static_cast<int>(listed.Size()));
        EXPECT_EQ(marked, expected);
    }
}

TEST(CloseUp, ReportsMovementOnlyWhenATileChangesRow) {
    struct Case {
        const char* name;
        const char* board;
        std::vector<Cell> removed;
        const char* after;
        bool moved;
    };
    // What counts as movement is a tile left below a removed one. Taking both tiles of row 1 from
    // "12;34;" leaves nothing under the gaps, so the result is false, while taking (0,0) from
    // "12;34;56;" lifts the 3 and the 5 by one row.
    const Case cases[] = {
        {"removal at the open end moves nothing", "12;34;", {{0, 1}, {1, 1}}, "12;", false},
        {"a gap closes up", "12;34;56;", {{0, 0}}, "32;54;x6;", true},
        {"two gaps in one column", "1;2;3;4;5;6;", {{0, 2}, {0, 3}}, "1;2;5;6;", true},
        {"nothing removed", "12;", {}, "12;", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Board board = *Board::FromEncoded(test.board);
        CellList cells;
        for (const Cell cell : test.removed) cells.Add(cell);
        EXPECT_EQ(CloseUp::Remove(board, cells), test.moved);
        EXPECT_EQ(board.EncodeCompact(), test.after);
    }
}

}  // namespace
}  // namespace Src::Framework::GameBoard::Rules
