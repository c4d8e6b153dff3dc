#include "LevelDifficulty.h"

#include <cmath>

namespace Tools::Levels {

std::optional<double> LevelDifficulty::Score() const {
    if (verdict != Verdict::Won || winChance <= 0.0) return std::nullopt;
    return 10.0 * std::log10(1.0 / winChance);
}

std::string LevelDifficulty::VerdictText() const {
    switch (verdict) {
        case Verdict::Won:
            return "won";
        case Verdict::Lost:
            return "no win";
        case Verdict::Unknown:
            break;
    }
    return "unknown";
}

}  // namespace Tools::Levels
