#include "Framework/GameBoard/Rules/SolvedPositions.h"

#include <gtest/gtest.h>

#include "Framework/GameBoard/Rules/LevelSolver.h"

namespace Src::Framework::GameBoard::Rules {
namespace {

Board MirrorOf(const Board& board) {
    Board mirror;
    for (int column = 0; column < Board::ColumnCount; ++column) {
        const int from = Board::ColumnCount - 1 - column;
        for (int row = 0; row < board.Count(from); ++row) mirror.Push(column, board.At(from, row));
    }
    return mirror;
}

TEST(SolvedPositions, ABoardAndItsMirrorImageShareOneKeyUnlessTheFutureReadsFromTheLeft) {
    const Board board = *Board::FromEncoded("9124;37;5;");
    const Board mirror = MirrorOf(board);
    ASSERT_NE(board, mirror);

    EXPECT_EQ(SolvedPositions::KeyOf(board, 3), SolvedPositions::KeyOf(mirror, 3));
    EXPECT_NE(SolvedPositions::KeyOf(board, 3), SolvedPositions::KeyOf(mirror, 4));
    EXPECT_NE(SolvedPositions::KeyOf(board, 3), SolvedPositions::KeyOf(*Board::FromEncoded("9124;37;6;"), 3));
    // The chooser reads the board from the left, so there the two stay apart.
    EXPECT_NE(SolvedPositions::ExactKeyOf(board, 3), SolvedPositions::ExactKeyOf(mirror, 3));

    SolvedPositions lost;
    lost.AddLost(SolvedPositions::KeyOf(board, 3), 1);
    EXPECT_TRUE(lost.LostWith(SolvedPositions::KeyOf(mirror, 3), 1));
    EXPECT_FALSE(lost.LostWith(SolvedPositions::KeyOf(mirror, 3), 2));
    EXPECT_EQ(lost.Size(), 1u);
}

// On a board that is its own mirror image every shot has a twin on the other side, and the search
// proves each pair lost once. Taking them as two positions costs about twice the budget given here,
// and the level would come out unknown.
TEST(SolvedPositions, ASymmetricLevelIsProvenLostWithinHalfTheSearch) {
    const Board board = *Board::FromEncoded("135797531;246868642;");
    ASSERT_EQ(board, MirrorOf(board));
    LevelSolver solver(18'000);
    const SolveResult result = solver.Solve(board, {3, 3, 3, 7, 7, 7, 2}, 7);
    EXPECT_EQ(result.verdict, SolveVerdict::Lost) << result.positions << " positions";
}

}  // namespace
}  // namespace Src::Framework::GameBoard::Rules
