/*
 * Finds a shortest winning sequence by deepening: Solve tries a limit of one shot, then two and so
 * on, and Search goes depth first through the columns, keeping the current shots in `path`. An
 * empty result means no win was found, either because the sequences ran out or because the node
 * budget did.
 */
#include "LevelSolver.h"

#include <algorithm>

#include "TurnSimulator.h"

namespace Tools::Levels {

std::optional<std::vector<int>> LevelSolver::Solve(const BoardState& board, const std::vector<int>& presetNumbers,
                                                   int moves) {
    visited = 0;
    presets = &presetNumbers;
    // With 4 presets and 3 moves, no sequence is longer than 3.
    const std::size_t longest = std::min(presetNumbers.size(), static_cast<std::size_t>(std::max(0, moves)));
    for (std::size_t limit = 1; limit <= longest; ++limit) {
        path.clear();
        if (Search(board, 0, limit)) return path;
        if (visited >= nodeBudget) break;
    }
    return std::nullopt;
}

bool LevelSolver::Search(const BoardState& board, std::size_t shot, std::size_t depthLimit) {
    if (shot >= depthLimit || ++visited >= nodeBudget) return false;
    for (int column = 0; column < BoardState::Columns; ++column) {
        BoardState next = board;
        const TurnOutcome outcome = TurnSimulator::Shoot(next, column, (*presets)[shot], 1);
        if (!outcome.fired) continue;
        path.push_back(column);
        if (next.TileCount() == 0) return true;
        if (next.TileCount() < BoardState::Columns * BoardState::Rows && Search(next, shot + 1, depthLimit)) {
            return true;
        }
        path.pop_back();
    }
    return false;
}

}  // namespace Tools::Levels
