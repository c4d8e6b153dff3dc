#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

#include "LevelDifficulty.h"
#include "LevelSolver.h"

namespace Tools::Levels {

// One level of a report: what the list says about it and what the search found.
struct ReportEntry {
    std::size_t position = 0;  // in the list, from 0
    nlohmann::ordered_json level;
    std::string problem;  // why the level cannot be played; empty when it can
    int levelNo = 0;
    int tiles = 0;
    int moves = 0;
    int presets = 0;
    bool breather = false;
    // The solver's verdict and winning shots; the difficulty search may stop where the solver wins.
    SolveResult solved;
    LevelDifficulty difficulty;

    bool Playable() const { return problem.empty(); }
    // Levels the solver could not show a win for are marked red.
    bool Won() const { return Playable() && solved.verdict == SolveVerdict::Won; }
    bool Measured() const { return Won() && difficulty.Score().has_value(); }
};

}  // namespace Tools::Levels
