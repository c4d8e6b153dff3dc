#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Framework/GameBoard/Rules/Board.h"
#include "LevelDifficulty.h"
#include "SolvedPositions.h"

namespace Tools::Levels {

// Measures a level's difficulty (see LevelDifficulty) by searching every shot sequence its preset
// numbers allow through the game's own turn rules, remembering each position it has already measured
// (a board and its mirror image count as one: the rules treat left and right alike). The search stops with an unknown
// verdict after `positionBudget` distinct positions, so a huge level cannot hold a tool up for hours.
class DifficultyMeter {
    using Board = Src::Framework::GameBoard::Rules::Board;

public:
    static constexpr std::uint64_t DefaultBudget = 3'000'000;

    explicit DifficultyMeter(std::uint64_t positionBudget = DefaultBudget) : budget(positionBudget) {}

    LevelDifficulty Measure(const Board& board, const std::vector<int>& presetNumbers, int moves);

private:
    // What is known about a position: the chance that random shots win from it, and the fewest shots
    // that win from it (-1: none do).
    struct Outlook {
        double winChance = 0.0;
        int shortestWin = -1;
    };

    Outlook Explore(const Board& board, std::size_t shot);
    // Walks the remembered positions again to write out the shortest win.
    std::vector<int> ShortestWinFrom(const Board& board) const;
    static SolvedPositions::Key Key(const Board& board, std::size_t shot);
    struct KeyHash {
        std::size_t operator()(const SolvedPositions::Key& key) const;
    };

    std::uint64_t budget;
    bool stopped = false;
    std::size_t shotLimit = 0;
    const std::vector<int>* presets = nullptr;
    std::unordered_map<SolvedPositions::Key, Outlook, KeyHash> known;
};

}  // namespace Tools::Levels
