#include "Framework/Player/PlayerAlgorithm.h"

#include <cstddef>

namespace Src::Framework::Player {

PlayerAlgorithm::PlayerAlgorithm(const std::vector<GameBoard::Column>& columns)
    : easyDifficulty(columns), mediumDifficulty(columns), hardDifficulty(columns) {}

int PlayerAlgorithm::GetPlayerNumber() {
    const int index = currentArrIndex++;
    if (index < static_cast<int>(PresetNumbers.size())) return PresetNumbers[static_cast<std::size_t>(index)];
    switch (PlayerNumberCreationDifficulty) {
        case Player::PlayerNumberCreationDifficulty::Easy:
            return easyDifficulty.GetNumber();
        case Player::PlayerNumberCreationDifficulty::Medium:
            return mediumDifficulty.GetNumber();
        default:
            return hardDifficulty.GetNumber();
    }
}

}  // namespace Src::Framework::Player
