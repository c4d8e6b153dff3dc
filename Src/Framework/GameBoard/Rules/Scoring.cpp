/*
 * Turns counts and multipliers into points: each sum or product is taken as a long long and passed
 * through Clamp before the next step uses it.
 */
#include "Framework/GameBoard/Rules/Scoring.h"

#include <limits>

namespace Src::Framework::GameBoard::Rules {

int Scoring::Clamp(long long value) {
    constexpr long long lowest = std::numeric_limits<int>::min();
    constexpr long long highest = std::numeric_limits<int>::max();
    return static_cast<int>(value < lowest ? lowest : value > highest ? highest : value);
}

int Scoring::LevelMultiplier(int levelNo) { return Clamp(static_cast<long long>(levelNo) + 1); }

int Scoring::LandingPoints(int found, int multiplier) { return Times(Clamp(static_cast<long long>(found) + 1), multiplier); }

int Scoring::BoardCheckPointsPerTile(int check, int multiplier) {
    // For check 2 at multiplier 3 the factor is 3 x 3 = 9, so each tile earns 27. Clamping between
    // the two products keeps the second one within a long long.
    const int factor = Times(Clamp(static_cast<long long>(check) + 1), Clamp(static_cast<long long>(check) + 1));
    return Times(factor, multiplier);
}

int Scoring::BonusPointsPerMove(int multiplier) { return Times(BonusPerMove, multiplier); }

int Scoring::Times(int count, int each) { return Clamp(static_cast<long long>(count) * each); }

int Scoring::Add(int score, int points) { return Clamp(static_cast<long long>(score) + points); }

}  // namespace Src::Framework::GameBoard::Rules
