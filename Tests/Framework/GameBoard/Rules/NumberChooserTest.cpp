#include "Framework/GameBoard/Rules/NumberChooser.h"

#include <gtest/gtest.h>

namespace Src::Framework::GameBoard::Rules {
namespace {

Board BoardOf(const char* encoded) { return Board::FromEncoded(encoded).value(); }

// The random start is drawn only when no pattern helps, so the game's random numbers come out as
// often as they always did; and the same pattern number is never handed out twice in a row.
TEST(NumberChooser, DrawsARandomStartOnlyWhenThePatternsFail) {
    // Column 1 holds a 4 between a 6 and a 4 below the top row: every pattern finds a number.
    const Board helpful = BoardOf("646;6x4;");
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
    EXPECT_EQ(plain.Next(BoardOf("xx3;"), start), 3);
    EXPECT_EQ(draws, 1);
}

}  // namespace
}  // namespace Src::Framework::GameBoard::Rules
