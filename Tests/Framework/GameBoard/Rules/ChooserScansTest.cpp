#include "Framework/GameBoard/Rules/ChooserScans.h"

#include <gtest/gtest.h>

namespace Src::Framework::GameBoard::Rules {
namespace {

TEST(ChooserScans, EachPatternAnswersWithTheFirstQualifyingColumnOrZero) {
    struct Case {
        const char* name;
        const char* board;
        int three, twoHorizontal, twoPlusSign, left, right;
    };
    const Case cases[] = {
        // Column 1 holds a 4, with a 6 beside it on the left and a 4 on the right.
        {"above matches both sides", "143;6x4;", 4, 6, 4, 4, 4},
        {"only the sides match each other", "515;4x6;", 0, 4, 0, 0, 0},
        {"the left pattern never looks at column 0", "33;x3;", 0, 0, 0, 0, 3},
        {"the right pattern never looks at the last column", "33;3x;", 0, 0, 0, 3, 0},
        {"the last column's left neighbour counts", "xxxxxxx22;xxxxxxx8x;", 0, 0, 0, 2, 0},
        {"an empty board", "", 0, 0, 0, 0, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const Board board = *Board::FromEncoded(test.board);
        EXPECT_EQ(ChooserScans::ThreeNumbers(board), test.three);
        EXPECT_EQ(ChooserScans::TwoHorizontalNumbers(board), test.twoHorizontal);
        EXPECT_EQ(ChooserScans::TwoPlusSignNumbers(board), test.twoPlusSign);
        EXPECT_EQ(ChooserScans::LeftNumber(board), test.left);
        EXPECT_EQ(ChooserScans::RightNumber(board), test.right);
    }
}

TEST(ChooserScans, FallbackWalksFromItsStartRoundTheNineColumns) {
    const Board board = *Board::FromEncoded("xx7xxx1;xxxxxx4;");
    EXPECT_EQ(ChooserScans::LastTileFrom(board, 3), 4);
    EXPECT_EQ(ChooserScans::LastTileFrom(board, 7), 7);
    EXPECT_EQ(ChooserScans::LastTileFrom(board, 2), 7);
    EXPECT_EQ(ChooserScans::TileFrom(board, 4, [](int) { return 0; }), 1);  // row 0 of column 6 holds a 1
    EXPECT_EQ(ChooserScans::LastTileFrom(Board{}, 5), ChooserScans::EmptyBoardNumber);
}

}  // namespace
}  // namespace Src::Framework::GameBoard::Rules
