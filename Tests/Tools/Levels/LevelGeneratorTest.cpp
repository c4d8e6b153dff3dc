#include "LevelGenerator.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameReplay.h"
#include "Framework/GameBoard/Rules/LevelSolver.h"

namespace Tools::Levels {
namespace {

using Src::Framework::GameBoard::Rules::Board;
using Src::Framework::GameBoard::Rules::LevelSolver;
using Src::Framework::GameBoard::Rules::SolveVerdict;

// Every level the generator makes is won by the game itself with the solution it came with, and the
// solver, which knows nothing of that solution, finds a win too.
TEST(LevelGenerator, EveryGeneratedLevelIsWonInTheGameWithItsSolution) {
    LevelGenerator generator(7);
    LevelSolver solver;
    for (const float difficulty : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        SCOPED_TRACE(difficulty);
        const auto level = generator.Generate(difficulty);
        ASSERT_TRUE(level);
        ASSERT_FALSE(level->solution.empty());
        EXPECT_EQ(level->presetNumbers.size(), level->solution.size());
        EXPECT_GE(level->remainingMoves, static_cast<int>(level->solution.size()));

        const nlohmann::json json = {{"encodedLevel", level->encodedLevel}, {"levelNo", 3},
                                     {"remainingMoves", level->remainingMoves},
                                     {"presetNumbers", level->presetNumbers}};
        const auto lines = Replays::Play(json, level->solution);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().at("result"), "win") << json.dump() << "\n" << lines.back().dump();

        const auto board = Board::FromEncoded(level->encodedLevel);
        ASSERT_TRUE(board);
        EXPECT_EQ(solver.Solve(*board, level->presetNumbers, level->remainingMoves).verdict, SolveVerdict::Won);
    }
}

}  // namespace
}  // namespace Tools::Levels
