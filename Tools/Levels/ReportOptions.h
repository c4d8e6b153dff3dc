#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DifficultyMeter.h"
#include "Framework/GameBoard/Rules/LevelSolver.h"

namespace Tools::Levels {

// What `tenshot-levels report` and `solve --difficulty` are asked to do.
struct ReportOptions {
    // The level lists, in play order: the built-in levels' file first, then the database's, say.
    std::vector<std::string> paths;
    std::string folder;  // where the report goes (report only)
    std::uint64_t solverBudget = Src::Framework::GameBoard::Rules::LevelSolver::DefaultBudget;
    int games = DifficultyMeter::DefaultGames;
    int jobs = 0;  // levels measured at the same time; 0: one per core
    // Figures stored by an earlier report in the same folder are used again for levels that are unchanged.
    bool reuse = true;
    // Progress lines on the error stream, for a terminal.
    bool progress = false;
};

}  // namespace Tools::Levels
