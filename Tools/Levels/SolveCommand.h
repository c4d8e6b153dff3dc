#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Storage/JsonView.h"
#include "Framework/GameBoard/Rules/LevelSolver.h"

namespace Tools::Levels {

using Src::Framework::GameBoard::Rules::Board;
using Src::Framework::GameBoard::Rules::LevelSolver;
using Src::Framework::GameBoard::Rules::SolveResult;
using Src::Framework::GameBoard::Rules::SolveVerdict;


// What the solver needs of one level of a list.
struct SolvableLevel {
    Board board;
    std::vector<int> presetNumbers;
    int remainingMoves = 0;
};

// `tenshot-levels solve`: one line per level of a list, in list order, counted from 0:
//   "N: 3,0,4"                              a win (the columns to shoot, from 0 at the left)
//   "N: no win with the preset numbers"     the whole search proved that none exists
//   "N: unknown after K positions"          the budget of K positions ran out first
// Exit codes: 0 when every level is won, 1 when some level is proven lost, 3 when none is lost but
// some is unknown, and 2 when the list cannot be read (nothing is solved then).
class SolveCommand {
public:
    static constexpr int AllWon = 0;
    static constexpr int SomeLost = 1;
    static constexpr int Unreadable = 2;
    static constexpr int SomeUnknown = 3;

    static int Run(const std::string& path, std::uint64_t budget, std::ostream& out, std::ostream& err);

    // One level as the solver sees it, or the reason it cannot be searched.
    static std::optional<SolvableLevel> ReadLevel(const Engine::Storage::JsonView& level, std::string& problem);
    // "N: ..." for one result.
    static std::string ResultLine(std::size_t position, const SolveResult& result);
};

}  // namespace Tools::Levels
