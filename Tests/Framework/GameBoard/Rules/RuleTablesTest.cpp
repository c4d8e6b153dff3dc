/*
 * Checks the landing, shot and board-pair rules on tables of positions built from column heights
 * or columns of numbers instead of encoded text. Two BoardOf overloads turn a table entry into a
 * Board, and the type of the entry picks between them: heights where the numbers play no part,
 * numbers where matching matters. Expected cells are {column, row} lists. Both sides pass through
 * CellsText before they are compared, so the order of the cells counts and a failure prints them.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "Framework/GameBoard/Rules/BoardPairs.h"
#include "Framework/GameBoard/Rules/CellsText.h"
#include "Framework/GameBoard/Rules/Landing.h"

namespace Src::Framework::GameBoard::Rules {
namespace {

using Testing::CellsText;

using ColumnCounts = std::array<int, Board::ColumnCount>;
using BoardNumbers = std::vector<std::vector<int>>;
constexpr int NoTile = Board::NoTile;

// Each inner list is one column from the top down, the other way round from the row-by-row board
// texts: {{4, 6}, {6}} puts 4 at (0,0), 6 at (0,1) and 6 at (1,0). Columns that are not listed
// stay empty.
Board BoardOf(const BoardNumbers& numbers) {
    Board board;
    for (std::size_t column = 0; column < numbers.size(); ++column) {
        for (const int number : numbers[column]) board.Push(static_cast<int>(column), number);
    }
    return board;
}

// Only the counts matter to the neighbourhood; the tiles are all 1s.
Board BoardOf(const ColumnCounts& counts) {
    Board board;
    for (int column = 0; column < Board::ColumnCount; ++column) {
        for (int tile = 0; tile < counts[static_cast<std::size_t>(column)]; ++tile) board.Push(column, 1);
    }
    return board;
}

TEST(RuleTables, LandingNeighbourhoodListsTheTileBelowThenLeftThenRightWithoutDiagonals) {
    struct Case {
        const char* name;
        int xCoord;
        // Row of the column's last tile, so the column's count less one and -1 when it is empty.
        // Side cells are looked up at yCoord + 1, which needs a side column of at least yCoord + 2
        // tiles: at yCoord 3 a neighbour with 4 tiles is one short.
        int yCoord;
        ColumnCounts counts;
        std::vector<Cell> expected;
    };
    const Case cases[] = {
        {"empty column reaches only the top row beside it", 4, -1, {0, 0, 0, 2, 0, 1, 0, 0, 0}, {{3, 0}, {5, 0}}},
        {"empty column between empty columns", 4, -1, {0, 0, 0, 0, 0, 0, 0, 0, 0}, {}},
        {"all three in test order", 4, 2, {0, 0, 0, 4, 3, 9, 0, 0, 0}, {{4, 2}, {3, 3}, {5, 3}}},
        {"column 0 has no left neighbour", 0, 2, {3, 5, 0, 0, 0, 0, 0, 0, 0}, {{0, 2}, {1, 3}}},
        {"column 8 has no right neighbour", 8, 1, {0, 0, 0, 0, 0, 0, 0, 3, 2}, {{8, 1}, {7, 2}}},
        {"side columns just short of the landing row", 4, 3, {0, 0, 0, 4, 4, 4, 0, 0, 0}, {{4, 3}}},
        {"side columns far shorter", 6, 5, {0, 0, 0, 0, 0, 1, 6, 2, 0}, {{6, 5}}},
        {"one side long enough", 2, 0, {0, 2, 1, 1, 0, 0, 0, 0, 0}, {{2, 0}, {1, 1}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(CellsText(Landing::Neighbourhood(BoardOf(test.counts), test.xCoord, test.yCoord)), CellsText(test.expected));
    }
}

TEST(RuleTables, AShotTakesTheMatchingNeighboursOfItsLandingCellInEveryColumn) {
    struct Case {
        const char* name;
        BoardNumbers numbers;
        int column;
        int number;
        std::vector<Cell> expected;
    };
    // Column 2 is filled to the last row with 5s between two more 5s, so a 5 would find matches if
    // the shot were let in. The empty result therefore comes from the refusal and not from a lack
    // of partners.
    const BoardNumbers fullColumn = {{}, {5}, {5, 5, 5, 5, 5, 5, 5, 5, 5}, {5}};
    const Case cases[] = {
        {"empty column takes the top tiles beside it", {{}, {5}, {}, {5, 1}}, 2, 5, {{1, 0}, {3, 0}}},
        {"empty column at the left edge", {{}, {3}}, 0, 7, {{1, 0}}},
        {"empty column beside nothing that matches", {{2}, {}, {6}}, 1, 5, {}},
        {"the tile above and a side tile", {{4, 6}, {6}, {1}}, 1, 4, {{1, 0}, {0, 1}}},
        {"a side tile that does not match stays", {{4, 6}, {6}, {1, 2}}, 1, 4, {{1, 0}, {0, 1}}},
        {"a full column refuses the shot", fullColumn, 2, 5, {}},
        {"off the board", {{5}}, 9, 5, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(CellsText(Landing::ShotTakes(BoardOf(test.numbers), test.column, test.number)),
                  CellsText(test.expected));
    }
}

TEST(RuleTables, BoardMatchesTakesEveryPairedTileOnceSidewaysFirst) {
    struct Case {
        const char* name;
        BoardNumbers numbers;
        std::vector<Cell> expected;
    };
    // The order shows in {{1, 1}, {2, 9}}: row 1 pairs 1 with 9 and lists (0,1) and (1,1), and
    // only then do the two 1s down column 0 add (0,0). Two NoTile slots side by side hold equal
    // values, yet they must not count as a pair.
    const Case cases[] = {
        {"run of three across columns", {{1}, {2}, {4}, {4}, {4}, {3}}, {{2, 0}, {3, 0}, {4, 0}}},
        {"run of three down a column", {{}, {2, 8, 2, 5}}, {{1, 0}, {1, 1}, {1, 2}}},
        {"a tile in two pairs is listed once", {{3, 3}, {7}}, {{0, 0}, {1, 0}, {0, 1}}},
        {"diagonal neighbours never pair", {{1, 5}, {5, 2}}, {}},
        {"a row pairs only where both columns reach", {{2, 5}, {8}, {5}}, {{0, 0}, {1, 0}}},
        {"sideways pairs before vertical ones", {{1, 1}, {2, 9}}, {{0, 1}, {1, 1}, {0, 0}}},
        {"missing tiles never pair", {{NoTile, 4}, {NoTile, 3}}, {}},
        {"nothing", {{1, 2, 1}, {3, 4, 3}, {5}}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(CellsText(BoardPairs::Find(BoardOf(test.numbers))), CellsText(test.expected));
    }
}

}  // namespace
}  // namespace Src::Framework::GameBoard::Rules
