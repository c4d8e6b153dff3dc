#pragma once

#include <vector>

#include "Framework/GameBoard/Column.h"
#include "Framework/Player/EasyDifficulty.h"
#include "Framework/Player/HardDifficulty.h"
#include "Framework/Player/MediumDifficulty.h"
#include "Framework/Player/PlayerNumberCreationDifficulty.h"

namespace Src::Framework::Player {

// Hands out the player's numbers for one level: the level's preset numbers first, as they are, then
// whatever the chooser picks from the live board. One is made per level, so a new level starts afresh.
class PlayerAlgorithm {
public:
    // Keeps a reference to the board's live columns.
    explicit PlayerAlgorithm(const std::vector<GameBoard::Column>& columns);
    PlayerAlgorithm(const std::vector<GameBoard::Column>&& columns) = delete;

    // Nothing in the game changes it, so the Easy chooser always serves.
    Player::PlayerNumberCreationDifficulty PlayerNumberCreationDifficulty =
        Player::PlayerNumberCreationDifficulty::Easy;
    // Set by the board builder right after construction.
    std::vector<int> PresetNumbers;

    int GetPlayerNumber();

    // The preset numbers not handed out yet, in the order they will come.
    std::vector<int> UpcomingPresets() const;
    // Where the chooser's cycle stands, when the chooser is one whose numbers follow from the board and
    // that cycle alone (save for its random fallback); nullptr otherwise.
    const GameBoard::Rules::NumberChooser* ForeseeableChooser() const;

private:
    // How many numbers have been asked for so far.
    int currentArrIndex = 0;
    EasyDifficulty easyDifficulty;
    MediumDifficulty mediumDifficulty;
    HardDifficulty hardDifficulty;
};

}  // namespace Src::Framework::Player
