/*
 * Runs the solver over a whole list and prints verdicts and a total. Each level is first read by
 * SolveCommand; one that cannot be read gets its reason as the verdict and counts as not won. A
 * single solver with the given budget serves the whole list.
 */
#include "LevelProver.h"

#include <string>

#include "Framework/GameBoard/Rules/LevelSolver.h"
#include "SolveCommand.h"

namespace Tools::Levels {

namespace {

std::string Verdict(const SolveResult& result) {
    switch (result.verdict) {
        case SolveVerdict::Won: {
            std::string shots;
            for (const int column : result.shots) shots += (shots.empty() ? "" : ",") + std::to_string(column);
            return "winnable: " + shots;
        }
        case SolveVerdict::Lost:
            return "no win with the preset numbers";
        // Leaves the switch for the shared line below, which reports how many positions were
        // looked at.
        case SolveVerdict::Unknown:
            break;
    }
    return "not proven: unknown after " + std::to_string(result.positions) + " positions";
}

}  // namespace

bool LevelProver::Prove(const Engine::Storage::JsonView& list, std::uint64_t budget, std::ostream& out) {
    LevelSolver solver(budget);
    std::size_t won = 0;
    const std::vector<Engine::Storage::JsonView> levels = list.Elements();
    for (std::size_t position = 0; position < levels.size(); ++position) {
        std::string problem;
        const auto level = SolveCommand::ReadLevel(levels[position], problem);
        std::string verdict = "not searched: the level " + problem;
        if (level) {
            const SolveResult result = solver.Solve(level->board, level->presetNumbers, level->remainingMoves);
            won += result.verdict == SolveVerdict::Won;
            verdict = Verdict(result);
        }
        // Only the printing is capped; later levels are still searched and counted. With 620
        // levels, 500 lines appear and the next line speaks of 120 more.
        if (position < MostLines) out << "levels[" << position << "]: solver: " << verdict << "\n";
    }
    if (levels.size() > MostLines) out << "... and " << levels.size() - MostLines << " more verdicts, not shown\n";
    out << won << " of " << levels.size() << " levels proven winnable\n";
    // An empty list gives true, since 0 of 0 are won.
    return won == levels.size();
}

}  // namespace Tools::Levels
