#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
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

TEST(ShippedLevelCurveTest, AGameOfTwoHundredLevelsWhoseDatabaseStepsRiseWithABreatherEveryTenth) {
    const nlohmann::json builtIn = Levels("built_in_levels.json");
    const nlohmann::json database = DatabaseLevels();
    ASSERT_GE(builtIn.size() + database.size(), 200u);
    // The database's steps line up with the game's only when the built-in levels fill whole steps.
    ASSERT_EQ(builtIn.size() % DifficultyCurve::StepLength, 0u);

    const std::vector<double> scores = StoredScores(database);
    const auto fall = DifficultyCurve::FirstFall(scores);
    EXPECT_FALSE(fall.has_value()) << "the ten levels from database position " << fall.value_or(0)
                                   << " are easier on average than the ten before them";
    for (std::size_t step = 0; (step + 1) * DifficultyCurve::StepLength <= scores.size(); ++step) {
        const std::size_t breather = step * DifficultyCurve::StepLength + DifficultyCurve::StepLength - 1;
        ASSERT_TRUE(DifficultyCurve::IsBreather(breather));
        EXPECT_LT(scores[breather], *DifficultyCurve::StepAverage(scores, step)) << "breather " << breather;
    }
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

// The stored figures are the meter's: a sample of levels spread over the list, picked because each is
// searched in a few hundredths of a second, is measured again (fewer under the address sanitizer,
// which runs the search many times slower). `solve --difficulty` measures them all.
TEST(ShippedLevelCurveTest, StoredDifficultiesAreWhatTheMeterMeasures) {
#if defined(__SANITIZE_ADDRESS__)
    const std::vector<std::size_t> sample = {3, 49, 103, 163};
#else
    const std::vector<std::size_t> sample = {3, 14, 25, 37, 49, 66, 79, 90, 103, 131, 157, 163};
#endif
    const nlohmann::json database = DatabaseLevels();
    for (const std::size_t position : sample) {
        SCOPED_TRACE(position);
        ASSERT_LT(position, database.size());
        const auto& level = database[position];
        const LevelDifficulty measured = DifficultyMeter().Measure(
            BoardOf(level), level.at("presetNumbers").get<std::vector<int>>(), level.at("remainingMoves").get<int>());
        ASSERT_TRUE(measured.Score().has_value());
        EXPECT_EQ(std::lround(*measured.Score() * 10.0), level.at("levelOfHardness").get<int>());
    }
}

}  // namespace
}  // namespace Tools::Levels
