#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "BoardState.h"

namespace Tools::Levels {

// Searches for a shot sequence that wins a level with its preset numbers alone (no chosen numbers),
// within its moves. The shortest such sequence is found first.
class LevelSolver {
public:
    explicit LevelSolver(std::uint64_t nodeBudget = 2'000'000) : nodeBudget(nodeBudget) {}

    std::optional<std::vector<int>> Solve(const BoardState& board, const std::vector<int>& presetNumbers,
                                          int moves);
    // Nodes visited by the last Solve; a rough measure of how hard the level is to see through.
    std::uint64_t NodesVisited() const { return visited; }

private:
    bool Search(const BoardState& board, std::size_t shot, std::size_t depthLimit);

    std::uint64_t nodeBudget;
    std::uint64_t visited = 0;
    const std::vector<int>* presets = nullptr;
    std::vector<int> path;
};

}  // namespace Tools::Levels
