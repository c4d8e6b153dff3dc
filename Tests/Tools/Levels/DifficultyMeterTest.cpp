#include "DifficultyMeter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "LevelPlaythrough.h"

namespace Tools::Levels {
namespace {

using Src::Framework::GameBoard::Rules::Board;

Board BoardOf(const char* encoded) {
    const auto board = Board::FromEncoded(encoded);
    EXPECT_TRUE(board.has_value()) << encoded;
    return board.value_or(Board{});
}

// Small levels whose chances are worked out by hand from the landing and board-wide rules. A measured
// chance is a share of 4000 games, so it may miss the exact one by a few hundredths.
TEST(DifficultyMeterTest, SmallLevelsMeasureAsWorkedOutByHand) {
    struct Case {
        const char* why;
        const char* encoded;
        std::vector<int> presets;
        int moves;
        double randomChance;
        double sensibleChance;
    };
    const Case cases[] = {
        // A 5 alone: a 5 under it (column 0) or beside it (column 1) clears both; the seven other
        // columns leave two tiles and no move. The sensible player always takes one of the two.
        {"one tile, one move", "5;", {5}, 1, 2.0 / 9.0, 1.0},
        // No preset numbers: the chooser hands out the board's last tile, a 5, and the move is played.
        {"the chooser's number is played", "5;", {}, 1, 2.0 / 9.0, 1.0},
        // Only the 9 beside the 1 (column 1) clears it; the 4 and 6 slide up and go in the board-wide
        // check. The sensible player sees that it clears the most.
        {"board-wide chain", "1;4;6;", {9}, 1, 1.0 / 9.0, 1.0},
        // A 4 matches neither a 1 nor a 2, and with one move nobody wins.
        {"no win", "12;", {4}, 1, 0.0, 0.0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.why);
        const LevelDifficulty measured = DifficultyMeter().Measure(BoardOf(test.encoded), test.presets, test.moves);
        EXPECT_EQ(measured.random.games, DifficultyMeter::DefaultGames);
        EXPECT_EQ(measured.sensible.games, DifficultyMeter::DefaultGames);
        EXPECT_NEAR(measured.random.WinChance(), test.randomChance, 0.025);
        EXPECT_NEAR(measured.sensible.WinChance(), test.sensibleChance, 1e-12);
        EXPECT_EQ(measured.Score().has_value(), test.sensibleChance > 0.0);
    }
}

// Moves beyond the presets are numbers the chooser hands out, and each is another chance to win.
TEST(DifficultyMeterTest, SpareMovesMakeALevelEasier) {
    const Board board = BoardOf("5;");
    const LevelDifficulty one = DifficultyMeter().Measure(board, {5}, 1);
    const LevelDifficulty four = DifficultyMeter().Measure(board, {5}, 4);
    EXPECT_GT(four.random.WinChance(), one.random.WinChance() + 0.1);
    ASSERT_TRUE(four.random.Score() && one.random.Score());
    EXPECT_LT(*four.random.Score(), *one.random.Score());
}

TEST(DifficultyMeterTest, TheSameLevelAlwaysMeasuresTheSame) {
    const Board board = BoardOf("3517;x82;");
    const LevelDifficulty first = DifficultyMeter().Measure(board, {7, 2, 5}, 6);
    const LevelDifficulty again = DifficultyMeter().Measure(board, {7, 2, 5}, 6);
    EXPECT_EQ(first.random.wins, again.random.wins);
    EXPECT_EQ(first.sensible.wins, again.sensible.wins);
    // Another level gets other games.
    EXPECT_NE(DifficultyMeter::SeedOf(board, {7, 2, 5}, 6, PlayerModel::Random),
              DifficultyMeter::SeedOf(board, {7, 2, 5}, 7, PlayerModel::Random));
}

TEST(DifficultyMeterTest, ScoreIsTenTimesTheDecadesOfTheWinChance) {
    struct Case {
        int games;
        int wins;
        std::optional<double> score;
        const char* text;
    };
    const Case cases[] = {
        {1000, 1, 30.0, "30.0"}, {1000, 1000, 0.0, "0.0"}, {1000, 100, 10.0, "10.0"}, {1000, 0, std::nullopt, "> 30.0"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        const ModelFigures figures{test.games, test.wins};
        ASSERT_EQ(figures.Score().has_value(), test.score.has_value());
        if (test.score) {
            EXPECT_NEAR(*figures.Score(), *test.score, 1e-9);
        }
        EXPECT_EQ(figures.Text(), test.text);
    }
}

// The sensible player takes the column that clears the most; the random one any open column.
TEST(DifficultyMeterTest, PlayerModelsPickOnlyOpenColumns) {
    SeededRandom random(3);
    for (int pick = 0; pick < 50; ++pick) {
        EXPECT_EQ(LevelPlaythrough::PickColumn(BoardOf("1;4;6;"), 9, PlayerModel::Sensible, random), 1);
        const int tie = LevelPlaythrough::PickColumn(BoardOf("5;"), 5, PlayerModel::Sensible, random);
        EXPECT_TRUE(tie == 0 || tie == 1) << tie;
    }
    // Every column full but the last.
    Board nearlyFull;
    for (int column = 0; column < Board::ColumnCount - 1; ++column) {
        for (int row = 0; row < Board::RowCount; ++row) nearlyFull.Push(column, 1 + (column + row) % 4);
    }
    nearlyFull.Push(Board::ColumnCount - 1, 7);
    for (const PlayerModel model : {PlayerModel::Random, PlayerModel::Sensible}) {
        EXPECT_EQ(LevelPlaythrough::PickColumn(nearlyFull, 2, model, random), Board::ColumnCount - 1);
    }
    for (int row = 1; row < Board::RowCount; ++row) nearlyFull.Push(Board::ColumnCount - 1, 7);
    EXPECT_EQ(LevelPlaythrough::PickColumn(nearlyFull, 2, PlayerModel::Random, random), -1);
}

}  // namespace
}  // namespace Tools::Levels
