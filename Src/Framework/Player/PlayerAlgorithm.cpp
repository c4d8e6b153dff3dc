/*
 * Serves one level's numbers from two sources in turn, with a single counter deciding between
 * them. The look-ahead methods read that counter and the chooser without moving either on.
 */
#include "Framework/Player/PlayerAlgorithm.h"

#include <cstddef>

namespace Src::Framework::Player {

PlayerAlgorithm::PlayerAlgorithm(const std::vector<GameBoard::Column>& columns)
    : easyDifficulty(columns), mediumDifficulty(columns), hardDifficulty(columns) {}

// The counter's old value is the index: with three presets, calls one to three return entries 0 to
// 2 and the fourth goes to a chooser.
int PlayerAlgorithm::GetPlayerNumber() {
    const int index = currentArrIndex++;
    if (index < static_cast<int>(PresetNumbers.size())) return PresetNumbers[static_cast<std::size_t>(index)];
    switch (PlayerNumberCreationDifficulty) {
        case Player::PlayerNumberCreationDifficulty::Easy:
            return easyDifficulty.GetNumber();
        case Player::PlayerNumberCreationDifficulty::Medium:
            return mediumDifficulty.GetNumber();
        // Takes every value other than Easy and Medium, so each path returns a number.
        default:
            return hardDifficulty.GetNumber();
    }
}

std::vector<int> PlayerAlgorithm::UpcomingPresets() const {
    const auto handedOut = static_cast<std::size_t>(currentArrIndex);
    // The counter goes on rising after the presets run out, so this check keeps the start from
    // passing the end. With five presets and two handed out, the last three are returned.
    if (handedOut >= PresetNumbers.size()) return {};
    return {PresetNumbers.begin() + static_cast<std::ptrdiff_t>(handedOut), PresetNumbers.end()};
}

const GameBoard::Rules::NumberChooser* PlayerAlgorithm::ForeseeableChooser() const {
    if (PlayerNumberCreationDifficulty != Player::PlayerNumberCreationDifficulty::Easy) return nullptr;
    // Points into this object, so it is valid only as long as this object is, and it shows later
    // moves of the cycle.
    return &easyDifficulty.Chooser();
}

}  // namespace Src::Framework::Player
