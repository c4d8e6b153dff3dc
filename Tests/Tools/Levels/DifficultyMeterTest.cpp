#include "DifficultyMeter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tools::Levels {
namespace {

Src::Framework::GameBoard::Rules::Board BoardOf(const char* encoded) {
    const auto board = Src::Framework::GameBoard::Rules::Board::FromEncoded(encoded);
    EXPECT_TRUE(board.has_value()) << encoded;
    return board.value_or(Src::Framework::GameBoard::Rules::Board{});
}

// Small levels worked out by hand, shot by shot, from the landing and board-wide rules.
TEST(DifficultyMeterTest, SmallLevelsMeasureAsWorkedOutByHand) {
    struct Case {
        const char* why;
        const char* encoded;
        std::vector<int> presets;
        int moves;
        LevelDifficulty::Verdict verdict;
        double winChance;
        int winningFirstShots;
        std::vector<int> shortestWin;
    };
    const Case cases[] = {
        // A 5 alone: a 5 shot under it (column 0) or beside it (column 1) clears both; the seven other
        // columns leave two tiles and no number.
        {"one tile", "5;", {5}, 1, LevelDifficulty::Verdict::Won, 2.0 / 9.0, 2, {0}},
        // A 3, then a 7 and a 3: the 7 under or beside the 3 wins at once (2 of 9). A 7 into column 2
        // leaves 3 _ 7 in the top row, and only the 3 into column 1 between them clears all (1 of 9);
        // a 7 anywhere further right leaves two tiles that one 3 cannot both clear.
        {"two shots", "3;", {7, 3}, 2, LevelDifficulty::Verdict::Won, 2.0 / 9.0 + 1.0 / 81.0, 3, {0}},
        // Only the 9 beside the 1 (column 1) clears it; the 4 and 6 slide up and go in the board-wide
        // check. Under the 6, or anywhere else, nothing matches.
        {"board-wide chain", "1;4;6;", {9}, 1, LevelDifficulty::Verdict::Won, 1.0 / 9.0, 1, {1}},
        // Two 5s for a 5: the first wins under or beside it (2 of 9); a first 5 in column 2 leaves
        // 5 _ 5, which the second 5 clears from between them (1 of 9).
        {"two of the same", "5;", {5, 5}, 2, LevelDifficulty::Verdict::Won, 2.0 / 9.0 + 1.0 / 81.0, 3, {0}},
        // The same with one move: the second 5 is never handed out.
        {"moves cut the presets", "5;", {5, 5}, 1, LevelDifficulty::Verdict::Won, 2.0 / 9.0, 2, {0}},
        // A 4 matches neither a 1 nor a 2: no column wins.
        {"proven lost", "12;", {4}, 3, LevelDifficulty::Verdict::Lost, 0.0, 0, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.why);
        const LevelDifficulty measured = DifficultyMeter().Measure(BoardOf(test.encoded), test.presets, test.moves);
        EXPECT_EQ(measured.verdict, test.verdict);
        EXPECT_NEAR(measured.winChance, test.winChance, 1e-12);
        EXPECT_EQ(measured.openFirstShots, 9);
        EXPECT_EQ(measured.winningFirstShots, test.winningFirstShots);
        EXPECT_EQ(measured.shortestWin, test.shortestWin);
        if (test.verdict == LevelDifficulty::Verdict::Won) {
            ASSERT_TRUE(measured.Score().has_value());
            EXPECT_NEAR(*measured.Score(), 10.0 * std::log10(1.0 / test.winChance), 1e-9);
        } else {
            EXPECT_FALSE(measured.Score().has_value());
        }
    }
}

TEST(DifficultyMeterTest, ScoreIsTenTimesTheDecadesOfTheWinChance) {
    LevelDifficulty won;
    won.verdict = LevelDifficulty::Verdict::Won;
    won.winChance = 0.001;
    EXPECT_NEAR(*won.Score(), 30.0, 1e-9);
    won.winChance = 1.0;
    EXPECT_NEAR(*won.Score(), 0.0, 1e-12);
}

TEST(DifficultyMeterTest, SearchStoppedByItsBudgetGivesNoVerdictAndNoScore) {
    // Six numbers over a spread board reach far more than ten positions.
    const LevelDifficulty measured =
        DifficultyMeter(10).Measure(BoardOf("123456789;987654321;"), {1, 2, 3, 4, 5, 6}, 6);
    EXPECT_EQ(measured.verdict, LevelDifficulty::Verdict::Unknown);
    EXPECT_FALSE(measured.Score().has_value());
    EXPECT_TRUE(measured.shortestWin.empty());
}

TEST(DifficultyMeterTest, ShortestWinComesFirstFromTheLeft) {
    // 2 over 8, then 8, 2 and 5: no first shot clears both tiles, and both the 8 under the column and
    // the 8 beside it leave one tile that the 2 clears. The meter gives the leftmost two-shot win.
    const LevelDifficulty measured = DifficultyMeter().Measure(BoardOf("2;8;"), {8, 2, 5}, 3);
    ASSERT_EQ(measured.verdict, LevelDifficulty::Verdict::Won);
    EXPECT_EQ(measured.shortestWin, (std::vector<int>{0, 0}));
}

}  // namespace
}  // namespace Tools::Levels
