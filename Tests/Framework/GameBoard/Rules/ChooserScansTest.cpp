#include "Framework/GameBoard/Rules/ChooserScans.h"
#include "Framework/GameBoard/Rules/NumberChooser.h"

#include <gtest/gtest.h>

#include <vector>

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

// The random start is drawn only when no pattern helps, so the game's random numbers come out as
// often as they always did; and the same pattern number is never handed out twice in a row.
TEST(NumberChooser, DrawsARandomStartOnlyWhenThePatternsFail) {
    // Column 1 holds a 4 between a 6 and a 4 below the top row: every pattern finds a number.
    const Board helpful = Board::FromEncoded("646;6x4;").value();
    NumberChooser chooser;
    int draws = 0;
    const auto start = [&draws] {
        ++draws;
        return 0;
    };
    EXPECT_EQ(chooser.Next(helpful, start), 4);  // three tiles: A is 4, matching 6 and 4
    EXPECT_EQ(chooser.Next(helpful, start), 6);  // two horizontal: L is 6
    EXPECT_EQ(chooser.Next(helpful, start), 4);  // plus sign
    EXPECT_EQ(draws, 0);

    // A lone 3: no pattern qualifies, so every number comes from the walk.
    NumberChooser plain;
    EXPECT_EQ(plain.Next(Board::FromEncoded("xx3;").value(), start), 3);
    EXPECT_EQ(draws, 1);
}

// The side patterns open the first three again, so on a board where every pattern helps the first
// three come round three times before the cycle is spent; a side pattern that left them closed would
// end the cycle after five numbers. 0 is the random fallback serving, which begins a fresh cycle.
TEST(NumberChooser, SidePatternsReopenTheFirstThreeUntilTheWholeCycleIsSpent) {
    // Three tiles and plus sign give 1, two horizontal 9, left 7 and right 9.
    const Board board = Board::FromEncoded("x979218;x3xx9x1;").value();
    ASSERT_EQ(ChooserScans::ThreeNumbers(board), 1);
    ASSERT_EQ(ChooserScans::TwoHorizontalNumbers(board), 9);
    ASSERT_EQ(ChooserScans::TwoPlusSignNumbers(board), 1);
    ASSERT_EQ(ChooserScans::LeftNumber(board), 7);
    ASSERT_EQ(ChooserScans::RightNumber(board), 9);
    const std::vector<int> expected = {
        1, 9, 1, 7,  // the first three, then left, which opens them again
        1, 9, 1, 9,  // the first three again, then right, which opens them once more
        1, 9, 1, 0,  // the first three a third time; both sides are spent, so the fallback serves
        1, 9,        // and a fresh cycle starts from the top
    };
    NumberChooser chooser;
    std::vector<int> handed;
    for (std::size_t call = 0; call < expected.size(); ++call) handed.push_back(chooser.TakePatternNumber(board));
    EXPECT_EQ(handed, expected);
}

}  // namespace
}  // namespace Src::Framework::GameBoard::Rules
