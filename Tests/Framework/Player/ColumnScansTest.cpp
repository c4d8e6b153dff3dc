/*
 * Checks the scans that pick a number from the board's columns. The pattern scans look at the
 * landing cell, just below a column's last tile, and compare the tile above it with the tiles to
 * its left and right; two numbers match when they are equal or add up to ten, and 0 means no
 * match. The random walks start at a chosen column, move right with wrap-around to the first
 * filled one and take a tile from it.
 */
#include "Framework/Player/ColumnScans.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Engine/Core/Random.h"
#include "PlayerBoard.h"

namespace Src::Framework::Player {
namespace {

using Testing::PlayerBoard;
using Testing::StartNextWalkAt;

class ColumnScansTest : public ::testing::Test {
protected:
    // The walks draw from a shared random generator, so it is put back to its default seed for the
    // tests that follow.
    void TearDown() override { Engine::Random::Seed(Engine::Random::DefaultSeed); }
};

// Each string is one column from top to bottom with one digit per tile. The numbers are the
// results expected from the five scans on that same board.
struct ScanCase {
    const char* name;
    std::vector<std::string> board;
    int three;
    int twoHorizontal;
    int twoPlusSign;
    int left;
    int right;
};

TEST_F(ColumnScansTest, PatternScansFindTheFirstQualifyingColumn) {
    // In the first case the landing cell of column 1 is in row 1, with 4 above, 6 on the left and
    // 4 on the right. The 4 and 6 add up to ten and the two 4s are equal, so the scans give 4,
    // except the horizontal one, which gives the left tile's 6. In the edge column cases only the
    // one-sided scans find a match.
    const ScanCase cases[] = {
        // Column 1 holds a 4; beside the landing cell sit a 6 on the left and a 4 on the right.
        {"four between six and four", {"363", "4", "343"}, 4, 6, 4, 4, 4},
        {"equal on one side, ten on the other", {"", "", "72", "2", "18"}, 2, 2, 2, 2, 2},
        // A 3 with a 7 beside its landing cell on the left and a 2 on the right.
        {"only the left side matches", {"17", "3", "12"}, 0, 0, 3, 3, 0},
        {"only the right side matches", {"12", "3", "17"}, 0, 0, 3, 0, 3},
        // Both sides are there but the column between them is empty.
        {"sides without a tile above", {"5", "", "5"}, 0, 0, 0, 0, 0},
        // Tiles level with the last tile are beside it, not beside the landing cell.
        {"neighbours level with the last tile", {"5", "5", "5"}, 0, 0, 0, 0, 0},
        {"left pattern in the last column", {"", "", "", "", "", "", "", "55", "5"}, 0, 0, 0, 5, 0},
        {"right pattern in the first column", {"5", "55"}, 0, 0, 0, 0, 5},
        {"nothing matches", {"1", "23", "4"}, 0, 0, 0, 0, 0},
        {"empty board", {}, 0, 0, 0, 0, 0},
        // Only the left side of column 1 matches; column 3 is the first full three-tile pattern.
        {"later column serves when earlier ones fall short", {"19", "1", "25", "5", "25"}, 5, 5, 1, 1, 5},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PlayerBoard board(c.board);
        EXPECT_EQ(ColumnScans::ThreeNumbers(board.columns), c.three);
        EXPECT_EQ(ColumnScans::TwoHorizontalNumbers(board.columns), c.twoHorizontal);
        EXPECT_EQ(ColumnScans::TwoPlusSignNumbers(board.columns), c.twoPlusSign);
        EXPECT_EQ(ColumnScans::LeftNumber(board.columns), c.left);
        EXPECT_EQ(ColumnScans::RightNumber(board.columns), c.right);
    }
}

TEST_F(ColumnScansTest, ATileWhoseObjectIsGoneCountsAsAbsent) {
    PlayerBoard board({"363", "4", "343"});
    // Removes the 6 to the left of column 1's landing cell. Scans that need that side now give 0,
    // while the right side still matches.
    board.world.Destroy(board.columns[0].NumberList[1]->Object());
    // The tile's object is gone only after the world has stepped.
    board.world.Step(1.0f / 60.0f);

    EXPECT_EQ(ColumnScans::ThreeNumbers(board.columns), 0);
    EXPECT_EQ(ColumnScans::TwoHorizontalNumbers(board.columns), 0);
    EXPECT_EQ(ColumnScans::RightNumber(board.columns), 4);
}

TEST_F(ColumnScansTest, RandomWalkTakesTheLastTileOfTheFirstFilledColumnFromItsStart) {
    const PlayerBoard board({"", "", "", "1", "", "", "23"});
    struct WalkCase {
        int start;
        int expected;
    };
    // Start 4 passes two empty columns and takes the 3 at the bottom of column 6. Start 7 finds
    // nothing up to the end, wraps round and reaches the 1 in column 3.
    const WalkCase cases[] = {{0, 1}, {3, 1}, {4, 3}, {6, 3}, {7, 1}, {8, 1}};
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.start);
        StartNextWalkAt(c.start);
        EXPECT_EQ(ColumnScans::LastTileOfRandomColumn(board.columns), c.expected);
    }
}

TEST_F(ColumnScansTest, RandomTileWalkStaysInTheFirstFilledColumnFromItsStart) {
    const PlayerBoard board({"", "", "8", "", "", "", "46"});
    struct WalkCase {
        int start;
        std::set<int> possible;
    };
    // Which tile is drawn is left open, but the column is not: from start 3 only the 4 or the 6 of
    // column 6 will do.
    const WalkCase cases[] = {{0, {8}}, {2, {8}}, {3, {4, 6}}, {6, {4, 6}}, {7, {8}}};
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.start);
        StartNextWalkAt(c.start);
        EXPECT_TRUE(c.possible.contains(ColumnScans::RandomTileOfRandomColumn(board.columns)));
    }
}

TEST_F(ColumnScansTest, RandomTileWalkReachesEveryTileOfTheColumn) {
    const PlayerBoard board({"", "", "", "", "", "", "", "", "4619"});
    std::set<int> seen;
    // Every start leads to the only filled column, and 200 draws over four tiles make it very
    // unlikely that one is missed.
    for (int draw = 0; draw < 200; ++draw) seen.insert(ColumnScans::RandomTileOfRandomColumn(board.columns));

    EXPECT_EQ(seen, (std::set<int>{1, 4, 6, 9}));
}

TEST_F(ColumnScansTest, WalksOverAnEmptyBoardGiveOne) {
    const PlayerBoard board({});
    // Covers all nine starting columns. The walks fall back to 1 on an empty board, unlike the
    // pattern scans, which give 0.
    for (int start = 0; start < 9; ++start) {
        SCOPED_TRACE(start);
        StartNextWalkAt(start);
        EXPECT_EQ(ColumnScans::LastTileOfRandomColumn(board.columns), 1);
        EXPECT_EQ(ColumnScans::RandomTileOfRandomColumn(board.columns), 1);
    }
}

}  // namespace
}  // namespace Src::Framework::Player
