#pragma once

#include <cstddef>
#include <string>

#include "Engine/Storage/JsonValue.h"
#include "LevelDifficulty.h"
#include "Framework/GameBoard/Rules/LevelSolver.h"

namespace Tools::Levels {

using Src::Framework::GameBoard::Rules::SolveResult;
using Src::Framework::GameBoard::Rules::SolveVerdict;

// One level of a report: what the list says about it and what the search and the meter found.
struct ReportEntry {
    std::size_t position = 0;  // in the report, from 0
    // The player's level number: levelNo + 1, as the game shows it, when the list numbers its levels
    // one after another; else the place in the report. Breathers are every tenth of these.
    int number = 0;
    Engine::Storage::JsonValue level;
    std::string problem;  // why the level cannot be played; empty when it can
    int levelNo = 0;
    int tiles = 0;
    int moves = 0;
    int presets = 0;
    bool breather = false;
    // The solver's verdict and shortest winning shots with the preset numbers alone.
    SolveResult solved;
    // Whole games with the chooser's numbers after the presets, for both player models.
    LevelDifficulty difficulty;
    // How long the solver and the meter took for this level, and whether the figures came from an
    // earlier report of the same level by the same meter instead.
    double seconds = 0.0;
    bool reused = false;

    bool Playable() const { return problem.empty(); }
    // Moves beyond the preset numbers: each is a number the game's chooser hands out.
    // Games the meter played, for both player models together.
    int Games() const { return difficulty.random.games + difficulty.sensible.games; }
    int SpareMoves() const { return moves > presets ? moves - presets : 0; }
    // Levels the solver could not show a win for with their presets are marked red.
    bool Won() const { return Playable() && solved.verdict == SolveVerdict::Won; }
    bool Measured() const { return Playable() && difficulty.Score().has_value(); }
};

}  // namespace Tools::Levels
