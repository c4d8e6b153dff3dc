#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <fstream>
#include <sstream>

#include "DifficultyCurve.h"
#include "DifficultyMeter.h"
#include "Framework/GameBoard/Rules/Board.h"
#include "Framework/GameBoard/Rules/Turn.h"

namespace Tools::Levels {
namespace {

using Src::Framework::GameBoard::Rules::Board;
using Src::Framework::GameBoard::Rules::Turn;

nlohmann::json Levels(const std::string& name, const char* node = nullptr) {
    std::ifstream file(std::string(TENSHOT_DATA_DIR) + "/" + name);
    std::stringstream text;
    text << file.rdbuf();
    const nlohmann::json document = nlohmann::json::parse(text.str());
    return (node ? document.at(node) : document).at("levels");
}

nlohmann::json DatabaseLevels() { return Levels("database.json", "all_levels"); }

std::vector<std::vector<int>> DatabaseSolutions() {
    std::ifstream file(std::string(TENSHOT_TEST_DATA_DIR) + "/database_solutions.json");
    std::stringstream text;
    text << file.rdbuf();
    return nlohmann::json::parse(text.str()).at("solutions").get<std::vector<std::vector<int>>>();
}

// The generator stores each level's difficulty in tenths as levelOfHardness.
std::vector<double> StoredScores(const nlohmann::json& levels) {
    std::vector<double> scores;
    for (const auto& level : levels) scores.push_back(level.at("levelOfHardness").get<int>() / 10.0);
    return scores;
}

Board BoardOf(const nlohmann::json& level) { return Board::FromEncoded(level.at("encodedLevel").get<std::string>()).value(); }

// Whether some shot of the stored win sets off a board-wide check that clears tiles.
bool WinHasAChain(const nlohmann::json& level, const std::vector<int>& shots) {
    Board board = BoardOf(level);
    const auto presets = level.at("presetNumbers").get<std::vector<int>>();
    bool chain = false;
    for (std::size_t shot = 0; shot < shots.size(); ++shot) {
        const auto outcome = Turn::Play(board, shots[shot], presets[shot], 1);
        chain = chain || outcome.tilesRemoved > outcome.landingRemoved;
    }
    return chain;
}

// The levels as the player meets them: the built-in ones, then the database's.
nlohmann::json PlayOrder() {
    nlohmann::json levels = Levels("built_in_levels.json");
    for (const auto& level : DatabaseLevels()) levels.push_back(level);
    return levels;
}

LevelDifficulty MeasureLevel(const nlohmann::json& level) {
    return DifficultyMeter().Measure(BoardOf(level), level.at("presetNumbers").get<std::vector<int>>(),
                                     level.at("remainingMoves").get<int>());
}

// From level 1 to level 200 the ten-level average of the stored figures never falls, every step of ten
// is harder than the one before by less than two points, and its tenth level is a breather.
TEST(ShippedLevelCurveTest, TheWholeGameRisesGentlyInPlayOrderWithABreatherEveryTenth) {
    const nlohmann::json levels = PlayOrder();
    ASSERT_GE(levels.size(), 200u);
    // The database's steps line up with the game's only when the built-in levels fill whole steps.
    ASSERT_EQ(Levels("built_in_levels.json").size() % DifficultyCurve::StepLength, 0u);

    const std::vector<double> scores = StoredScores(levels);
    const auto fall = DifficultyCurve::FirstFall(scores);
    EXPECT_FALSE(fall.has_value()) << "the ten levels from level " << fall.value_or(0) + 1
                                   << " are easier on average than the ten before them";
    std::optional<double> previous;
    for (std::size_t step = 0; (step + 1) * DifficultyCurve::StepLength <= scores.size(); ++step) {
        SCOPED_TRACE("step from level " + std::to_string(step * DifficultyCurve::StepLength + 1));
        const std::size_t breather = step * DifficultyCurve::StepLength + DifficultyCurve::StepLength - 1;
        ASSERT_TRUE(DifficultyCurve::IsBreather(breather));
        const double average = *DifficultyCurve::StepAverage(scores, step);
        EXPECT_LT(scores[breather], average) << "breather " << breather + 1;
        if (previous) {
            EXPECT_GT(average, *previous);
            EXPECT_LT(average - *previous, 2.0);
        }
        previous = average;
    }
    EXPECT_GE(*previous, 10.0) << "the last levels are hard for a sensible player";
}

// Level 1 is won by most players who shoot anywhere at all.
TEST(ShippedLevelCurveTest, LevelOneIsWonByAlmostAnyPlay) {
    const LevelDifficulty first = MeasureLevel(PlayOrder().at(0));
    EXPECT_GE(first.random.WinChance(), 0.6);
    EXPECT_EQ(first.sensible.wins, first.sensible.games);
}

TEST(ShippedLevelCurveTest, BoardsGrowFromAFewTilesToDenseOnesWithChains) {
    const nlohmann::json database = DatabaseLevels();
    const auto solutions = DatabaseSolutions();
    ASSERT_EQ(solutions.size(), database.size());
    ASSERT_GE(database.size(), 60u);
    auto averageTiles = [&](std::size_t first) {
        double tiles = 0.0;
        int counted = 0;
        for (std::size_t position = first; position < first + 20; ++position) {
            if (DifficultyCurve::IsBreather(position)) continue;
            tiles += BoardOf(database[position]).TileCount();
            ++counted;
        }
        return tiles / counted;
    };
    const double first = averageTiles(0);
    const double last = averageTiles(database.size() - 20);
    EXPECT_LE(first, 16.0);
    EXPECT_GE(last, 28.0);
    // Most of the last fifty levels are won only through board-wide chains.
    int chained = 0;
    for (std::size_t position = database.size() - 50; position < database.size(); ++position) {
        chained += WinHasAChain(database[position], solutions[position]);
    }
    EXPECT_GE(chained, 40) << "of the last 50 levels";
}

// The stored figures are the meter's: every built-in level and a sample of the database's spread over
// the list is measured again (fewer under the address sanitizer, which plays many times slower) and
// must come out to the tenth as stored. `solve --difficulty` measures them all.
// GCC names the address sanitizer with a macro, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define TENSHOT_TEST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TENSHOT_TEST_UNDER_ASAN 1
#endif
#endif

TEST(ShippedLevelCurveTest, StoredDifficultiesAreWhatTheMeterMeasures) {
    std::vector<std::size_t> sample;
#if defined(TENSHOT_TEST_UNDER_ASAN)
    for (std::size_t position = 0; position < 200; position += 25) sample.push_back(position);
#else
    for (std::size_t position = 0; position < 20; ++position) sample.push_back(position);
    for (std::size_t position = 23; position < 200; position += 11) sample.push_back(position);
#endif
    const nlohmann::json levels = PlayOrder();
    for (const std::size_t position : sample) {
        SCOPED_TRACE("level " + std::to_string(position + 1));
        ASSERT_LT(position, levels.size());
        const LevelDifficulty measured = MeasureLevel(levels[position]);
        ASSERT_TRUE(measured.Score().has_value()) << "every level has a figure";
        EXPECT_EQ(std::lround(*measured.Score() * 10.0), levels[position].at("levelOfHardness").get<int>());
    }
}

}  // namespace
}  // namespace Tools::Levels
