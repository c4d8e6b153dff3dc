#include "Framework/GameBoard/Rules/LevelSolver.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "Engine/Storage/JsonValue.h"
#include "Framework/GameBoard/Rules/Turn.h"
#include "GameReplay.h"
#include "SolveCommand.h"

namespace Tools::Levels {
namespace {

using Src::Framework::GameBoard::Rules::Turn;

// The hardest built-in level: a win needs nine of its eleven numbers, and the first shot must start a
// chain of two board-wide checks.
constexpr const char* HardBoard = "9x1651x85;1x92x5x3;9x26x7x7;xx41x5;xxx2;";
const std::vector<int> HardPresets = {5, 2, 5, 1, 2, 5, 3, 9, 6, 2, 6};

bool ClearsTheBoard(Board board, const std::vector<int>& presets, const std::vector<int>& shots) {
    for (std::size_t shot = 0; shot < shots.size(); ++shot) {
        if (!Turn::Play(board, shots[shot], presets[shot], 1).fired) return false;
    }
    return board.TileCount() == 0;
}

TEST(LevelSolver, WinsAHardLevelWithShotsThatClearIt) {
    LevelSolver solver;
    const SolveResult result = solver.Solve(*Board::FromEncoded(HardBoard), HardPresets, 11);
    ASSERT_EQ(result.verdict, SolveVerdict::Won);
    EXPECT_LE(result.shots.size(), 11u);
    EXPECT_TRUE(ClearsTheBoard(*Board::FromEncoded(HardBoard), HardPresets, result.shots));
    EXPECT_GT(result.positions, 0u);
}

TEST(LevelSolver, ProvesALossOnlyAfterSearchingEverything) {
    struct Case {
        const char* name;
        const char* board;
        std::vector<int> presets;
        int moves;
    };
    const Case cases[] = {
        // The 5s never meet a landing, and the two 1s can only clear each other.
        {"a pair no landing reaches", "55;", {1, 1, 1}, 5},
        {"a 4 with no partner to come", "4;", {1, 9, 2}, 9},
        {"the win needs a number past the moves", "12;", {9, 8}, 1},
        {"no preset numbers", "1;", {}, 5},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        LevelSolver solver;
        const SolveResult result = solver.Solve(*Board::FromEncoded(test.board), test.presets, test.moves);
        EXPECT_EQ(result.verdict, SolveVerdict::Lost);
        EXPECT_TRUE(result.shots.empty());
    }
    // With one more move that level is won: 9 clears the 1, then 8 the 2.
    LevelSolver solver;
    const SolveResult won = solver.Solve(*Board::FromEncoded("12;"), {9, 8}, 2);
    EXPECT_EQ(won.verdict, SolveVerdict::Won);
    EXPECT_TRUE(ClearsTheBoard(*Board::FromEncoded("12;"), {9, 8}, won.shots));
}

// The hard level with two moves fewer than it needs: no shortcut shows it, only the whole search.
TEST(LevelSolver, ProvesAHardLevelLostWithTooFewMoves) {
    LevelSolver solver;
    const SolveResult result = solver.Solve(*Board::FromEncoded(HardBoard), HardPresets, 6);
    EXPECT_EQ(result.verdict, SolveVerdict::Lost);
    EXPECT_GT(result.positions, 1000u);
}

TEST(LevelSolver, SaysUnknownWhenTheBudgetRunsOut) {
    // A win takes nine shots, so at least nine positions; five cannot show it.
    LevelSolver solver(5);
    const SolveResult result = solver.Solve(*Board::FromEncoded(HardBoard), HardPresets, 11);
    EXPECT_EQ(result.verdict, SolveVerdict::Unknown);
    EXPECT_EQ(result.positions, 5u);
    EXPECT_TRUE(result.shots.empty());
}

nlohmann::json ShippedLevels(const std::string& name) {
    std::ifstream file(std::string(TENSHOT_DATA_DIR) + "/" + name);
    std::stringstream text;
    text << file.rdbuf();
    nlohmann::json document = nlohmann::json::parse(text.str());
    return document.contains("all_levels") ? document["all_levels"]["levels"] : document["levels"];
}

// Every shipped level is won with its preset numbers, and the real game agrees with each solution.
TEST(LevelSolver, SolvesEveryShippedLevelAndTheGameWinsEachSolution) {
    for (const char* list : {"built_in_levels.json", "database.json"}) {
        const nlohmann::json levels = ShippedLevels(list);
        ASSERT_FALSE(levels.empty());
        LevelSolver solver;
        for (std::size_t position = 0; position < levels.size(); ++position) {
            SCOPED_TRACE(std::string(list) + " level " + std::to_string(position));
            std::string problem;
            const auto level = SolveCommand::ReadLevel(Engine::Storage::JsonValue::Parse(levels[position].dump()), problem);
            ASSERT_TRUE(level) << problem;
            const SolveResult result = solver.Solve(level->board, level->presetNumbers, level->remainingMoves);
            ASSERT_EQ(result.verdict, SolveVerdict::Won);
            const auto lines = Replays::Play(levels[position], result.shots);
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.back().at("result"), "win") << lines.back().dump();
        }
    }
}

}  // namespace
}  // namespace Tools::Levels
