/*
 * Checks the built-in levels and the shipped database for their numbering and growing size, then
 * proves each level winnable by playing it. The stored solutions are matched to levels by
 * position, so both lists must keep the same order and length. Each replay goes through the replay
 * command, and its printed output is what gets judged.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "App/ReplayCommand.h"
#include "Framework/Main/BusSystem.h"
#include "Scenes/BuiltInLevels.h"

namespace {

using Src::Framework::Main::BusSystem;

// Counts digits only, so "343;152;5x8;" has 8 tiles: 'x' marks an empty cell and ';' ends a row.
int TileCount(const std::string& encoded) {
    int tiles = 0;
    for (const char symbol : encoded) tiles += symbol >= '0' && symbol <= '9';
    return tiles;
}

// A file that can't be opened leaves the text empty, and parse then throws, which fails the test.
nlohmann::json ReadJson(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return nlohmann::json::parse(text.str());
}

// One winning shot sequence per shipped level, found by the level designers' tool.
std::vector<std::vector<int>> StoredSolutions(const std::string& name) {
    return ReadJson(std::string(TENSHOT_TEST_DATA_DIR) + "/" + name).at("solutions").get<std::vector<std::vector<int>>>();
}

// Plays every level with its stored shots in the real game; only the preset numbers are played, so
// the win never depends on chosen numbers.
void ExpectEveryLevelWon(const nlohmann::json& levels, const std::vector<std::vector<int>>& solutions) {
    ASSERT_EQ(solutions.size(), levels.size());
    for (std::size_t index = 0; index < levels.size(); ++index) {
        SCOPED_TRACE(index);
        // The bus is shared by the whole process, so each level starts without handlers or state
        // from the one before.
        BusSystem::ResetForTests();
        App::ReplayOptions options;
        options.levelJson = levels[index].dump();
        for (const int column : solutions[index]) {
            // Shots 3, 0, 5 become "3,0,5", the form the replay options take.
            options.shots += (options.shots.empty() ? "" : ",") + std::to_string(column);
        }
        ASSERT_LE(solutions[index].size(), levels[index].at("presetNumbers").size());
        std::ostringstream out;
        std::ostringstream errors;
        ASSERT_EQ(App::ReplayCommand::Run(options, out, errors), 0) << errors.str();
        std::string last;
        std::istringstream lines(out.str());
        // The result is the last line printed, after the lines for the turns, so only that one is
        // kept.
        for (std::string line; std::getline(lines, line);) last = line;
        EXPECT_EQ(nlohmann::json::parse(last).at("result"), "win") << last;
    }
    BusSystem::ResetForTests();
}

TEST(BuiltInLevelsTest, TwentyOrMoreLevelsOfRisingSizeWithMovesAndPresetNumbers) {
    const auto levels = Scenes::BuiltInLevels::Load();
    // Also guards the code below: with fewer than five levels, `levels.size() - 5` would wrap
    // round to a huge index.
    ASSERT_GE(levels.size(), 20u);
    for (std::size_t index = 0; index < levels.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(levels[index].levelNo, static_cast<int>(index));
        EXPECT_GT(levels[index].remainingMoves, 0);
        EXPECT_FALSE(levels[index].presetNumbers.empty());
    }
    // The last five levels hold clearly more tiles than the first five.
    auto tilesOf = [&](std::size_t from) {
        int tiles = 0;
        for (std::size_t index = from; index < from + 5; ++index) tiles += TileCount(levels[index].encodedLevel);
        return tiles;
    };
    // More than double is asked for: if the first five levels hold 40 tiles together, the last
    // five need at least 81.
    EXPECT_GT(tilesOf(levels.size() - 5), 2 * tilesOf(0));
}

TEST(BuiltInLevelsTest, EveryLevelIsWonInTheGameByItsStoredShots) {
    ExpectEveryLevelWon(nlohmann::json::parse(Scenes::BuiltInLevels::Text()).at("levels"),
                        StoredSolutions("built_in_solutions.json"));
}

TEST(BuiltInLevelsTest, TheShippedDatabaseMakesAGameOfTwoHundredWinnableLevelsWithTheBuiltInOnes) {
    const nlohmann::json database = ReadJson(TENSHOT_DATA_DIR "/database.json");
    const nlohmann::json& levels = database.at("all_levels").at("levels");
    ASSERT_GE(levels.size() + Scenes::BuiltInLevels::Load().size(), 200u);
    const int builtIn = static_cast<int>(Scenes::BuiltInLevels::Load().size());
    for (std::size_t index = 0; index < levels.size(); ++index) {
        // The database continues the built-in numbering without a gap: after 20 built-in levels,
        // numbered 0 to 19, its first level must be number 20.
        EXPECT_EQ(levels[index].at("levelNo").get<int>(), builtIn + static_cast<int>(index));
    }
    EXPECT_GT(TileCount(levels.back().at("encodedLevel")), TileCount(levels.front().at("encodedLevel")));
    ExpectEveryLevelWon(levels, StoredSolutions("database_solutions.json"));
}

}  // namespace
