// What a level designer waits for: `tenshot-levels solve` over both shipped level lists.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "LevelListFile.h"
#include "LevelSolver.h"
#include "SolveCommand.h"

namespace {

using Tools::Levels::LevelListFile;
using Tools::Levels::LevelSolver;
using Tools::Levels::SolvableLevel;
using Tools::Levels::SolveCommand;
using Tools::Levels::SolveVerdict;

std::vector<SolvableLevel> ShippedLevels() {
    std::vector<SolvableLevel> all;
    for (const char* name : {"built_in_levels.json", "database.json"}) {
        std::string problem;
        const auto levels = LevelListFile::Read(std::string(TENSHOT_SHIPPED_DATA_DIR) + "/" + name, problem);
        if (!levels) continue;
        for (const auto& level : *levels) {
            if (auto solvable = SolveCommand::ReadLevel(level, problem)) all.push_back(*solvable);
        }
    }
    return all;
}

void SolveBothShippedLists(benchmark::State& state) {
    const std::vector<SolvableLevel> levels = ShippedLevels();
    double positions = 0;
    double won = 0;
    for (auto _ : state) {
        LevelSolver solver;
        positions = 0;
        won = 0;
        for (const SolvableLevel& level : levels) {
            const auto result = solver.Solve(level.board, level.presetNumbers, level.remainingMoves);
            positions += static_cast<double>(result.positions);
            won += result.verdict == SolveVerdict::Won ? 1 : 0;
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["won"] = won;
    state.counters["positions"] = positions;
}
BENCHMARK(SolveBothShippedLists)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A loss is only shown by searching everything: the hardest built-in level with seven moves.
void ProveAHardLevelLost(benchmark::State& state) {
    const auto board = Tools::Levels::Board::FromEncoded("9x1651x85;1x92x5x3;9x26x7x7;xx41x5;xxx2;");
    const std::vector<int> presets = {5, 2, 5, 1, 2, 5, 3, 9, 6, 2, 6};
    double positions = 0;
    bool lost = false;
    for (auto _ : state) {
        LevelSolver solver;
        const auto result = solver.Solve(*board, presets, 7);
        positions = static_cast<double>(result.positions);
        lost = result.verdict == SolveVerdict::Lost;
    }
    state.counters["positions"] = positions;
    state.counters["lost"] = lost ? 1 : 0;
}
BENCHMARK(ProveAHardLevelLost)->Unit(benchmark::kMillisecond);

}  // namespace
