#pragma once

#include <vector>

#include "Framework/GameBoard/Column.h"

namespace Src::Framework::Player {

// Hands out any tile of a column picked at random, with no regard for what it would match.
class HardDifficulty {
public:
    explicit HardDifficulty(const std::vector<GameBoard::Column>& columns);
    HardDifficulty(const std::vector<GameBoard::Column>&& columns) = delete;

    int GetNumber() const;

private:
    const std::vector<GameBoard::Column>* columns;
};

}  // namespace Src::Framework::Player
