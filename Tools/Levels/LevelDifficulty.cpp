/*
 * Puts win counts on a logarithmic scale: 40 wins in 4000 games score 10 x log10(100) = 20, while
 * no wins in 4000 give a floor of about 36.
 */
#include "LevelDifficulty.h"

#include <cmath>

#include "ReportText.h"

namespace Tools::Levels {

std::optional<double> ModelFigures::Score() const {
    if (wins <= 0 || games <= 0) return std::nullopt;
    return 10.0 * std::log10(static_cast<double>(games) / wins);
}

double ModelFigures::AtLeast() const { return games > 0 ? 10.0 * std::log10(static_cast<double>(games)) : 0.0; }

std::string ModelFigures::Text() const {
    if (const auto score = Score()) return ReportText::Figure(*score);
    return "> " + ReportText::Figure(AtLeast());
}

}  // namespace Tools::Levels
