/*
 * A chooser built from the board's columns like the other two, but whose answer does not depend on
 * them.
 */
#pragma once

#include <vector>

#include "Framework/GameBoard/Column.h"

namespace Src::Framework::Player {

// Always hands out 1.
class MediumDifficulty {
public:
    explicit MediumDifficulty(const std::vector<GameBoard::Column>& columns);
    // Rejects a temporary list when compiling, since the stored pointer would outlive it.
    MediumDifficulty(const std::vector<GameBoard::Column>&& columns) = delete;

    int GetNumber() const;

private:
    [[maybe_unused]] const std::vector<GameBoard::Column>* columns;
};

}  // namespace Src::Framework::Player
